#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace qmtest {

// A message a device on the bus sends back through the converter.
struct BusReply {
    std::uint8_t type;
    std::vector<std::uint8_t> payload;
};

// The configuration memory of a unit on the bus (an amplifier chassis, a matrix unit): 2048
// bytes from 0x20000000 in 16-byte lines whose last byte makes the line's sum 0. Commands
// [destination, command, ...] come as command messages and are answered with replies (type 6):
// 8 presence -> [d, 1]; 2 device report -> [d, 2, device code]; 0x55 unlock -> [d, 1]; 0xC0 read
// [1, address (4, LSB first), 0x80, 0, 0] -> [d, 0xE1, 1, address, 0x80, 0, 128 bytes]; 0xC1
// verify -> [d, 4], or 6 when the memory is not what was written; the long write [d, 0xE1, 08
// 08, 0, address, 0, 08, 0, 2048 bytes] -> [d, 3], or 6 when a line's checksum fails (lines of 0xFF alone are erased memory). Reads and
// writes need an unlock just before; without one the answer is [d, 2].
struct MemoryUnit {
    static constexpr int kMemoryBytes = 2048;
    static constexpr std::uint8_t kUnlock = 0x55;

    std::array<std::uint8_t, kMemoryBytes> memory{};
    std::vector<std::uint8_t> written;  // the last long write's image
    bool answering = true;
    bool unlocked = false;
    // Busy replies before each answer to this command, a command always refused, and the
    // addresses whose reads fail.
    int busy = 0;
    std::uint8_t busyCommand = 0;
    std::uint8_t refusedCommand = 0;
    std::set<std::uint32_t> failedReads;
    int reads = 0, writes = 0;

    std::vector<BusReply> Command(const std::vector<std::uint8_t>& payload, std::uint8_t deviceCode);
    std::vector<BusReply> LongWrite(const std::vector<std::uint8_t>& payload);
    // Every line summing to 0.
    static void Seal(std::array<std::uint8_t, kMemoryBytes>& memory);

private:
    std::vector<BusReply> Answer(std::uint8_t destination, std::uint8_t command, std::vector<std::uint8_t> reply);
};

}  // namespace qmtest
