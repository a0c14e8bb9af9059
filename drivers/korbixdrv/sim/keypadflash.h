#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "drivers/korbixdrv/sim/memoryunit.h"

namespace qmtest {

// A keypad's flash memory as the keypad's boot code serves it over the bus. Erased flash reads
// 0xFF; the firmware's version is the word at 0x8004, its bytes most significant first.
//   memory read   the token to 254/address [0, 12, address (4, LSB first), 5] -> keypad message
//                 [254, 128 + a, 0, 8, address (4), 5, the four bytes there]
//   commands      (type 1, [a, command, ...]; replies type 6 [a, code]): 0x55 unlock -> 1 (7
//                 while busy unlocks remain); 8 prepare -> 1; 0xC2 erase [address (4), length
//                 (3)] -> 5; 0xC1 verify [address, length] -> 4 when the region's last two
//                 bytes (MSB first) are the CRC-16 (0x1021, start 0) of the rest, else 7; 5
//                 reboot, unanswered. Erase, write and verify each need an unlock just before,
//                 else 2.
//   block write   (type 2, [a, 0xE2, L (3)], then raw and escaped L bytes: address (4), length
//                 (3), a zlib stream, a CRC-16 MSB first over 0xE2, L, the header and the stream)
//                 -> 3 once the stream inflated to exactly the length, else 2.
struct KeypadFlash {
    static constexpr std::uint8_t kUnlock = 0x55;
    static constexpr std::uint32_t kVersionAddress = 0x8004;

    // The CRC-16 of the keypads and the converter: polynomial 0x1021, start 0.
    static std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t n);

    KeypadFlash() { SetVersion({1, 0, 0, 0}); }
    std::map<std::uint32_t, std::uint8_t> memory;
    bool unlocked = false;
    int busyUnlocks = 0;
    // Erase, write and verify of regions by their base, and reboots.
    std::vector<std::uint32_t> erased, written, verified;
    int reboots = 0;

    void SetVersion(const std::array<std::uint8_t, 4>& version);
    std::uint8_t At(std::uint32_t address) const;
    // The answers to a command or a block write from the keypad at that address.
    std::vector<BusReply> Command(std::uint8_t address, const std::vector<std::uint8_t>& payload);
    std::vector<BusReply> BlockWrite(std::uint8_t address, const std::vector<std::uint8_t>& lengthBytes, const std::vector<std::uint8_t>& data);
    // The answer to a memory read token [254, a, 0, 12, address (4), 5].
    BusReply MemoryDump(std::uint8_t address, const std::vector<std::uint8_t>& token) const;
};

}  // namespace qmtest
