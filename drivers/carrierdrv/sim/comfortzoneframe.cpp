/*
 * Builds whole ComfortZone II frames for the simulator: Encode and Short lay out the bytes up to
 * the CRC, and Sealed appends the CRC over all of them.
 */
#include "drivers/carrierdrv/sim/comfortzoneframe.h"

namespace qmtest {

namespace {

std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> frame) {
    const std::uint16_t crc = ComfortZoneFrame::Crc(frame.data(), frame.size());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

}  // namespace

// Here n counts just the bytes to cover, while CZIICrc16 takes the full frame length and leaves
// out the last two.
std::uint16_t ComfortZoneFrame::Crc(const std::uint8_t* bytes, std::size_t n) {
    unsigned crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return static_cast<std::uint16_t>(crc);
}

std::vector<std::uint8_t> ComfortZoneFrame::Encode(std::uint8_t destination, std::uint8_t source, std::uint8_t function, int table, int row,
                                                   const std::vector<std::uint8_t>& data) {
    // Four data bytes give a length byte of 7 and, once sealed, a frame of 17 bytes.
    std::vector<std::uint8_t> frame{destination, 0, source, 0, static_cast<std::uint8_t>(data.size() + 3), 0, 0, function,
                                    static_cast<std::uint8_t>(table >> 8), static_cast<std::uint8_t>(table), static_cast<std::uint8_t>(row)};
    frame.insert(frame.end(), data.begin(), data.end());
    return Sealed(std::move(frame));
}

std::vector<std::uint8_t> ComfortZoneFrame::Short(std::uint8_t destination, std::uint8_t source, std::uint8_t function, std::uint8_t byte) {
    // The data byte follows the function directly, so a short frame has 11 bytes.
    return Sealed({destination, 0, source, 0, 1, 0, 0, function, byte});
}

}  // namespace qmtest
