#include "drivers/korbixdrv/sim/n47bamplifier.h"

#include <algorithm>
#include <cstring>

namespace qmtest {

namespace {

constexpr std::uint8_t kBusMessage = 8, kReply = 6, kAmplifier = 5;
constexpr std::uint8_t kEscape = 0x1B, kEscapedStart = 0x53, kStart = 0xA4;
constexpr std::uint8_t kZoneSub = 4, kLevelSub = 11, kGlobal = 2;
constexpr std::uint8_t kPresence = 8, kDeviceReport = 2, kRead = 0xC0, kVerify = 0xC1, kWrite = 0xE1;
constexpr std::uint8_t kRefused = 2, kMemoryError = 6, kBusy = 7;
constexpr std::uint32_t kMemoryStart = 0x20000000;
constexpr int kBlock = 128, kHeader = 10, kLine = 16;

std::vector<std::uint8_t> Unescape(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kEscape && i + 1 < bytes.size()) {
            ++i;
            out.push_back(bytes[i] == kEscapedStart ? kStart : bytes[i]);
        } else {
            out.push_back(bytes[i]);
        }
    }
    return out;
}

std::uint32_t Address(const std::vector<std::uint8_t>& p, std::size_t at) {
    std::uint32_t address = 0;
    for (int i = 3; i >= 0; --i) address = address << 8 | p[at + static_cast<std::size_t>(i)];
    return address;
}

int Tone(int value) { return std::clamp(2 * (value - 58) + 4, 4, 28); }

}  // namespace

N47BAmplifier::N47BAmplifier(int count) : chassis(static_cast<std::size_t>(std::clamp(count, 1, 4))) {
    for (Chassis& c : chassis) {
        // Each zone at full volume, its turn-on volumes in the middle, doorbell on at its own level.
        for (int z = 0; z < kZones; ++z) {
            std::uint8_t* line = c.memory.data() + kLine * z;
            line[2] = 68, line[3] = 48, line[4] = 28, line[5] = 100, line[6] = 44, line[13] = 2, line[14] = 4;
            std::memcpy(c.memory.data() + 256 + kLine * z, "Amp Zone", 8);
        }
        for (int s = 0; s < 8; ++s) c.memory[static_cast<std::size_t>(512 + kLine * s)] = static_cast<std::uint8_t>(1 << s);
        for (int s = 0; s < 8; ++s) c.memory[static_cast<std::size_t>(512 + kLine * s + 1)] = 6;
        Seal(c.memory);
    }
}

void N47BAmplifier::Seal(std::array<std::uint8_t, kMemoryBytes>& memory) {
    for (int line = 0; line < kMemoryBytes; line += kLine) {
        std::uint8_t sum = 0;
        for (int i = 0; i < kLine - 1; ++i) sum = static_cast<std::uint8_t>(sum + memory[static_cast<std::size_t>(line + i)]);
        memory[static_cast<std::size_t>(line + kLine - 1)] = static_cast<std::uint8_t>(-sum);
    }
}

N47BAmplifier::Chassis* N47BAmplifier::ByDestination(std::uint8_t destination) {
    const int k = destination - kFirstChassis;
    return k >= 0 && k < static_cast<int>(chassis.size()) ? &chassis[static_cast<std::size_t>(k)] : nullptr;
}

void N47BAmplifier::ZoneCode(int index, std::uint8_t code) {
    Zone& zone = chassis[static_cast<std::size_t>(index / kZones)].zones[static_cast<std::size_t>(index % kZones)];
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
    packets.push_back(packet);
    if (p.size() != 3) return {};
    const int zones = static_cast<int>(chassis.size()) * kZones;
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
        if (p[0] == 0) zone.volume = std::min<int>(p[2], 100);
        if (p[0] == 1) zone.bass = Tone(p[2]);
        if (p[0] == 2) zone.treble = Tone(p[2]);
    }
    if (index < 0 || !chassis[static_cast<std::size_t>(index / kZones)].answering) return {};
    return {Status(index / kZones, index % kZones)};
}

