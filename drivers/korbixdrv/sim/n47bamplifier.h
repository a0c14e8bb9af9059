#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/korbixdrv/sim/memoryunit.h"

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
//   memory            each chassis' (memoryunit.h), destinations 0x74 + chassis, device code 0x13.
class N47BAmplifier {
public:
    static constexpr int kZones = 6;
    static constexpr int kMemoryBytes = MemoryUnit::kMemoryBytes;
    struct Zone {
        bool on = false;
        int source = 0;
        bool mute = false;
        int volume = 50;  // the level value, 0-100
        int bass = 16, treble = 16;
        bool loudness = false, wholeHouse = false, doNotDisturb = false;
    };
    struct Chassis : MemoryUnit {
        std::array<Zone, kZones> zones{};
        std::uint8_t senseInputs = 0;
        std::array<std::uint8_t, 5> audioDetect{0xD0, 0, 0, 0, 0};
    };
    using Reply = BusReply;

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
    static void Seal(std::array<std::uint8_t, kMemoryBytes>& memory) { MemoryUnit::Seal(memory); }

private:
    static constexpr std::uint8_t kFirstChassis = 0x74;
    Chassis* ByDestination(std::uint8_t destination);
    void ZoneCode(int zone, std::uint8_t code);
};

}  // namespace qmtest
