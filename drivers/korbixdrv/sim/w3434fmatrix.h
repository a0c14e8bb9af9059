#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "drivers/korbixdrv/sim/memoryunit.h"

namespace qmtest {

// W3434F matrix units behind the bus converter, sixteen zones to a unit (unit u holds zones
// 16u + 1 to 16u + 16; a single chassis matrix uses the first eight).
//   commands        tokens to 255, sub-address 11: [command, target, value], not escaped: 16
//                   volume, 17/18 bass/treble step (-12 to 12), 19 source (target the zone number,
//                   value source + 1), 20 loudness, 21 power (target 0: every zone), 22 do not
//                   disturb, 24 mute, 28 doorbell, 30 whole-house music or group (target 0: every
//                   zone not in do-not-disturb takes the source, or goes off for 0), 31 scene
//   counters        a command that changes a zone counts up the zone's sub-tag (2 + zone within
//                   the unit) and byte 0 of its unit, which then sends its counter block as a bus
//                   message [0, 0x20 + unit, 18 counters]
//   queries         tokens to 255, sub-address 2: [0x20 + unit, sub-tag] (escaped), answered from
//                   source 0x20 + unit: sub-tag 1 audio detection [0x20 + u, 1, counter, 16 inputs];
//                   a zone's sub-tag its report [0x20 + u, tag, counter, zone, volume, scale, 0, 0,
//                   bass, treble, source, 0, flags, 0] (flags 0x80 power, 0x10 mute, 0x08 do not
//                   disturb, 0x04 whole-house, 0x02 loudness)
//   memory          each unit's (memoryunit.h), destinations 0x53 + unit, device code 0x0D.
class W3434FMatrix {
public:
    static constexpr int kZones = 16;
    static constexpr int kCounters = 18;
    static constexpr std::uint8_t kFirstUnit = 0x53;
    struct Zone {
        bool on = false;
        int source = 0;  // 1-based, 0 none
        int volume = 30;
        int scale = 100;
        int bass = 0, treble = 0;
        bool mute = false, loudness = false, doNotDisturb = false, wholeHouse = false;
    };
    struct Unit : MemoryUnit {
        std::array<Zone, kZones> zones{};
        std::array<std::uint8_t, kCounters> counters{};
        std::array<std::uint8_t, 16> audio{};
    };
    using Reply = BusReply;

    explicit W3434FMatrix(int units = 1);
    std::vector<Unit> units;
    // Every command and query taken: [sub-address, payload...] (queries unescaped).
    std::vector<std::vector<std::uint8_t>> packets;

    // Whether a token to 255 is the matrix's.
    static bool Takes(std::uint8_t subAddress, const std::vector<std::uint8_t>& payload);
    static bool IsUnit(std::uint8_t destination) { return destination >= kFirstUnit && destination < kFirstUnit + 16; }
    std::vector<Reply> Token(std::uint8_t subAddress, const std::vector<std::uint8_t>& payload);
    std::vector<Reply> Command(const std::vector<std::uint8_t>& payload);
    std::vector<Reply> LongWrite(const std::vector<std::uint8_t>& payload);
    // A unit's counter block after every one of its sub-tags counted up.
    Reply Changed(int unit);
    Reply Report(int unit, int subTag) const;

private:
    Zone* ZoneAt(int number, int* unit);
    // The unit's counter block after byte 0 counted up.
    Reply Counted(int unit);
};

}  // namespace qmtest
