#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest {

// ComfortZone II bus frames as the stations put them on the line: destination and source station
// (each with a zero high byte), the data length (3 + the row's bytes, or 1 for a short answer),
// two zero bytes, the function, the table (two bytes, high first), the row, the row's bytes and
// the CRC-16/ARC of all that, low byte first. Functions: 0x06 answer, 0x0B read, 0x0C write,
// 0x15 rejection.
struct ComfortZoneFrame {
    static constexpr std::uint8_t kAnswer = 0x06;
    static constexpr std::uint8_t kRead = 0x0B;
    static constexpr std::uint8_t kWrite = 0x0C;
    static constexpr std::uint8_t kReject = 0x15;
    static constexpr std::uint8_t kMaster = 1;
    static constexpr std::uint8_t kController = 0x14;

    // A frame with a row.
    static std::vector<std::uint8_t> Encode(std::uint8_t destination, std::uint8_t source, std::uint8_t function, int table, int row,
                                            const std::vector<std::uint8_t>& data);
    // A short answer (one data byte).
    static std::vector<std::uint8_t> Short(std::uint8_t destination, std::uint8_t source, std::uint8_t function, std::uint8_t byte = 0);
    // The master's answer to the controller.
    static std::vector<std::uint8_t> FromMaster(std::uint8_t function, int table, int row, const std::vector<std::uint8_t>& data) {
        return Encode(kController, kMaster, function, table, row, data);
    }
    // CRC-16/ARC: polynomial 0x8005 reflected, initial 0, no final XOR.
    static std::uint16_t Crc(const std::uint8_t* bytes, std::size_t n);
    static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

}  // namespace qmtest
