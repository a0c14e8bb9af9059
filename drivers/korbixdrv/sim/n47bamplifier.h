#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest {

// The N47B amplifier behind the bus converter: up to four chassis of six zones, eight sources.
//   zone packets      tokens to 255, sub-address 4: [zone + 1, 4, code] (16 off, 17 on, 19/20 mute
//                     off/on, 48 + s source s, 22/23 loudness, 13/14 whole-house, 10/11 do not
//                     disturb) or global [2, 4, code] (0 all off); sub-address 11 [kind, zone + 1,
//                     value]: kind 0 volume 0-100, 1 bass and 2 treble 58-70. Payload bytes come
//                     escaped (A4 as 1B 53, 1B as 1B 1B) inside the token's own escaping.
//   zone status       after each zone packet the zone's chassis sends a bus message [5, chassis + 1,
//                     0x80 + zone + 1, b1, b2, b3, b4, b5]: b1 source (0 off, 1-6, 7: b2 bits 0-2
//                     give 1 or 2 for the last two) | 0x10 mute | 0x20 do not disturb; b2 0x08
//                     loudness, 0x40 whole-house; b3 attenuation (100 - volume) * 48 / 100; b4
//                     treble, b5 bass on the tone scale 4-28.
//   memory            2048 bytes from 0x20000000 per chassis, in 16-byte lines whose last byte makes
//                     the line's sum 0. Commands [destination 0x74 + chassis, command, ...]:
//                     8 presence -> [d, 1]; 2 device report -> [d, 2, 0x13]; 0x55 unlock -> [d, 1];
//                     0xC0 read [1, address (4, LSB first), 0x80, 0, 0] -> [d, 0xE1, 1, address,
//                     0x80, 0, 128 bytes]; 0xC1 verify -> [d, 4], or 6 when the memory is not what
//                     was written; the long write (type 2) [d, 0xE1, 08 08, 0, address, 0, 08, 0,
//                     2048 bytes] -> [d, 3], or 6 when a line's checksum fails. Reads and writes
//                     need an unlock just before; without one the answer is [d, 2].
class N47BAmplifier {
public:
    static constexpr int kZones = 6;
    static constexpr int kMemoryBytes = 2048;
    static constexpr std::uint8_t kUnlock = 0x55;
    struct Zone {
        bool on = false;
        int source = 0;
        bool mute = false;
        int volume = 50;  // the level value, 0-100
        int bass = 16, treble = 16;
        bool loudness = false, wholeHouse = false, doNotDisturb = false;
    };
    struct Chassis {
        std::array<Zone, kZones> zones{};
        std::array<std::uint8_t, kMemoryBytes> memory{};
        std::vector<std::uint8_t> written;  // the last long write's image
        bool answering = true;
        bool unlocked = false;
        // Busy replies before each answer to this command, and a command always refused.
        int busy = 0;
        std::uint8_t busyCommand = 0;
        std::uint8_t refusedCommand = 0;
        std::uint8_t senseInputs = 0;
        std::array<std::uint8_t, 5> audioDetect{0xD0, 0, 0, 0, 0};
        int reads = 0, writes = 0;
    };
    struct Reply {
        std::uint8_t type;
        std::vector<std::uint8_t> payload;
    };

    explicit N47BAmplifier(int chassis = 1);
    std::vector<Chassis> chassis;
    // Every zone and global packet taken, unescaped: [sub-address, payload...].
    std::vector<std::vector<std::uint8_t>> packets;

    // A token's payload after [255, sub-address].
    std::vector<Reply> Token(std::uint8_t subAddress, const std::vector<std::uint8_t>& escaped);
    // A command message's payload, and a long write's [destination, command, data...].
    std::vector<Reply> Command(const std::vector<std::uint8_t>& payload);
    std::vector<Reply> LongWrite(const std::vector<std::uint8_t>& payload);
    // The status records of every zone of a chassis, with its sense and audio-detect records.
    Reply Report(int k) const;
    Reply Status(int k, int zone) const;
    // The chassis' memory as the amplifier leaves the factory: every line summing to 0.
    static void Seal(std::array<std::uint8_t, kMemoryBytes>& memory);

private:
    static constexpr std::uint8_t kFirstChassis = 0x74;
    Chassis* ByDestination(std::uint8_t destination);
    void ZoneCode(int zone, std::uint8_t code);
    std::vector<Reply> Answer(std::uint8_t destination, Chassis& c, std::uint8_t command, std::vector<std::uint8_t> reply);
};

}  // namespace qmtest
