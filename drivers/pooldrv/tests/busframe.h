#pragma once
#include <cstdint>
#include <vector>

namespace pooltest {

using Bytes = std::vector<std::uint8_t>;

// A frame as the pool bus carries it, its checksum computed here from the protocol's rule.
inline Bytes Frame(std::uint8_t houseCode, std::uint8_t source, std::uint8_t action, const Bytes& data, std::uint8_t destination = 0x0F) {
    Bytes frame;
    frame.reserve(data.size() + 11);
    for (std::uint8_t byte : {std::uint8_t{0xFF}, std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0xA5}, houseCode, destination,
                              source, action, static_cast<std::uint8_t>(data.size())})
        frame.push_back(byte);
    for (std::uint8_t byte : data) frame.push_back(byte);
    unsigned sum = 0;
    for (std::size_t i = 3; i < frame.size(); ++i) sum += frame[i];
    frame.push_back(static_cast<std::uint8_t>(sum >> 8));
    frame.push_back(static_cast<std::uint8_t>(sum));
    return frame;
}

}  // namespace pooltest
