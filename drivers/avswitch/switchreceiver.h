#pragma once
#include <cstdint>
#include <functional>

#include "varkel/links/bytebuffer.h"

// How a switch's replies are cut from its line.
enum class SwitchFrames {
    kCrLf,         // lines ending with CR LF
    kCr,           // lines ending with CR
    kQueryPlus,    // from a "?" to the next "+"; bytes before the "?" are noise
    kGroupReport,  // from a "U" to the next "U" at position 2 or later, or to the buffer's end
};

// A switch's receive rules: its framing, its buffer's size (a chunk of that size or more is
// refused) and the assertion lines of its source file that a refused chunk and an overflow report.
struct CSwitchReceive {
    SwitchFrames frames;
    int bufferSize;
    const char* source;
    int tooLargeLine;
    int overflowLine;
};

// The fixed receive buffer of a switch's line: chunks are appended, and each complete frame is
// cut from the front in place and handed on as a NUL-terminated copy the handler may change,
// with its length and the number of bytes still buffered behind it. A partial frame waits for the
// next chunk.
class CSwitchReceiver {
public:
    static constexpr int kMaxBuffer = 512;
    using Handler = std::function<void(char* frame, int n, int left)>;

    explicit CSwitchReceiver(const CSwitchReceive& rules);

    // False only for a chunk too large for the buffer, which is refused whole.
    bool Take(const std::uint8_t* bytes, int n, const Handler& frame);
    // Whether a chunk of n bytes is too large to take.
    bool Refuses(int n) const { return n >= m_rules.bufferSize; }
    int Buffered() const { return m_buffer.Size(); }

private:
    // Drops what comes before the frame's first byte; false when the buffer had none.
    bool DropNoise();
    // The length of the frame at the front, 0 when it is not complete yet.
    int FrameLength() const;

    const CSwitchReceive m_rules;
    CByteBuffer<kMaxBuffer> m_buffer;
};
