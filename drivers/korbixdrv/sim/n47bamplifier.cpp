/*
 * Simulates an amplifier of one to four chassis, each with its own zones and configuration memory.
 * Token unescapes and logs a packet, changes the zone state and returns the Status record of the
 * zone addressed, while Report joins those records for a whole chassis. Command and LongWrite pick
 * a chassis by destination and leave the work to its MemoryUnit, so each chassis has its own
 * unlock. The zone state and the memory image are separate: writing the memory doesn't change what
 * Status reports.
 */
#include "drivers/korbixdrv/sim/n47bamplifier.h"

#include <algorithm>
#include <cstring>

namespace qmtest {

namespace {

constexpr std::uint8_t kBusMessage = 8, kAmplifier = 5, kDeviceCode = 0x13;
constexpr std::uint8_t kEscape = 0x1B, kEscapedStart = 0x53, kStart = 0xA4;
constexpr std::uint8_t kZoneSub = 4, kLevelSub = 11, kGlobal = 2;
constexpr int kLine = 16;

std::vector<std::uint8_t> Unescape(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // An escape drops out and the byte after it is taken literally, except that 53 stands for
        // A4: 1B 53 1B 1B becomes A4 1B. An escape at the very end has nothing to act on and is
        // kept.
        if (bytes[i] == kEscape && i + 1 < bytes.size()) {
            ++i;
            out.push_back(bytes[i] == kEscapedStart ? kStart : bytes[i]);
        } else {
            out.push_back(bytes[i]);
        }
    }
    return out;
}

// Maps level values 58 to 70 onto 4 to 28 in steps of two: 58 gives 4, 64 gives 16, 70 gives 28.
// Values outside are held at the ends.
int Tone(int value) { return std::clamp(2 * (value - 58) + 4, 4, 28); }

}  // namespace

N47BAmplifier::N47BAmplifier(int count) : chassis(static_cast<std::size_t>(std::clamp(count, 1, 4))) {
    for (Chassis& c : chassis) {
        // Each zone at full volume, its turn-on volumes in the middle, doorbell on at its own level.
        for (int z = 0; z < kZones; ++z) {
            std::uint8_t* line = c.memory.data() + kLine * z;
            line[2] = 68, line[3] = 48, line[4] = 28, line[5] = 100, line[6] = 44, line[13] = 2, line[14] = 4;
            // Copies the eight letters without a terminating zero; the rest of the line stays
            // zero.
            std::memcpy(c.memory.data() + 256 + kLine * z, "Amp Zone", 8);
        }
        // Each of the eight lines gets a mask with one bit set, from 1 for the first to 128 for
        // the last.
        for (int s = 0; s < 8; ++s) c.memory[static_cast<std::size_t>(512 + kLine * s)] = static_cast<std::uint8_t>(1 << s);
        for (int s = 0; s < 8; ++s) c.memory[static_cast<std::size_t>(512 + kLine * s + 1)] = 6;
        // Has to follow the assignments above, since it sums the bytes they set. Without it, an
        // image read out and written back unchanged would fail the line check in LongWrite.
        Seal(c.memory);
    }
}

// Destination 0x75 is the second chassis. The result is null when there is no such chassis, and
// the callers then send no reply.
N47BAmplifier::Chassis* N47BAmplifier::ByDestination(std::uint8_t destination) {
    const int k = destination - kFirstChassis;
    return k >= 0 && k < static_cast<int>(chassis.size()) ? &chassis[static_cast<std::size_t>(k)] : nullptr;
}

