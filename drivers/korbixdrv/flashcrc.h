#pragma once
#include <cstddef>
#include <cstdint>

// The CRC-16 that closes a keypad flash region: polynomial 0x1021, start 0, no reflection and no
// final XOR (the XMODEM form).
std::uint16_t FlashCRC16(const std::uint8_t* bytes, std::size_t n);
