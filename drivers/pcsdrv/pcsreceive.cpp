// What the PIM heard on the network: device levels and link states.
#include <string>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr int kReportText = 2;  // "PU" before the packet's hex
}  // namespace

void CPCSController::OnComponentIdle() {
    CLightDeviceCtlr::OnComponentIdle();
    int percent = 0;
    CQMString text;
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        std::swap(changed, m_bProgressChanged);
        percent = m_nProgress;
        text = m_progressText;
    }
    if (CSystem* system = CSystem::Instance(); changed && system) system->BroadcastConfigUpdate(percent, text, 0);
    while (!m_lines.IsEmpty()) {
        auto* line = static_cast<std::string*>(m_lines.RemoveHead());
        if (!line) break;
        HandleLine(*line);
        delete line;
    }
}

void CPCSController::HandleLine(const std::string& line) {
    if (TraceOn()) Trace("RAWMSG: %s", MaskedReport(line.substr(0, line.find('\r'))).c_str());
    if (line.size() < kReportText || line.compare(0, kReportText, "PU") != 0) return;
    HandleUPBMessage(CUPBResponse::FromLine(line));
}

void CPCSController::HandleUPBMessage(const CUPBResponse& message) {
    if (TraceOn()) {
        std::string data =
            message.data.empty() ? std::string()
                                 : NarrowText(CTraceServer::HEXString(message.data.data(), message.Count()));
        if (const int at = upb::PasswordByte(message.mdid, message.data.empty() ? -1 : message.data[0]); at >= 0)
            for (std::size_t byte = static_cast<std::size_t>(at); byte < static_cast<std::size_t>(at) + 2; ++byte)
                for (std::size_t i = 3 * byte; i < 3 * byte + 2 && i < data.size(); ++i) data[i] = 'X';
        Trace("RECV MSG CTL:%04X NETID:%02X DSTID:%02X SRCID:%02X MSGID:%s DATA:%s", message.control, message.nid,
              message.did, message.sid, message.name.c_str(), data.c_str());
    }
    if (message.nid != NetworkId() && message.nid != upb::kAnyNetwork) {
        Trace("WRONG NET ID, IGNORING");
        return;
    }
    if (upb::IsLink(message.control)) {
        HandleLinkMessage(message);
        if (message.mdid != upb::kIndicate) UpdateLinkStates();
        return;
    }
    if (message.mdid != upb::kGoto && message.mdid != upb::kDeviceState) return;
    CPCSDevice* device = UPBDeviceByUnit(message.mdid == upb::kGoto ? message.did : message.sid);
    if (!device || message.data.empty()) return;
    int level = message.data[0];
    if (level > 100) {
        AssertWrap("pcs", 2198);
        level = 100;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        device->SetLevel(level);
    }
    CLightingServer::DeviceStateChanged(CLightDeviceCtlr::ID(), device->ID(), device->QMState());
    UpdateLinkStates();
    CLightingServer::UpdateScenes(1);
}

void CPCSController::HandleLinkMessage(const CUPBResponse& message) {
    const int link = message.did;
    const bool known = link >= 1 && link < kLinks;
    switch (message.mdid) {
        case upb::kActivateLink:
        case upb::kDeactivateLink: {
            const bool on = message.mdid == upb::kActivateLink;
            if (known) {
                std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                m_linkStates[link - 1] = on ? 1 : 0;
            }
            if (known) ApplyLinkToDevices(link, on);
            break;
        }
        case upb::kIndicate:
            if (message.data.empty()) return;
            if (known) {
                std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                m_linkStates[link - 1] = message.data[0] != 0 ? 1 : 0;
            }
            break;
        case upb::kStoreState:
            Trace("Entering Learn Mode LinkID %d", link);
            if (known) VerifyDevicesWithLink(link);
            break;
        default: break;
    }
    m_nLastLinkId = message.did;
    CLightingServer::UpdateScenes(1);
}

void CPCSController::ApplyLinkToDevices(int link, bool on) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    for (int i = 0; i < NSubDevices(); ++i)
        if (CPCSDevice* device = AsUPBDevice(SubDevice(i))) {
            device->ApplyLink(link, on);
            ApplyLinkToModule(device, link, on);
        }
}

std::string CPCSController::MaskedReport(const std::string& line) {
    std::string masked = line;
    if (masked.compare(0, kReportText, "PU") == 0) upb::MaskPassword(masked, kReportText);
    return masked;
}
