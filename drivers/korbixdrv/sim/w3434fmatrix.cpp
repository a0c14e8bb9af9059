#include "drivers/korbixdrv/sim/w3434fmatrix.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::uint8_t kBusMessage = 8, kDeviceCode = 0x0D, kUnitSource = 0x20;
constexpr std::uint8_t kEscape = 0x1B, kEscapedStart = 0x53, kStart = 0xA4;
constexpr std::uint8_t kCommandSub = 11, kQuerySub = 2, kFirstCommand = 16;
constexpr int kAudioTag = 1, kFirstZoneTag = 2;
enum : std::uint8_t { kVolume = 16, kBass, kTreble, kSource, kLoudness, kPower, kDoNotDisturb, kMute = 24, kGroupMusic = 30 };

std::vector<std::uint8_t> Unescape(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kEscape && i + 1 < bytes.size()) out.push_back(bytes[++i] == kEscapedStart ? kStart : bytes[i]);
        else out.push_back(bytes[i]);
    }
    return out;
}

int Signed(std::uint8_t step) { return step > 127 ? step - 256 : step; }

}  // namespace

W3434FMatrix::W3434FMatrix(int count) : units(static_cast<std::size_t>(std::clamp(count, 0, 16))) {
    for (Unit& unit : units) {
        // Every output feeds the zone of its number, in use, at the matrix's own levels.
        for (int line = 0; line < kZones; ++line) {
            std::uint8_t* l = unit.memory.data() + 16 * line;
            const std::uint8_t fresh[] = {static_cast<std::uint8_t>(line + 1), 0x64, 0x01, 0x64, 0x4B, 0x4B, 0x03, 0x7F,
                                          0x7F, 0x05, 0x08, 0x00, 0x00, 0x00, 0x81};
            std::copy(std::begin(fresh), std::end(fresh), l);
            unit.memory[static_cast<std::size_t>(512 + 16 * line)] = static_cast<std::uint8_t>(line + 1);
            unit.memory[static_cast<std::size_t>(512 + 16 * line + 2)] = 1;
        }
        MemoryUnit::Seal(unit.memory);
    }
}

bool W3434FMatrix::Takes(std::uint8_t subAddress, const std::vector<std::uint8_t>& payload) {
    return subAddress == kQuerySub || (subAddress == kCommandSub && !payload.empty() && payload[0] >= kFirstCommand);
}

W3434FMatrix::Zone* W3434FMatrix::ZoneAt(int number, int* unit) {
    const int index = number - 1;
    if (index < 0 || index >= static_cast<int>(units.size()) * kZones) return nullptr;
    *unit = index / kZones;
    return &units[static_cast<std::size_t>(*unit)].zones[static_cast<std::size_t>(index % kZones)];
}

W3434FMatrix::Reply W3434FMatrix::Counted(int u) {
    Unit& unit = units[static_cast<std::size_t>(u)];
    ++unit.counters[0];
    Reply block{kBusMessage, {0, static_cast<std::uint8_t>(kUnitSource + u)}};
    block.payload.insert(block.payload.end(), unit.counters.begin(), unit.counters.end());
    return block;
}

W3434FMatrix::Reply W3434FMatrix::Changed(int u) {
    Unit& unit = units[static_cast<std::size_t>(u)];
    for (std::size_t tag = 1; tag < kCounters; ++tag) ++unit.counters[tag];
    return Counted(u);
}

W3434FMatrix::Reply W3434FMatrix::Report(int u, int subTag) const {
    const Unit& unit = units[static_cast<std::size_t>(u)];
    Reply report{kBusMessage, {static_cast<std::uint8_t>(kUnitSource + u), static_cast<std::uint8_t>(subTag),
                               unit.counters[static_cast<std::size_t>(subTag)]}};
    if (subTag == kAudioTag) {
        report.payload.insert(report.payload.end(), unit.audio.begin(), unit.audio.end());
        return report;
    }
    const int z = subTag - kFirstZoneTag;
    const Zone& zone = unit.zones[static_cast<std::size_t>(z)];
    const auto flags = static_cast<std::uint8_t>((zone.on ? 0x80 : 0) | (zone.mute ? 0x10 : 0) | (zone.doNotDisturb ? 0x08 : 0) |
                                                 (zone.wholeHouse ? 0x04 : 0) | (zone.loudness ? 0x02 : 0));
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(u * kZones + z + 1), static_cast<std::uint8_t>(zone.volume),
                                  static_cast<std::uint8_t>(zone.scale), 0, 0, static_cast<std::uint8_t>(zone.bass),
                                  static_cast<std::uint8_t>(zone.treble), static_cast<std::uint8_t>(zone.on ? zone.source : 0), 0, flags, 0};
    report.payload.insert(report.payload.end(), std::begin(bytes), std::end(bytes));
    return report;
}

