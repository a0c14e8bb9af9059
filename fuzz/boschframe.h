#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A frame as the D7412G and D9412G panels send it: code, length, data, 255 minus the 8-bit sum.
inline std::string BoschFrame(int code, const std::vector<std::uint8_t>& data) {
    std::string frame{static_cast<char>(code), static_cast<char>(data.size() + 1)};
    frame.append(data.begin(), data.end());
    unsigned sum = 0;
    for (char c : frame) sum += static_cast<unsigned char>(c);
    return frame + static_cast<char>(255 - (sum & 0xff));
}
