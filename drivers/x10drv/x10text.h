#pragma once
#include <cstdint>
#include <string>

namespace x10 {

// Bytes as "%02X" joined by the separator, as the interfaces trace their frames.
std::string HexJoined(const std::uint8_t* bytes, int n, char separator = '-');

}  // namespace x10
