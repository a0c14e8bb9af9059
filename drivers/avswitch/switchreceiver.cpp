#include "drivers/avswitch/switchreceiver.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"

namespace {

// The fewest bytes a frame takes: the rest waits for more.
int ShortestFrame(SwitchFrames frames) { return frames == SwitchFrames::kGroupReport ? 7 : 3; }

}  // namespace

CSwitchReceiver::CSwitchReceiver(const CSwitchReceive& rules)
    : m_rules{rules.frames, std::clamp(rules.bufferSize, 2, kMaxBuffer), rules.source, rules.tooLargeLine,
              rules.overflowLine} {}

bool CSwitchReceiver::Take(const std::uint8_t* bytes, int n, const Handler& frame) {
    if (!bytes || n <= 0) return true;
    if (Refuses(n)) {
        AssertWrap(m_rules.source, m_rules.tooLargeLine);
        return false;
    }
    if (m_buffer.Size() + n >= m_rules.bufferSize) {
        AssertWrap(m_rules.source, m_rules.overflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    while (DropNoise() && m_buffer.Size() >= ShortestFrame(m_rules.frames)) {
        const int length = FrameLength();
        if (length <= 0) break;
        char text[kMaxBuffer + 1] = {};
        std::copy_n(m_buffer.Data(), length, text);
        m_buffer.DropFront(length);
        frame(text, length, m_buffer.Size());
    }
    return true;
}

bool CSwitchReceiver::DropNoise() {
    char start = 0;
    if (m_rules.frames == SwitchFrames::kQueryPlus) start = '?';
    if (m_rules.frames == SwitchFrames::kGroupReport) start = 'U';
    if (!start) return m_buffer.Size() > 0;
    const std::uint8_t* data = m_buffer.Data();
    const std::uint8_t* found = std::find(data, data + m_buffer.Size(), static_cast<std::uint8_t>(start));
    m_buffer.DropFront(static_cast<int>(found - data));
    return m_buffer.Size() > 0;
}

int CSwitchReceiver::FrameLength() const {
    const std::uint8_t* data = m_buffer.Data();
    const int size = m_buffer.Size();
    switch (m_rules.frames) {
        case SwitchFrames::kCrLf:
            for (int i = 1; i + 1 < size; ++i)
                if (data[i] == '\r' && data[i + 1] == '\n') return i + 2;
            return 0;
        case SwitchFrames::kCr:
            for (int i = 1; i < size; ++i)
                if (data[i] == '\r') return i + 1;
            return 0;
        case SwitchFrames::kQueryPlus:
            for (int i = 1; i < size; ++i)
                if (data[i] == '+') return i + 1;
            return 0;
        case SwitchFrames::kGroupReport:
            for (int i = 2; i < size; ++i)
                if (data[i] == 'U') return i;
            return size;
    }
    return 0;
}
