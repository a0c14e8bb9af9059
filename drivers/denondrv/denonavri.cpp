/*
 * Runs both directions of a receiver link for the serial and TCP variants. Outgoing commands wait
 * in a queue guarded by m_lock; a variant asks ReadyToSend, takes one with TakeNextCommand and
 * notes its reply key with AwaitReply. Incoming bytes collect in m_buffer until FrameLines finds a
 * CR and DispatchReply passes the line to each attached CDenonAVR. The two directions meet in
 * m_nPendingReply: a matching reply clears it, so the next command can go before the time-out,
 * once the gap is over.
 */
#include "drivers/denondrv/denonavri.h"

#include <algorithm>
#include <cstring>

#include "drivers/denondrv/denonavr.h"
#include "drivers/denondrv/denonavrcommand.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "denonavri";
constexpr int kMaxTracedReply = 135;
constexpr int kMaxTracedCommand = 108;

}  // namespace

CDenonAVRInterface::CDenonAVRInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 512, 10000) {}

CDenonAVRInterface::~CDenonAVRInterface() { ClearCommands(); }

void CDenonAVRInterface::AddCommand(CDenonAVRCommand* command) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_queue.AddTail(command);
}

// The serial HasCommand calls this with m_lock already held, so the lock must let its owner enter
// again.
int CDenonAVRInterface::CommandCount() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_queue.GetCount();
}

void CDenonAVRInterface::ClearCommands() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    while (!m_queue.IsEmpty()) delete static_cast<CDenonAVRCommand*>(m_queue.RemoveHead());
}

CDenonAVRCommand* CDenonAVRInterface::PopCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_queue.IsEmpty() ? nullptr : static_cast<CDenonAVRCommand*>(m_queue.RemoveHead());
}

void CDenonAVRInterface::RemoveZoneCommands(int zoneKey) { RemoveCommands(zoneKey, false); }

void CDenonAVRInterface::RemoveZoneVolumeCommands(int zoneKey) { RemoveCommands(zoneKey, true); }

void CDenonAVRInterface::RemoveCommands(int zoneKey, bool volumeOnly) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CQMPos pos = m_queue.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on before the node at the old position is removed, so the walk
        // survives the removal.
        CQMPos at = pos;
        auto* command = static_cast<CDenonAVRCommand*>(m_queue.GetNext(pos));
        if (command->ZoneKey() != zoneKey || (volumeOnly && !command->IsVolume())) continue;
        m_queue.RemoveAt(at);
        delete command;
    }
}

void CDenonAVRInterface::DispatchReply(const char* line, int length) {
    // Such a line reaches no receiver and leaves the awaited reply pending.
    if (length >= 2 && line[0] == 0x04 && line[1] == 'A') {
        Trace("recv MSG:  binary");
        return;
    }
    Trace("recv MSG: %.*s", std::min(length - 1, kMaxTracedReply), line);
    // Two characters plus the NUL are the least that can form a key. PWON gives 0x5057, the key of
    // PW?, while a line with another key leaves the wait in place.
    if (length >= 3) {
        const auto key = static_cast<std::uint16_t>(static_cast<unsigned char>(line[0]) << 8 |
                                                    static_cast<unsigned char>(line[1]));
        if (key == m_nPendingReply) m_nPendingReply = 0;
    }
    for (int i = 0; i < NClients(); ++i) {
        if (auto* receiver = dynamic_cast<CDenonAVR*>(Client(i))) receiver->ProcessReply(line, length);
    }
}

void CDenonAVRInterface::QuerySystemStatusOfReceivers() {
    for (int i = 0; i < NClients(); ++i) {
        if (auto* receiver = dynamic_cast<CDenonAVR*>(Client(i))) receiver->QuerySystemStatus();
    }
}

void CDenonAVRInterface::ReceiveSerialBytes(const std::uint8_t* bytes, int n) {
    if (n <= 0) return;
    if (m_nBuffered + n >= kBufferSize) {
        AssertWrap(kSource, 402);
        // With 2000 bytes held and 100 arriving, keep is 1948: the oldest 52 go and the buffer
        // ends up exactly full. A chunk of 2048 or more replaces everything with its own last 2048
        // bytes.
        if (n < kBufferSize) {
            const int keep = kBufferSize - n;
            std::memmove(m_buffer, m_buffer + (m_nBuffered - keep), static_cast<std::size_t>(keep));
            m_nBuffered = keep;
        } else {
            bytes += n - kBufferSize;
            n = kBufferSize;
            m_nBuffered = 0;
        }
    }
    std::memcpy(m_buffer + m_nBuffered, bytes, static_cast<std::size_t>(n));
    m_nBuffered += n;
    FrameLines();
}

void CDenonAVRInterface::FrameLines() {
    for (;;) {
        auto* cr = static_cast<std::uint8_t*>(std::memchr(m_buffer, '\r', static_cast<std::size_t>(m_nBuffered)));
        if (!cr) return;
        *cr = '\0';
        const int length = static_cast<int>(cr - m_buffer) + 1;
        DispatchReply(reinterpret_cast<const char*>(m_buffer), length);
        m_nBuffered -= length;
        // The line points into m_buffer, so the rest may move down only after DispatchReply has
        // returned.
        std::memmove(m_buffer, m_buffer + length, static_cast<std::size_t>(m_nBuffered));
    }
}

bool CDenonAVRInterface::ReadyToSend(const char* traceMark) {
    // The gap counts from when the last command was taken, not from its reply: with a gap of 1000
    // ms and a reply after 200, the line stays closed for another 800.
    if (m_sendTimer.Elapsed() < static_cast<std::uint32_t>(m_nGap)) return false;
    if (m_nPendingReply == 0) return true;
    if (m_sendTimer.Elapsed() < static_cast<std::uint32_t>(m_nReplyTimeout)) return false;
    if (m_nReplyTimeout != 0) {
        Trace("%sCommand timed out %c%c", traceMark, static_cast<char>(m_nPendingReply >> 8),
              static_cast<char>(m_nPendingReply & 0xff));
    }
    m_nPendingReply = 0;
    return true;
}

CDenonAVRCommand* CDenonAVRInterface::TakeNextCommand() {
    CDenonAVRCommand* command = PopCommand();
    if (!command) return nullptr;
    m_nReplyTimeout = command->ReplyTimeout();
    m_nGap = command->Gap();
    m_sendTimer.Restart();
    return command;
}

void CDenonAVRInterface::AwaitReply(const CDenonAVRCommand& command) { m_nPendingReply = command.ReplyKey(); }

void CDenonAVRInterface::TraceSend(const CDenonAVRCommand& command) {
    Trace("\nsend Denon MSG: %.*s", std::min(command.TextLength(), kMaxTracedCommand), command.Text());
}
