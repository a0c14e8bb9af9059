// The one-time set-up of a found camera, on a "PanConfig" thread the idle work starts: first the
// component's address is pushed into the camera by its MAC, until the camera answers on TCP
// there; then the camera's web interface gets its administrator and its general user's rights.
#include <cstring>
#include <memory>

#include "common/qmtime.h"
#include "drivers/panacamdrv/panacamera.h"
#include "drivers/panacamdrv/panacamports.h"
#include "platform/networkadapters.h"
#include "platform/socket.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/system/udp.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/texthelpers.h"
#include "varkel/system/qmloadipaddress.h"
#include "varkel/system/qmloadipinfo.h"
#include "varkel/system/system.h"

namespace {

using panasetup::MAC;

constexpr std::uint32_t kAckMs = 10000;
constexpr int kTCPAttempts = 5;
constexpr int kWaitsPerAttempt = 5;
constexpr std::uint32_t kWaitMs = 1000;
constexpr std::uint32_t kSettleMs = 2500;

// The controller's first network adapter's hardware address (zero when it has none).
MAC ControllerMAC() {
    std::vector<platform::NetworkAdapter> adapters;
    MAC mac{};
    if (!platform::GetNetworkAdapters(adapters)) return mac;
    for (const platform::NetworkAdapter& adapter : adapters) {
        if (adapter.loopback || adapter.hardwareAddress.size() != mac.size()) continue;
        std::copy(adapter.hardwareAddress.begin(), adapter.hardwareAddress.end(), mac.begin());
        break;
    }
    return mac;
}

std::vector<std::uint8_t> Octets(std::uint32_t address) {
    std::vector<std::uint8_t> octets(4);
    std::memcpy(octets.data(), &address, 4);
    return octets;
}

std::vector<std::uint8_t> Word(int value) { return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}; }

// The exchange's answer as text, "" when none came.
std::string Exchange(const std::string& address, int port, const CHTTPHeader& header) {
    const std::string request = header.CreateString();
    std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(address.c_str()), request.c_str(), nullptr, 0, port));
    return page ? std::string(page->Data(), static_cast<std::size_t>(page->NBytes())) : std::string();
}

}  // namespace

panasetup::Header CPanaCamera::SetUpHeader(std::uint16_t command, std::uint16_t step) const {
    panasetup::Header header;
    header.command = command;
    header.step = step;
    if (command != panasetup::kSearch) header.camera = CameraMAC();
    header.controller = ControllerMAC();
    header.controllerAddress = QMLoadIPAddress();
    return header;
}

void CPanaCamera::LookAfterConfigThread() {
    if (m_pConfigThread) {
        if (m_nConfigThreadState.load() != kNoThread) return;
        QMCloseThread(m_pConfigThread);
        m_pConfigThread = nullptr;
        return;
    }
    if (ConfigState() == kConfigured) return;
    // A camera entered by hand (the house names its address, no MAC) has nothing to set up.
    if (CameraMAC() == MAC{}) {
        m_nConfigState.store(kConfigured);
        return;
    }
    if (m_nConfigThreadState.exchange(kThreadRunning) != kNoThread) AssertWrap("panacam", 659);
    m_pConfigThread = QMCreateThread(&CPanaCamera::RunConfig, this, "PanConfig");
    if (!m_pConfigThread) m_nConfigThreadState.store(kNoThread);
}

int CPanaCamera::RunConfig(void* argument) {
    auto* camera = static_cast<CPanaCamera*>(argument);
    switch (camera->ConfigState()) {
        case kPushAddress: camera->PushAddress(); break;
        case kWebSetUp: camera->SetUpWebInterface(); break;
        default: camera->m_nConfigState.store(kConfigured); break;
    }
    camera->m_nConfigThreadState.store(kNoThread);
    return 0;
}

