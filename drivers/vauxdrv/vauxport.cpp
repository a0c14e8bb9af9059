// The port side of CVaux: the queue one command at a time, and the status lines cut from the line.
#include <string_view>

#include "drivers/vauxdrv/vaux.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "vaux";

bool IsLineEnd(std::uint8_t byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

// A command's gap, then its awaited reply (up to its time-out), hold the next one.
int CVaux::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<VauxCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

// Without a port the command is dropped as it comes due; nothing is sent twice.
int CVaux::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<VauxCommand> command = m_queue.Take();
    if (!command) return 1;
    const bool port = PortOpen() != 0;
    m_queue.NoteSent(command->gapMs, port ? command->replyTimeoutMs : 0);
    if (!port) return 1;
    const std::string_view text(command->bytes);
    CVauxBase::Trace("TX: %.*s", static_cast<int>(text.size() - (text.back() == '\r')), text.data());
    return Write(command->bytes.data(), static_cast<int>(command->bytes.size()));
}

int CVaux::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= m_buffer.kCapacity) {
        AssertWrap(kSource, 1188);
        return 0;
    }
    if (m_buffer.Size() + count >= m_buffer.kCapacity) {
        AssertWrap(kSource, 1195);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    CutLines();
    return 1;
}

// A line runs from "!" to CR or LF (a CR LF pair ends one line); bytes before the "!" are noise.
void CVaux::CutLines() {
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != '!') ++start;
        if (start == m_buffer.Size()) {
            m_buffer.Clear();
            return;
        }
        m_buffer.DropFront(start);
        int end = 1;
        while (end < m_buffer.Size() && !IsLineEnd(m_buffer[end])) ++end;
        if (end == m_buffer.Size()) return;
        HandleStatus(std::string_view(reinterpret_cast<const char*>(m_buffer.Data()), static_cast<std::size_t>(end)));
        int consumed = end + 1;
        if (consumed < m_buffer.Size() && IsLineEnd(m_buffer[consumed])) ++consumed;
        m_buffer.DropFront(consumed);
        if (m_buffer.Size() <= 2) {
            m_queue.Release();
            return;
        }
    }
}
