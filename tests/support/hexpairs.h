#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qmtest {

// Bytes as the simulators keep what they took: upper-case hex pairs with blanks ("75 03 01").
inline std::string HexPairs(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char pair[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(pair);
    }
    return text;
}

}  // namespace qmtest
