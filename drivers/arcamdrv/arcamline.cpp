// The port side of CARCAM: one line at a time out, and the lines cut from what comes back.
#include "drivers/arcamdrv/arcam.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "arcam";

bool IsEnd(std::uint8_t byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

int CARCAM::HasCommand() {
    if (m_queue.PollSendState() == CPacedQueue<CArcamCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CARCAM::ProcessCommand() {
    std::unique_ptr<CArcamCommand> record = m_queue.Take();
    if (!record) return 1;
    Trace("SEND: %s", record->text.c_str());
    const int result = Write(record->text.data(), static_cast<int>(record->text.size()));
    m_queue.NoteSent(static_cast<std::uint32_t>(record->hold), kReplyTimeoutMs);
    return result;
}

// Lines end in CR, LF or both; the empty line between a CR and its LF is no line.
int CARCAM::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(kSource, 372);
        return 0;
    }
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 378);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && IsEnd(m_buffer[start])) ++start;
        m_buffer.DropFront(start);
        int end = 0;
        while (end < m_buffer.Size() && !IsEnd(m_buffer[end])) ++end;
        if (end == m_buffer.Size()) return 1;
        m_queue.Release();
        CArcamCommand line;
        line.text = m_buffer.Text(0, end);
        Trace("RECV: %s", line.text.c_str());
        {
            std::lock_guard<std::mutex> lock(m_receivedLock);
            m_received.push_back(std::move(line));
        }
        m_buffer.DropFront(end + 1);
    }
}
