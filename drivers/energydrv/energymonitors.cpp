#include "drivers/energydrv/energymonitors.h"

#include <algorithm>

#include "varkel/links/commwake.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kDefaultPort = 80;

}  // namespace

CEnergyMonitors::CEnergyMonitors(CSystemComponentDef* def)
    : CSystemComponent(def), CNetworkCommLoop(1000, 500, TypeName(), kDefaultPort) {}

CEnergyMonitors::~CEnergyMonitors() = default;

void CEnergyMonitors::ClearCommands() {
    CQMCriticalLock lock(*this, __FILE__, __LINE__);
    m_sendList.clear();
}

int CEnergyMonitors::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && ReadNetData(file, version) && CSystemComponent::ReadData(file, version)
               ? 1
               : 0;
}

int CEnergyMonitors::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && WriteNetData(file, version) && CSystemComponent::WriteData(file, version)
               ? 1
               : 0;
}

int CEnergyMonitors::CommandStackEmpty() {
    CQMCriticalLock lock(*this, __FILE__, __LINE__);
    return m_sendList.empty() ? 1 : 0;
}

void CEnergyMonitors::QueueCommand(std::unique_ptr<CEnergyMonitorCommand> command) {
    {
        CQMCriticalLock lock(*this, __FILE__, __LINE__);
        m_sendList.push_back(std::move(command));
    }
    CCommWake::CommandQueued();
}

int CEnergyMonitors::HasCommand() {
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (m_bAwaitingReply) return 0;
    }
    const auto held = [this](const CQMTimer& timer) {
        return timer.Elapsed() < static_cast<std::uint32_t>(m_nHoldOffMs);
    };
    CQMCriticalLock lock(*this, __FILE__, __LINE__);  // the idle pass restarts the poll timers
    if (std::all_of(m_pollTimers.begin(), m_pollTimers.end(), held)) return 0;
    return m_sendList.empty() ? 0 : 1;
}

std::unique_ptr<CEnergyMonitorCommand> CEnergyMonitors::TakeHead() {
    CQMCriticalLock lock(*this, __FILE__, __LINE__);
    if (m_sendList.empty()) return nullptr;
    std::unique_ptr<CEnergyMonitorCommand> head = std::move(m_sendList.front());
    m_sendList.pop_front();
    return head;
}

int CEnergyMonitors::ProcessCommand() {
    if (!CommThread()) return 0;
    std::unique_ptr<CEnergyMonitorCommand> command = TakeHead();
    if (!command) return 0;
    m_sendTimer.Restart();
    TraceSend(command->Text());
    const std::string bytes = NarrowText(command->Text());
    Write(bytes.data(), static_cast<int>(bytes.size()));
    if (command->ExpectsReply()) {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        m_bAwaitingReply = true;
        m_replyTimer.Restart();
    }
    m_nHoldOffMs = command->HoldOffMs();
    return 1;
}

void CEnergyMonitors::TraceSend(const CQMString& text) {
    const std::string request = NarrowText(text);
    int settings[7];
    CNetworkBridge* bridge = NetworkBridge();
    if (bridge && bridge->GetConnectionSettings(settings, 7))
        Trace("\r\n********************\r\nSEND: %03d.%03d.%03d.%03d:%d/%s\r\n********************\r\n", settings[2],
              settings[3], settings[4], settings[5], settings[6], request.c_str());
    else
        Trace("SEND: %s", request.c_str());
}

int CEnergyMonitors::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    std::lock_guard<std::mutex> lock(m_receiveLock);
    CEnergyElementCutter::Cut cut = m_cutter.Take(bytes, n, ResponseTags());
    if (cut.nDropped) Trace("WARNING: receive buffer full, %d bytes without a known reply dropped", cut.nDropped);
    if (!cut.element) return 1;
    CQMString text;
    if (!text.Assign8(cut.element->data(), static_cast<int>(cut.element->size()))) {
        Trace("WARNING: reply of %d bytes too long, dropped", static_cast<int>(cut.element->size()));
        return 1;
    }
    m_replyList.push_back(std::make_unique<CEnergyMonitorCommand>(text, RequestKind(), 0, 0));
    return 1;
}

void CEnergyMonitors::OnComponentIdle() {
    std::deque<std::unique_ptr<CEnergyMonitorCommand>> replies;
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (m_bAwaitingReply && m_replyTimer.Elapsed() > kReplyTimeoutMs) {
            Trace("WARNING: Timeout waiting for response");
            m_bAwaitingReply = false;
            m_cutter.Clear();
        }
        replies.swap(m_replyList);
        if (!replies.empty()) m_bAwaitingReply = false;
    }
    for (const auto& reply : replies) ProcessResponse(reply->Text());
}
