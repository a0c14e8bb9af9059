// The panel's line: one request outstanding, commands before status requests, packets cut from the
// receive buffer at CR LF.
#include <cstring>

#include "drivers/elkdrv/elkm1controller.h"

void CELKM1Controller::RestartReplyTimer() {
    std::lock_guard<std::mutex> lock(m_replyLock);
    m_replyTimer.Restart();
}

// No retry: the next status round asks again.
void CELKM1Controller::CheckReply() {
    if (!m_bWaiting) return;
    std::uint32_t elapsed;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        elapsed = m_replyTimer.Elapsed();
        if (elapsed < kReplyMs) return;
        m_replyTimer.Restart();
    }
    Trace("Warning: ELKM1 Timeout %ld msec", static_cast<long>(elapsed));
    SetStateEverywhere(CSecPartition::kLinkLost);
    m_bWaiting = false;
}

int CELKM1Controller::HasCommand() { return !m_bWaiting && (!m_commands.Empty() || !m_status.Empty()) ? 1 : 0; }

int CELKM1Controller::ProcessCommand() {
    if (m_bWaiting) return 1;
    std::unique_ptr<CELKM1Command> command = m_commands.Take();
    if (!command) command = m_status.Take();
    if (!command) return 1;
    Send(*command);
    m_bWaiting = command->ExpectsReply() != 0;
    RestartReplyTimer();
    return 1;
}

int CELKM1Controller::ProcessStatusQuery() {
    if (m_bWaiting) return 1;
    if (m_statusTimer.Elapsed() > kStatusMs) {
        m_statusTimer.Restart();
        if (m_status.Empty()) QueueStatusRequests();
    }
    if (!m_commands.Empty()) return 1;
    std::unique_ptr<CELKM1Command> request = m_status.Take();
    if (!request) return 1;
    const std::string packet = request->Packet();
    Trace("SEND: %s", packet.c_str());
    return Write(packet.data(), static_cast<int>(packet.size()));
}

void CELKM1Controller::Send(const CELKM1Command& command) {
    const std::string packet = command.Packet();
    Write(packet.data(), static_cast<int>(packet.size()));
    if (!command.CarriesCode()) Trace("SEND: %s", packet.c_str());
}

void CELKM1Controller::HandleReceivedLine(const char* text, int length) {
    m_bWaiting = false;
    auto packet = std::make_unique<CELKM1Command>(text, length);
    if (!packet->Valid()) {
        Trace("Invalid Message");
        return;
    }
    Trace("RECV: %s", std::string(text, static_cast<std::size_t>(length)).c_str());
    m_received.Add(std::move(packet));
}

int CELKM1Controller::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (n > kBufferBytes) {
        m_buffer.Clear();
        return 0;
    }
    if (m_buffer.Size() + n > kBufferBytes) m_buffer.Clear();
    m_buffer.Append(bytes, n);
    while (m_buffer.Size() > 6) {
        int lead = 0;
        while (lead < m_buffer.Size() && (m_buffer[lead] == '\r' || m_buffer[lead] == '\n')) ++lead;
        m_buffer.DropFront(lead);
        const int end = m_buffer.FindCRLF();
        if (end < 0) return 1;
        HandleReceivedLine(reinterpret_cast<const char*>(m_buffer.Data()), end);
        m_buffer.DropFront(end + 2);
    }
    return 1;
}
