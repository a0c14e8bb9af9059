/*
 * Collects serial bytes in a fixed buffer and hands them back one frame at a time. Append adds
 * bytes at the end, while Next and HasFrame both rely on CompleteLength to discard noise and
 * measure the frame in front. Even HasFrame can therefore change the buffer. There is no locking
 * here, so callers must not use one assembler from two threads at once.
 */
#include "drivers/x10drv/insteonframe.h"

#include <algorithm>
#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr std::uint8_t kStart = 0x02;
constexpr std::uint8_t kRefused = 0x15;
constexpr std::uint8_t kTextEnd = 0x03;
constexpr std::uint8_t kExtendedFlag = 0x10;

}  // namespace

void CInsteonFrameAssembler::Append(const std::uint8_t* bytes, int n, std::uint32_t now, const char* source,
                                    int line) {
    if (!bytes || n <= 0) return;
    // Unsigned subtraction keeps this right when the tick counter wraps: from 0xFFFFFF00 to 0x100
    // is 512 ms, which is not stale.
    if (m_nCount > 0 && now - m_nLastArrival > kStaleMs) m_nCount = 0;
    m_nLastArrival = now;
    if (m_nCount + n > kBufferSize) {
        AssertWrap(source, line);
        m_nCount = 0;
        // With the buffer emptied, a chunk longer than the whole buffer is cut to its first 2048
        // bytes so the copy stays in bounds.
        n = std::min(n, kBufferSize);
    }
    std::memcpy(m_buffer + m_nCount, bytes, static_cast<std::size_t>(n));
    m_nCount += n;
}

int CInsteonFrameAssembler::FrameLength(const std::uint8_t* bytes, int n) {
    if (n < 2) return 0;
    switch (bytes[1]) {
        case 0x40:
        case 0x46: return 7;
        case 0x41: return n >= 3 ? bytes[2] + 3 : 0;
        case 0x42:
        // The size is a big-endian 16-bit number plus 9 bytes around it: 0x01 and 0x10 give 256 +
        // 16 + 9 = 281.
        case 0x44: return n >= 6 ? bytes[4] * 256 + bytes[5] + 9 : 0;
        case 0x43: {
            const std::uint8_t* end = std::find(bytes + 2, bytes + n, kTextEnd);
            // The closing 0x03 is not counted. It stays in the buffer and is skipped as noise by
            // the next CompleteLength.
            return end == bytes + n ? 0 : static_cast<int>(end - bytes);
        }
        case 0x45: return 3;
        case 0x47: return 5;
        case 0x48: return 9;
        case 0x49:
        case 0x4A: return 4;
        // The flags in byte 9 decide between a 12-byte and a 26-byte frame, so the length stays
        // unknown until ten bytes are in.
        case 0x4F: return n >= 10 ? (bytes[9] & kExtendedFlag ? 26 : 12) : 0;
        default: return 1;
    }
}

void CInsteonFrameAssembler::Drop(int n) {
    m_nCount -= n;
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nCount));
}

int CInsteonFrameAssembler::CompleteLength() {
    for (;;) {
        int skip = 0;
        if (m_nCount > 0 && m_buffer[0] == kRefused)
            while (skip < m_nCount && m_buffer[skip] == kRefused) ++skip;
        else
            while (skip < m_nCount && m_buffer[skip] != kStart) ++skip;
        if (skip) Drop(skip);
        if (m_nCount == 0) return 0;
        // What follows a run of 0x15 may itself be noise, so the scan starts over until a 0x02 is
        // in front or the buffer is empty.
        if (m_buffer[0] != kStart) continue;
        const int length = FrameLength(m_buffer, m_nCount);
        if (length == 0 || length > m_nCount) return 0;
        // A start byte with nothing we know after it is a frame of itself: nothing to hand on.
        if (length == 1) {
            Drop(1);
            continue;
        }
        return length;
    }
}

bool CInsteonFrameAssembler::HasFrame() { return CompleteLength() > 0; }

int CInsteonFrameAssembler::Next(std::uint8_t* frame, int room) {
    const int length = CompleteLength();
    if (length == 0) return 0;
    const int n = length - 1;
    const bool fits = frame && n <= room;
    if (fits) std::memcpy(frame, m_buffer + 1, static_cast<std::size_t>(n));
    // Dropped even when it did not fit, otherwise an oversized frame would block the ones behind
    // it.
    Drop(length);
    return fits ? n : -1;
}