N47BAmplifier::Reply N47BAmplifier::Status(int k, int z) const {
    const Zone& zone = chassis[static_cast<std::size_t>(k)].zones[static_cast<std::size_t>(z)];
    std::uint8_t b1 = 0, b2 = 0;
    if (zone.on) {
        if (zone.source < 6) b1 = static_cast<std::uint8_t>(zone.source + 1);
        else b1 = 7, b2 = static_cast<std::uint8_t>(zone.source - 5);
    }
    b1 |= (zone.mute ? 0x10 : 0) | (zone.doNotDisturb ? 0x20 : 0);
    b2 |= (zone.loudness ? 0x08 : 0) | (zone.wholeHouse ? 0x40 : 0);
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
        report.payload.insert(report.payload.end(), status.payload.begin() + 2, status.payload.end());
    }
    report.payload.push_back(static_cast<std::uint8_t>(0xC0 | k));
    report.payload.push_back(c.senseInputs);
    report.payload.insert(report.payload.end(), c.audioDetect.begin(), c.audioDetect.end());
    return report;
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::Answer(std::uint8_t destination, Chassis& c, std::uint8_t command,
                                                        std::vector<std::uint8_t> reply) {
    std::vector<Reply> out;
    if (command == c.busyCommand)
        for (int i = 0; i < c.busy; ++i) out.push_back({kReply, {destination, kBusy}});
    if (command == c.refusedCommand) reply = {destination, kRefused};
    out.push_back({kReply, std::move(reply)});
    return out;
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::Command(const std::vector<std::uint8_t>& p) {
    if (p.size() < 2) return {};
    Chassis* c = ByDestination(p[0]);
    if (!c || !c->answering) return {};
    const std::uint8_t d = p[0], command = p[1];
    const bool unlocked = c->unlocked;
    c->unlocked = false;
    switch (command) {
        case kPresence:
            return Answer(d, *c, command, {d, 1});
        case kDeviceReport:
            return Answer(d, *c, command, {d, kDeviceReport, 0x13});
        case kUnlock:
            c->unlocked = true;
            return Answer(d, *c, command, {d, 1});
        case kRead: {
            if (p.size() != 10 || !unlocked) return Answer(d, *c, command, {d, kRefused});
            const std::uint32_t address = Address(p, 3);
            if (address < kMemoryStart || address + kBlock > kMemoryStart + kMemoryBytes) return Answer(d, *c, command, {d, kMemoryError});
            std::vector<std::uint8_t> reply{d, 0xE1, 1, p[3], p[4], p[5], p[6], 0x80, 0};
            const auto from = c->memory.begin() + (address - kMemoryStart);
            reply.insert(reply.end(), from, from + kBlock);
            ++c->reads;
            return Answer(d, *c, command, reply);
        }
        case kVerify: {
            const bool same = !c->written.empty() && std::equal(c->written.begin(), c->written.end(), c->memory.begin());
            return Answer(d, *c, command, {d, static_cast<std::uint8_t>(unlocked && same ? 4 : kMemoryError)});
        }
        default:
            return {};
    }
}

std::vector<N47BAmplifier::Reply> N47BAmplifier::LongWrite(const std::vector<std::uint8_t>& p) {
    if (p.size() < 2) return {};
    Chassis* c = ByDestination(p[0]);
    if (!c || !c->answering) return {};
    const std::uint8_t d = p[0];
    const bool unlocked = c->unlocked;
    c->unlocked = false;
    if (p[1] != kWrite || p.size() != 2 + kHeader + kMemoryBytes || !unlocked || Address(p, 5) != kMemoryStart)
        return Answer(d, *c, kWrite, {d, kRefused});
    const auto image = p.begin() + 2 + kHeader;
    for (int line = 0; line < kMemoryBytes; line += kLine) {
        std::uint8_t sum = 0;
        for (int i = 0; i < kLine; ++i) sum = static_cast<std::uint8_t>(sum + image[line + i]);
        if (sum != 0) return Answer(d, *c, kWrite, {d, kMemoryError});
    }
    std::copy(image, image + kMemoryBytes, c->memory.begin());
    c->written.assign(image, image + kMemoryBytes);
    ++c->writes;
    return Answer(d, *c, kWrite, {d, 3});
}

}  // namespace qmtest