void N47BAmplifier::ZoneCode(int index, std::uint8_t code) {
    // Zones are numbered across the chassis, from 0: index 7 is the second zone of the second
    // chassis.
    Zone& zone = chassis[static_cast<std::size_t>(index / kZones)].zones[static_cast<std::size_t>(index % kZones)];
    // Choosing a source also switches the zone on: code 51 selects source 3. These codes match no
    // case in the switch below.
    if (code >= 48 && code < 56) {
        zone.source = code - 48;
        zone.on = true;
    }
    switch (code) {
        case 16: zone.on = false; break;
        case 17: zone.on = true; break;
        case 19: zone.mute = false; break;
        case 20: zone.mute = true; break;
        case 22: case 23: zone.loudness = code == 23; break;
        case 13: case 14: zone.wholeHouse = code == 14; break;
        case 10: case 11: zone.doNotDisturb = code == 11; break;
        default: break;
    }
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::Token(std::uint8_t subAddress, const std::vector<std::uint8_t>& escaped) {
    const std::vector<std::uint8_t> p = Unescape(escaped);
    std::vector<std::uint8_t> packet{subAddress};
    packet.insert(packet.end(), p.begin(), p.end());
    // Logged before any check, so packets of the wrong length or for unknown zones appear here
    // too.
    packets.push_back(packet);
    if (p.size() != 3) return {};
    const int zones = static_cast<int>(chassis.size()) * kZones;
    // Must be tested before the zone branch, because a first byte of 2 also addresses the second
    // zone. Only code 0 makes it global: [2, 4, 17] switches on that one zone.
    if (subAddress == kZoneSub && p[1] == kZoneSub && p[0] == kGlobal && p[2] == 0) {
        for (Chassis& c : chassis)
            for (Zone& zone : c.zones) zone.on = false;
        return {};
    }
    int index = -1;
    if (subAddress == kZoneSub && p[1] == kZoneSub && p[0] >= 1 && p[0] <= zones) {
        index = p[0] - 1;
        ZoneCode(index, p[2]);
    } else if (subAddress == kLevelSub && p[1] >= 1 && p[1] <= zones) {
        index = p[1] - 1;
        Zone& zone = chassis[static_cast<std::size_t>(index / kZones)].zones[static_cast<std::size_t>(index % kZones)];
        // An unknown kind changes nothing, but the zone still answers with its status.
        if (p[0] == 0) zone.volume = std::min<int>(p[2], 100);
        if (p[0] == 1) zone.bass = Tone(p[2]);
        if (p[0] == 2) zone.treble = Tone(p[2]);
    }
    // A chassis that isn't answering has already taken the change; only its status is held back.
    if (index < 0 || !chassis[static_cast<std::size_t>(index / kZones)].answering) return {};
    return {Status(index / kZones, index % kZones)};
}

N47BAmplifier::Reply N47BAmplifier::Status(int k, int z) const {
    const Zone& zone = chassis[static_cast<std::size_t>(k)].zones[static_cast<std::size_t>(z)];
    std::uint8_t b1 = 0, b2 = 0;
    // A zone that is off reports source 0, though it keeps its selection. When on, source 5 gives
    // b1 = 6, source 6 gives b1 = 7 with b2 = 1, and source 7 gives b1 = 7 with b2 = 2. The flags
    // added below use higher bits, so they don't disturb the source.
    if (zone.on) {
        if (zone.source < 6) b1 = static_cast<std::uint8_t>(zone.source + 1);
        else b1 = 7, b2 = static_cast<std::uint8_t>(zone.source - 5);
    }
    b1 |= (zone.mute ? 0x10 : 0) | (zone.doNotDisturb ? 0x20 : 0);
    b2 |= (zone.loudness ? 0x08 : 0) | (zone.wholeHouse ? 0x40 : 0);
    // Full volume gives 0, volume 50 gives 24 and silence 48; the division rounds down.
    const auto attenuation = static_cast<std::uint8_t>((100 - zone.volume) * 48 / 100);
    return {kBusMessage,
            {kAmplifier, static_cast<std::uint8_t>(k + 1), static_cast<std::uint8_t>(0x80 + k * kZones + z + 1), b1, b2, attenuation,
             static_cast<std::uint8_t>(zone.treble), static_cast<std::uint8_t>(zone.bass)}};
}

N47BAmplifier::Reply N47BAmplifier::Report(int k) const {
    const Chassis& c = chassis[static_cast<std::size_t>(k)];
    Reply report{kBusMessage, {kAmplifier, static_cast<std::uint8_t>(k + 1)}};
    for (int z = 0; z < kZones; ++z) {
        const Reply status = Status(k, z);
        // Skips the first two bytes of each status, since the report already starts with them
        // once. Six zones of six bytes follow, then seven bytes of sense and audio-detect records,
        // 45 in all.
        report.payload.insert(report.payload.end(), status.payload.begin() + 2, status.payload.end());
    }
    report.payload.push_back(static_cast<std::uint8_t>(0xC0 | k));
    report.payload.push_back(c.senseInputs);
    report.payload.insert(report.payload.end(), c.audioDetect.begin(), c.audioDetect.end());
    return report;
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::Command(const std::vector<std::uint8_t>& p) {
    Chassis* c = p.empty() ? nullptr : ByDestination(p[0]);
    return c ? c->Command(p, kDeviceCode) : std::vector<Reply>{};
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::LongWrite(const std::vector<std::uint8_t>& p) {
    Chassis* c = p.empty() ? nullptr : ByDestination(p[0]);
    return c ? c->LongWrite(p) : std::vector<Reply>{};
}

}  // namespace qmtest
