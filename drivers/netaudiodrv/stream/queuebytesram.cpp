/*
 * Keeps a stream's bytes at the front of one array, oldest first, with m_nFill marking their end.
 * Append writes at that end and replaces the array when it is too small; Take and TakeFromEnd
 * shorten the content from either side, and Peek only reads. A request for more bytes than are
 * held fails whole, with nothing copied or removed.
 */
#include "drivers/netaudiodrv/stream/queuebytesram.h"

#include <cstring>

namespace {
std::unique_ptr<std::uint8_t[]> ZeroedBuffer(int size) {
    return std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size > 0 ? size : 0));
}
}  // namespace

CQueueBytesRAM::CQueueBytesRAM(int capacity)
    : m_pBuffer(ZeroedBuffer(capacity)), m_nCapacity(capacity > 0 ? capacity : 0) {}

int CQueueBytesRAM::Count() {
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    return m_nFill;
}

int CQueueBytesRAM::Capacity() {
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    return m_nCapacity;
}

void CQueueBytesRAM::Append(const std::uint8_t* data, int n) {
    if (!data || n <= 0) return;
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    // Growth is exact: with a capacity of 4 and 3 bytes held, appending 3 makes an array of 6.
    if (n > m_nCapacity - m_nFill) {
        auto grown = ZeroedBuffer(m_nFill + n);
        std::memcpy(grown.get(), m_pBuffer.get(), static_cast<std::size_t>(m_nFill));
        m_pBuffer = std::move(grown);
        m_nCapacity = m_nFill + n;
    }
    std::memcpy(m_pBuffer.get() + m_nFill, data, static_cast<std::size_t>(n));
    m_nFill += n;
}

bool CQueueBytesRAM::Peek(std::uint8_t* destination, int offset, int n) {
    if (offset < 0 || n < 0) return false;
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    // An offset beyond the fill makes the right side negative, so even an n of 0 fails.
    if (n > m_nFill - offset) return false;
    if (destination) std::memcpy(destination, m_pBuffer.get() + offset, static_cast<std::size_t>(n));
    return true;
}

bool CQueueBytesRAM::Take(std::uint8_t* destination, int n) {
    if (n < 0) return false;
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    if (n > m_nFill) return false;
    if (destination) std::memcpy(destination, m_pBuffer.get(), static_cast<std::size_t>(n));
    // Source and target overlap, hence memmove; the oldest byte must stay at index 0.
    std::memmove(m_pBuffer.get(), m_pBuffer.get() + n, static_cast<std::size_t>(m_nFill - n));
    m_nFill -= n;
    return true;
}

bool CQueueBytesRAM::TakeFromEnd(std::uint8_t* destination, int n) {
    if (n < 0) return false;
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    if (n > m_nFill) return false;
    for (int i = 0; i < n; ++i) {
        // From "abc", taking 2 gives "cb" and leaves "a".
        std::uint8_t& last = m_pBuffer[static_cast<std::size_t>(m_nFill - 1 - i)];
        if (destination) destination[i] = last;
        last = 0;
    }
    m_nFill -= n;
    return true;
}
