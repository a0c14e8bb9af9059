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

// The same without blanks ("750301"), of the bytes of a frame as text.
inline std::string HexRun(const std::string& bytes) {
    std::string text;
    char pair[4];
    for (char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", static_cast<std::uint8_t>(byte));
        text += pair;
    }
    return text;
}

}  // namespace qmtest