std::vector<W3434FMatrix::Reply> W3434FMatrix::Token(std::uint8_t subAddress, const std::vector<std::uint8_t>& payload) {
    const std::vector<std::uint8_t> p = subAddress == kQuerySub ? Unescape(payload) : payload;
    std::vector<std::uint8_t> packet{subAddress};
    packet.insert(packet.end(), p.begin(), p.end());
    packets.push_back(packet);
    if (subAddress == kQuerySub) {
        const int u = p.size() == 2 ? p[0] - kUnitSource : -1, tag = p.size() == 2 ? p[1] : -1;
        if (u < 0 || u >= static_cast<int>(units.size()) || tag < kAudioTag || tag >= kCounters || !units[static_cast<std::size_t>(u)].answering)
            return {};
        return {Report(u, tag)};
    }
    if (p.size() != 3) return {};
    const std::uint8_t command = p[0], target = p[1], value = p[2];
    std::vector<int> changed;  // zone numbers
    const auto each = [&](const auto& change) {
        for (std::size_t u = 0; u < units.size(); ++u)
            for (int z = 0; z < kZones; ++z) {
                Zone& zone = units[u].zones[static_cast<std::size_t>(z)];
                if (change(zone)) changed.push_back(static_cast<int>(u) * kZones + z + 1);
            }
    };
    int u = 0;
    Zone* zone = ZoneAt(target, &u);
    if (command == kPower && target == 0) {
        each([&](Zone& z) { return z.on = false, true; });
    } else if (command == kGroupMusic && target == 0) {
        each([&](Zone& z) {
            if (z.doNotDisturb) return false;
            z.on = value != 0;
            if (value) z.source = value;
            return true;
        });
    } else if (zone) {
        switch (command) {
            case kVolume: zone->volume = std::min<int>(value, 100); break;
            case kBass: zone->bass = std::clamp(Signed(value), -12, 12); break;
            case kTreble: zone->treble = std::clamp(Signed(value), -12, 12); break;
            case kSource: zone->source = value, zone->on = true; break;
            case kLoudness: zone->loudness = value != 0; break;
            case kPower: zone->on = value != 0; break;
            case kDoNotDisturb: zone->doNotDisturb = value != 0; break;
            case kMute: zone->mute = value != 0; break;
            default: return {};
        }
        changed.push_back(target);
    }
    std::vector<Reply> out;
    for (std::size_t k = 0; k < units.size(); ++k) {
        bool counted = false;
        for (int number : changed)
            if ((number - 1) / kZones == static_cast<int>(k) && units[k].answering) {
                ++units[k].counters[static_cast<std::size_t>(kFirstZoneTag + (number - 1) % kZones)];
                counted = true;
            }
        if (counted) out.push_back(Counted(static_cast<int>(k)));
    }
    return out;
}

std::vector<W3434FMatrix::Reply> W3434FMatrix::Command(const std::vector<std::uint8_t>& p) {
    if (p.empty() || !IsUnit(p[0]) || p[0] - kFirstUnit >= static_cast<int>(units.size())) return {};
    return units[static_cast<std::size_t>(p[0] - kFirstUnit)].Command(p, kDeviceCode);
}

std::vector<W3434FMatrix::Reply> W3434FMatrix::LongWrite(const std::vector<std::uint8_t>& p) {
    if (p.empty() || !IsUnit(p[0]) || p[0] - kFirstUnit >= static_cast<int>(units.size())) return {};
    return units[static_cast<std::size_t>(p[0] - kFirstUnit)].LongWrite(p);
}

}  // namespace qmtest
