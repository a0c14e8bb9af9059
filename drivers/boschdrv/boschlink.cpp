// The panel's line: two send queues under the component's lock, one frame awaited at a time with
// its time-out, the pause a frame asks for, and frames cut from what arrives by their length byte.
#include <vector>

#include "drivers/boschdrv/boschcontroller.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr std::uint8_t kZoneTextRequest = 4;
constexpr std::uint8_t kStatus = 5;

}  // namespace

void CBoschController::QueuePoll(std::unique_ptr<CBoschCommand> command) {
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    m_poll.push_back(std::move(command));
}

void CBoschController::QueueUser(std::unique_ptr<CBoschCommand> command) {
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    m_user.push_back(std::move(command));
}

int CBoschController::NPollQueued() {
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    return static_cast<int>(m_poll.size());
}

int CBoschController::NUserQueued() {
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    return static_cast<int>(m_user.size());
}

void CBoschController::StatusPoll() {
    auto poll = std::make_unique<CBoschCommand>(CBoschCommand::kPanelRequest);
    for (std::uint8_t byte : {5, 29, 6, 7, 15, 13, 5, 0}) poll->Append(byte);
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    m_poll.clear();
    m_poll.push_back(std::move(poll));
}

void CBoschController::Reset() {
    auto reset = std::make_unique<CBoschCommand>(CBoschCommand::kPanelRequest);
    reset->Append(1);
    reset->Append(9);
    QueuePoll(std::move(reset));
}

void CBoschController::OnComponentInit() {
    CSecuritySystem::OnComponentInit();
    {
        CQMCriticalLock lock(*this, "boschlink", __LINE__);
        m_poll.clear();
        m_user.clear();
        m_buffer.Clear();
        m_replyTimer.Restart();
    }
    m_bWaiting = false;
    StatusPoll();
}

void CBoschController::OnComponentIdle() {
    CheckReply();
    CSecuritySystem::OnComponentIdle();
}

// The frame is not sent again: the next poll asks anew.
void CBoschController::CheckReply() {
    if (!m_bWaiting) return;
    std::uint32_t elapsed;
    {
        CQMCriticalLock lock(*this, "boschlink", __LINE__);
        elapsed = m_replyTimer.Elapsed();
        if (elapsed <= kReplyMs) return;
        m_replyTimer.Restart();
        m_buffer.Clear();
    }
    Trace("Warning: Timeout %ld msec", static_cast<long>(elapsed));
    if (++m_nTimeouts > kTimeoutsLost) SetStateEverywhere(CSecPartition::kLinkLost, true);
    m_bWaiting = false;
}

void CBoschController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return SetStateEverywhere(CSecPartition::kLinkLost, true);
    m_nTimeouts = 0;
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    m_buffer.Clear();
}

int CBoschController::HasCommand() {
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    return !m_user.empty() || !m_poll.empty() ? 1 : 0;
}

int CBoschController::ProcessCommand() {
    std::unique_ptr<CBoschCommand> command;
    {
        CQMCriticalLock lock(*this, "boschlink", __LINE__);
        if (m_bWaiting || m_pauseTimer.Elapsed() < static_cast<std::uint32_t>(m_nPauseMs)) return 1;
        auto& queue = m_user.empty() ? m_poll : m_user;
        if (queue.empty()) return 0;
        command = std::move(queue.front());
        queue.pop_front();
    }
    return SendFrame(*command);
}

int CBoschController::ProcessStatusQuery() {
    if (m_bWaiting) return 1;
    {
        CQMCriticalLock lock(*this, "boschlink", __LINE__);
        if (!m_user.empty() || !m_poll.empty() || m_pauseTimer.Elapsed() < static_cast<std::uint32_t>(m_nPauseMs)) return 1;
    }
    StatusPoll();
    return 1;
}

int CBoschController::SendFrame(const CBoschCommand& command) {
    if (!CommThread()) return 0;
    const bool request = command.Code() == CBoschCommand::kPanelRequest;
    m_nAwaitedZone = request && command.Data(0) == kZoneTextRequest ? command.Data(1) : -1;
    if (TraceOn() && !(request && command.Data(0) == kStatus) && !command.CarriesCode()) {
        CQMString hex = CTraceServer::HEXString(command.Bytes(), command.Size());
        hex.ConvertTochar();
        Trace("Send: %s", static_cast<const char*>(hex));
    }
    const int sent = Write(command.Bytes(), command.Size());
    CQMCriticalLock lock(*this, "boschlink", __LINE__);
    m_bWaiting = true;
    m_replyTimer.Restart();
    m_pauseTimer.Restart();
    m_nPauseMs = command.Pause();
    return sent;
}

// The frames are cut under the lock and decoded after it: decoding takes the security lock, which
// a caller of the arming slots may hold while they queue.
int CBoschController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    std::vector<std::vector<std::uint8_t>> frames;
    {
        CQMCriticalLock lock(*this, "boschlink", __LINE__);
        if (n > kBufferBytes) {
            m_buffer.Clear();
            return 0;
        }
        if (m_buffer.Size() + n > kBufferBytes) m_buffer.Clear();
        m_buffer.Append(bytes, n);
        while (m_buffer.Size() >= 3) {
            const int length = m_buffer[1] + 2;
            if (m_buffer.Size() < length) break;
            if (CBoschCommand::Checksum(m_buffer.Data(), length - 1) == m_buffer[length - 1])
                frames.emplace_back(m_buffer.Data(), m_buffer.Data() + length);
            m_buffer.DropFront(length);
        }
    }
    for (const std::vector<std::uint8_t>& frame : frames) {
        ProcessMessage(frame.data(), static_cast<int>(frame.size()));
        m_bWaiting = false;
    }
    return 1;
}
