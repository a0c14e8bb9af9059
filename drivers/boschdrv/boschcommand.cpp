#include "drivers/boschdrv/boschcommand.h"

CBoschCommand::CBoschCommand(std::uint8_t code) : m_bytes{code, 1, 0} { m_bytes[2] = Checksum(m_bytes.data(), 2); }

bool CBoschCommand::Append(std::uint8_t byte) {
    if (Size() >= kMaxBytes) return false;
    m_bytes.back() = byte;
    ++m_bytes[1];
    m_bytes.push_back(Checksum(m_bytes.data(), Size()));
    return true;
}

std::uint8_t CBoschCommand::Checksum(const std::uint8_t* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) sum += bytes[i];
    return static_cast<std::uint8_t>(255 - (sum & 0xff));
}
