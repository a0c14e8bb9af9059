/*
 * Collects raw bytes in a fixed buffer and cuts checked frames from its front; a caller appends
 * what arrived, then calls Next until it returns null.
 */
#include "drivers/sonancedrv/iportreceiver.h"

#include <algorithm>
#include <cstring>

bool CIPortReceiver::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return true;
    const bool fits = m_nLength + n <= kSize;
    if (!fits) {
        m_nLength = 0;
        n = std::min(n, kSize);
    }
    std::memcpy(m_buffer + m_nLength, bytes, static_cast<std::size_t>(n));
    m_nLength += n;
    return fits;
}

void CIPortReceiver::Drop(int n) {
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nLength - n));
    m_nLength -= n;
}

std::unique_ptr<CIPortCommand> CIPortReceiver::Next() {
    for (;;) {
        if (m_nLength >= 2 && m_buffer[0] != CIPortCommand::kStart) {
            Drop(1);
            continue;
        }
        if (m_nLength < 5) return nullptr;
        const int length = m_buffer[2] << 8 | m_buffer[3];
        if (length > CIPortCommand::kMaxLength) {
            m_nLength = 0;
            return nullptr;
        }
        // The announced length leaves out the start, kind, two length bytes and checksum, so
        // length 3 needs 8 bytes.
        if (m_nLength < length + 5) return nullptr;
        auto frame = std::make_unique<CIPortCommand>(m_buffer, length + 5);
        if (frame->valid) {
            Drop(length + 5);
            return frame;
        }
        // Dropping one byte lets a true start inside the bad frame be found.
        Drop(1);
    }
}
