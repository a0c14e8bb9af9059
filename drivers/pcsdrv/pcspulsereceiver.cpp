#include "drivers/pcsdrv/pcspulsereceiver.h"

#include <cstring>

void CPCSPulseReceiver::PushSymbol(char symbol) {
    if (symbol == 'E' || symbol == 'F') {
        m_bComplete = true;
        return;
    }
    if (symbol < '0' || symbol > '3') return;
    if (m_nCount >= kSize) {
        Clear();
        return;
    }
    m_bytes[m_nCount] = static_cast<std::uint8_t>(m_bytes[m_nCount] | (symbol - '0') << (6 - m_nBit));
    m_nBit += 2;
    if (m_nBit == 8) {
        ++m_nCount;
        m_nBit = 0;
    }
}

void CPCSPulseReceiver::Clear() {
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_nCount = 0;
    m_nBit = 0;
    m_bComplete = false;
}

bool CPCSPulseReceiver::Valid() const {
    const int n = Length();
    if (n <= 4 || n > kSize) return false;
    std::uint8_t sum = 0;
    for (int i = 0; i < n - 1; ++i) sum = static_cast<std::uint8_t>(sum + m_bytes[i]);
    return static_cast<std::uint8_t>(-sum) == m_bytes[n - 1];
}
