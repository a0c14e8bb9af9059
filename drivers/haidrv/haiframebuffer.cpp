#include "drivers/haidrv/haiframebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "drivers/haidrv/haimessage.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = ".\\haii.cpp";
constexpr int kNoStartLine = 683;
constexpr int kZeroLengthLine = 707;
constexpr int kNoStartAfterFrameLine = 728;
// Start, length and the two CRC bytes around the L bytes of type and data.
constexpr int kFrameOverhead = 4;

}  // namespace

CHAIFrameBuffer::CHAIFrameBuffer(FrameHandler onFrame, DropHandler onDrop) : m_onFrame(std::move(onFrame)), m_onDrop(std::move(onDrop)) {}

void CHAIFrameBuffer::Receive(const std::uint8_t* bytes, int n) {
    if (bytes && n > 0) {
        if (m_nCount + n > kCapacity) {
            m_onDrop("Receive buffer overflow");
            m_nCount = 0;
        }
        n = std::min(n, kCapacity);
        if (m_nCount == 0) m_bPartial = false;
        std::memcpy(m_buffer + m_nCount, bytes, static_cast<std::size_t>(n));
        m_nCount += n;
        if (m_buffer[0] != CHAIMessage::kStart) AssertWrap(kSource, kNoStartLine);
    }
    Parse();
}

void CHAIFrameBuffer::Parse() {
    for (;;) {
        int skip = 0;
        while (skip < m_nCount && m_buffer[skip] != CHAIMessage::kStart) ++skip;
        if (skip > 0) {
            Remove(skip);
            m_bPartial = false;
        }
        if (m_nCount == 0) return;
        const int length = m_nCount > 1 ? m_buffer[1] : -1;
        if (length == 0) AssertWrap(kSource, kZeroLengthLine);
        if (length < 0 || m_nCount < length + kFrameOverhead) {
            if (!m_bPartial) m_partialTimer.Restart();
            m_bPartial = true;
            return;
        }
        m_bPartial = false;
        if (length == 0) {
            m_onDrop("Zero length frame");
            Remove(kFrameOverhead);
        } else {
            const std::uint16_t crc = HAICrc16(m_buffer + 1, static_cast<std::size_t>(length + 1));
            if (m_buffer[length + 2] != static_cast<std::uint8_t>(crc) || m_buffer[length + 3] != static_cast<std::uint8_t>(crc >> 8)) {
                m_onDrop("Bad Checksum");
                DropToNextStart();
                continue;
            }
            m_onFrame(m_buffer, length);
            Remove(length + kFrameOverhead);
        }
        if (m_nCount > 0 && m_buffer[0] != CHAIMessage::kStart) AssertWrap(kSource, kNoStartAfterFrameLine);
    }
}

bool CHAIFrameBuffer::DropStalled() {
    if (!m_bPartial || m_partialTimer.Elapsed() <= kInTransitMs) return false;
    DropToNextStart();
    m_bPartial = false;
    Parse();
    return true;
}

void CHAIFrameBuffer::Clear() {
    m_nCount = 0;
    m_bPartial = false;
}

void CHAIFrameBuffer::Remove(int n) {
    n = std::min(n, m_nCount);
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nCount - n));
    m_nCount -= n;
}

void CHAIFrameBuffer::DropToNextStart() {
    int next = 1;
    while (next < m_nCount && m_buffer[next] != CHAIMessage::kStart) ++next;
    Remove(next);
}