void CPanaCamera::PushAddress() {
    using namespace panasetup;
    Trace("Configuring Camera...");
    CUDP sender;
    CUDP answers(PanaAnswerPort());
    Trace("Ping Host Init OK");
    const MAC mac = CameraMAC();
    platform::SocketAddress camera;
    const std::uint32_t address = platform::ResolveHostName(Host().c_str(), camera) ? camera.address : 0;
    const QMIPInfo ip = QMLoadIPInfo();
    std::vector<std::uint8_t> entries;
    AddEntry(entries, kAddress, Octets(address));
    AddEntry(entries, kMask, Octets(ip.mask));
    AddEntry(entries, kGateway, Octets(ip.gateway));
    std::vector<std::uint8_t> nameServer = Octets(ip.nameServer);
    nameServer.resize(8, 0);
    AddEntry(entries, kNameServer, nameServer);
    // The camera keeps the port it answered on (80 unless its owner changed it).
    AddEntry(entries, kHttpPort, Word(Port()));
    AddEntry(entries, kKind, {0x12});
    AddEntry(entries, kSetUpMode, Word(0x0F01));
    const std::vector<std::uint8_t> setUp = Build(SetUpHeader(kAddressSetUp, 1), entries);
    sender.SendBroadcast(setUp.data(), static_cast<int>(setUp.size()), PanaRequestPort());
    Trace("Send Config Packet");

    std::uint8_t datagram[kMaxDatagram];
    bool acknowledged = false;
    for (const CQMTimer waiting; waiting.Elapsed() < kAckMs && !acknowledged && !StopAsked(); QMSleep(kPollMs)) {
        // Only a datagram whose checksum holds counts, as with the search's answers.
        const auto answer = CPacket::Read(datagram, answers.Receive(datagram, sizeof datagram));
        if (!answer || answer->Camera() != mac) continue;
        acknowledged = true;
        Trace("ACK From Camera OK");
        const std::vector<std::uint8_t> reply = Build(SetUpHeader(kAcknowledge, 2), {});
        sender.SendBroadcast(reply.data(), static_cast<int>(reply.size()), PanaRequestPort());
    }

    for (int attempt = 0; attempt < kTCPAttempts; ++attempt) {
        for (int wait = 0; wait < kWaitsPerAttempt; ++wait) {
            if (StopAsked()) return;
            QMSleep(kWaitMs);
        }
        if (StopAsked()) return;
        const int socket = Connect(false);
        if (socket < 0) {
            Trace("CONFIG_IP Failed");
            continue;
        }
        Trace("Connect to TCP Socket OK, CONFIG_IP Done.");
        platform::CloseSocketHandle(socket);
        if (StopAsked()) return;
        m_nConfigState.store(kWebSetUp);
        QMSleep(kSettleMs);
        return;
    }
}

void CPanaCamera::SetUpWebInterface() {
    const std::string address = AddressText();
    const int port = Port();
    // The login goes into form fields and a query: percent-encoded, so no byte of it can end a
    // field or start another.
    const std::string user = FormatHTTPString(UserName()), password = FormatHTTPString(Password());
    const std::string account = "&AdministratorID=" + user + "&AdministratorPassword1=" + password + "&AdministratorPassword2=" + password;

    CHTTPHeader kantan;
    kantan.request = "POST /CgiKantan";
    kantan.referer = "http://" + address;
    kantan.body = "Language=0&Mode=0&Wireless=0" + account + "&Next=+++Save+++";
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (StopAsked()) return;
        if (!Exchange(address, port, kantan).empty()) break;
    }

    CHTTPHeader form;
    form.authorization = "Basic " + BasicCredentials();
    form.contentType = "application/x-www-form-urlencoded";
    form.cacheControl = "no-cache";
    form.order = {"Referer", "Content-Type", "Cache-Control", "Authorization", "Content-Length"};
    form.request = "POST /CgiAdministrator";
    form.referer = "http://" + address + "/CgiStart?page=Setup";
    form.body = "PAGE=SecurityAdministrator&AuthenticationMode=3&Language=0" + account + "&FirstTime=1&Save=+++Save+++";
    if (StopAsked()) return;
    const std::string first = Exchange(address, port, form);
    if (first.empty() || first.find("Unauth") != std::string::npos) return;

    form.body = "PAGE=SecurityAdministrator&OldID=" + user + "&ExecType=Save&Language=0&AuthenticationMode=1" + account +
                "&Save=+++Save+++";
    if (StopAsked() || Exchange(address, port, form).empty()) return;

    CHTTPHeader admin = form;
    admin.request = "GET /Set?Func=Admin&Kind=1&Mode=1&ID=" + user + "&Pass=" + password;
    admin.referer = "http://" + address;
    admin.body.clear();
    if (StopAsked() || Exchange(address, port, admin).empty()) return;

    form.request = "POST /CgiGeneralUserModify";
    form.referer = "http://" + address + "/CgiGeneralUserModify?RegNo=1&Language=0";
    form.body = "PAGE=SecurityGeneralUserModify&RegNo=1&OldID=&Language=0&LimitTime=65535&LimitInterval=3";
    for (int attribute = 20; attribute <= 43; ++attribute)
        if (attribute <= 37 || attribute == 39 || attribute == 43) form.body += "&NewUserAttribute" + std::to_string(attribute) + "=ON";
    form.body += "&Save=+++Save+++";
    if (StopAsked() || Exchange(address, port, form).empty() || StopAsked()) return;
    m_nConfigState.store(kConfigured);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
