#include "drivers/sonydrv/sonycommand.h"

#include <algorithm>
#include <cstring>

#include "drivers/sonydrv/sonychecksum.h"
#include "varkel/runtime/assertwrap.h"

CSonyCommand::CSonyCommand(std::uint8_t code) {
    const std::uint8_t bytes[] = {kStart, 2, kCategory, code};
    std::memcpy(m_bytes, bytes, sizeof bytes);
    m_nLength = 5;
    PlaceChecksum();
}

CSonyCommand::CSonyCommand(std::uint8_t category, std::uint8_t code, std::uint8_t parameter) {
    const std::uint8_t bytes[] = {kStart, 3, category, code, parameter};
    std::memcpy(m_bytes, bytes, sizeof bytes);
    m_nLength = 6;
    PlaceChecksum();
}

CSonyCommand::CSonyCommand(const std::uint8_t* bytes, int length) {
    // The checksum goes at n + 2; a count that would put it outside the record sends nothing.
    if (length < 2 || bytes[1] + 3 > kMaxBytes) {
        AssertWrap("sonycommand", __LINE__);
        return;
    }
    m_nLength = bytes[1] + 3;
    std::memcpy(m_bytes, bytes, static_cast<std::size_t>(std::min(length, m_nLength)));
    PlaceChecksum();
}

void CSonyCommand::PlaceChecksum() {
    const int n = m_bytes[1];
    m_bytes[n + 2] = SonyChecksum(m_bytes, n);
}
