#include "drivers/sonydrv/sonyvlpframe.h"

namespace {

std::uint8_t Checksum(const std::uint8_t* bytes) {
    std::uint8_t sum = 0;
    for (int i = 1; i <= 5; ++i) sum = static_cast<std::uint8_t>(sum | bytes[i]);
    return sum;
}

}  // namespace

SonyVLPFrame::SonyVLPFrame(std::uint16_t item, std::uint8_t type, std::uint16_t data)
    : bytes{kStart, static_cast<std::uint8_t>(item >> 8), static_cast<std::uint8_t>(item), type,
            static_cast<std::uint8_t>(data >> 8), static_cast<std::uint8_t>(data), 0, kEnd} {
    bytes[6] = Checksum(bytes.data());
}

bool SonyVLPFrame::IsValid(const std::uint8_t* bytes) {
    return bytes[0] == kStart && bytes[7] == kEnd && bytes[6] == Checksum(bytes);
}
