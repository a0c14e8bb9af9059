#pragma once
#include <cstdint>

// The checksum of both Sony framings: the byte that makes bytes 1 to n + 2 of a frame, whose
// count byte n is at offset 1, sum to 0.
inline std::uint8_t SonyChecksum(const std::uint8_t* frame, int n) {
    std::uint8_t sum = 0;
    for (int i = 1; i <= n + 1; ++i) sum = static_cast<std::uint8_t>(sum + frame[i]);
    return static_cast<std::uint8_t>(-sum);
}
