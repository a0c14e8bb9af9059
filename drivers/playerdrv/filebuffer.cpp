/*
 * Keeps the held bytes as one run from the start of a fixed block, so that Data() can be decoded
 * in place. The read position never passes the size, and removing bytes moves both back.
 */
#include "drivers/playerdrv/filebuffer.h"

#include <algorithm>
#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = ".\\filebuffer";
constexpr int kNothingToReadLine = 69;
constexpr int kOverflowLine = 96;
}  // namespace

int CFileBuffer::Append(const std::uint8_t* data, int len) {
    if (!data || len <= 0) return 0;
    if (m_nSize + len > kCapacity) {
        AssertWrap(kSource, kOverflowLine);
        Reset();
    }
    // The limit matters only for a packet larger than the whole block, which is cut to 100000
    // bytes.
    const int n = std::min(len, kCapacity - m_nSize);
    std::memcpy(m_bytes.data() + m_nSize, data, static_cast<std::size_t>(n));
    m_nSize += n;
    return n;
}

int CFileBuffer::Read(std::uint8_t* dst, int len) {
    if (!dst || len <= 0) return 0;
    const int n = std::min(len, Unread());
    if (n <= 0) {
        AssertWrap(kSource, kNothingToReadLine);
        return 0;
    }
    std::memcpy(dst, m_bytes.data() + m_nReadPos, static_cast<std::size_t>(n));
    m_nReadPos += n;
    if (!m_bKeep) Consume(n);  // moves the read position back with the bytes
    return n;
}

// Removes from the front, whatever has been read: with 10 bytes held and 4 read, Consume(6) leaves
// 4 bytes, all unread.
void CFileBuffer::Consume(int n) {
    n = std::clamp(n, 0, m_nSize);
    std::memmove(m_bytes.data(), m_bytes.data() + n, static_cast<std::size_t>(m_nSize - n));
    m_nSize -= n;
    m_nReadPos = std::max(0, m_nReadPos - n);
}

void CFileBuffer::Reset() {
    m_nSize = 0;
    m_nReadPos = 0;
}
