// The port side of CAdcomGFR: one key in flight until the ">" prompt, and the receiver's
// CR-terminated lines cut from the line.
#include "drivers/adcomdrv/adcomgfr.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "adcom";
constexpr std::uint8_t kPrompt = '>';
constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';
// A line of this many bytes or fewer (its CR counted) carries nothing.
constexpr int kShortestLine = 3;
}  // namespace

void CAdcomGFR::Connected(int state) {
    CDeviceInterface::Connected(state);
    if (state) Queue('V', 0);
}

int CAdcomGFR::ProcessStatusQuery() {
    Queue('S', 0);
    return 1;
}

int CAdcomGFR::HasCommand() {
    return m_queue.ReadyToSend();
}

int CAdcomGFR::ProcessCommand() {
    const bool line = CommThread() != nullptr;
    std::unique_ptr<CAdcomCommand> command = m_queue.TakeToSend(line);
    if (!command || !line) return 1;
    Trace("send Adcom MSG: %s", command->Text().c_str());
    return Write(command->m_data, command->m_nCount);
}

int CAdcomGFR::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(kSource, 632);
        return 0;
    }
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 638);
        m_buffer.Clear();
    }
    const int from = m_buffer.Size();
    m_buffer.Append(bytes, count);
    int start = 0;
    for (int i = from; i < m_buffer.Size(); ++i) {
        const std::uint8_t byte = m_buffer[i];
        if (byte == kPrompt) {
            Trace(">> CTS");
            m_queue.EndWait();
            start = i + 1;
        } else if (byte == kLF) {
            start = i + 1;
        } else if (byte == kCR) {
            if (i + 1 - start > kShortestLine) ParseLine(m_buffer.Text(start, i + 1 - start));
            if (i + 1 < m_buffer.Size() && m_buffer[i + 1] == kLF) ++i;
            start = i + 1;
        }
    }
    m_buffer.DropFront(start);
    return 1;
}
