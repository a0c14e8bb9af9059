#include "drivers/pcsdrv/pcsreceivebuffer.h"

#include <cstring>

#include "varkel/runtime/assertwrap.h"

void CPCSReceiveBuffer::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return;
    // A full buffer without a line end would never give a line again: what is in it is noise.
    if (Free() == 0 && !std::memchr(m_bytes, '\r', static_cast<std::size_t>(m_nCount))) {
        AssertWrap("pcs", 1818);
        m_nCount = 0;
    }
    int taken = n;
    if (taken > Free()) {
        AssertWrap("pcs", 1818);
        taken = Free();
    }
    std::memcpy(m_bytes + m_nCount, bytes, static_cast<std::size_t>(taken));
    m_nCount += taken;
}

bool CPCSReceiveBuffer::TakeLine(std::string& line) {
    const void* end = std::memchr(m_bytes, '\r', static_cast<std::size_t>(m_nCount));
    if (!end) return false;
    const int length = static_cast<int>(static_cast<const std::uint8_t*>(end) - m_bytes) + 1;
    line.assign(reinterpret_cast<const char*>(m_bytes), static_cast<std::size_t>(length));
    m_nCount -= length;
    std::memmove(m_bytes, m_bytes + length, static_cast<std::size_t>(m_nCount));
    return true;
}
