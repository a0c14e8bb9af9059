/*
 * Plays the device for the tests. Receive gathers bytes in m_pending, cuts whole commands from
 * them, logs each in commands and joins the replies from Answer in the same order. Answer and the
 * methods below it change the public device state and build the reply from it. An input chosen
 * during warm-up is kept in m_held instead, and only a later call of Due, once the zone is warm,
 * lets that report out.
 */
#include "drivers/parasounddrv/sim/parasound7100sim.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qmtest {
namespace {

constexpr std::uint8_t kQuery = 0xE3;
constexpr std::uint8_t kPrefix[] = {0xE0, 0x52, 0x53, 0x21};
constexpr std::uint8_t kMainVolume = 0xB4;
constexpr std::uint8_t kZone2Volume = 0xB6;

// The input keys of each zone and the value by which the device reports each input.
struct Input {
    std::uint8_t mainKey;
    // An int, so that -1 can never equal a key byte in OnKey's comparison.
    int zone2Key;  // -1: zone 2 cannot take it
    std::uint8_t report;
};
// Fourth row as an example: key 0x10 selects that input in the main zone and 0x4D in zone 2, and
// both zones report it as 0x04.
constexpr Input kInputs[] = {
    {0x0D, 0x4A, 0x01}, {0x0E, 0x4B, 0x02}, {0x0F, 0x4C, 0x03}, {0x10, 0x4D, 0x04}, {0x11, 0x4E, 0x05}, {0x12, 0x4F, 0x06},
    {0x13, -1, 0x07},   {0x14, -1, 0x08},   {0x48, -1, 0x09},   {0x49, -1, 0x0A},   {0x64, -1, 0x40},
};
constexpr std::uint8_t kListenKeys[] = {0x2A, 0xA4, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0xA0, 0xA1, 0xA2,
                                        0xA3, 0xA7, 0xA8, 0xA9, 0x25, 0x26};

// Per zone: the codes of its power, volume, mute and input replies.
struct ZoneCodes {
    std::uint8_t power, volume, mute, input;
};
// Indexed by zone number: 0 is the main zone, 1 is zone 2.
constexpr ZoneCodes kCodes[] = {{0xE5, 0xE1, 0xE2, 0xE3}, {0xF8, 0xE8, 0xE9, 0xE6}};

}  // namespace

Parasound7100Simulator::Bytes Parasound7100Simulator::Key(std::uint8_t key, int value) {
    Bytes command(std::begin(kPrefix), std::end(kPrefix));
    command.push_back(key);
    // Only a negative value is left out, so 0 is still sent: Key(0xB4, 0) has six bytes, Key(0x23)
    // five.
    if (value >= 0) command.push_back(static_cast<std::uint8_t>(value));
    return command;
}

std::string Parasound7100Simulator::Reply(std::uint8_t code, int value) {
    // The braces make a string of exactly three characters, so a value of 0 stays in it as a byte
    // and does not end the text.
    return {static_cast<char>(code), static_cast<char>(value), '\xFF'};
}

int Parasound7100Simulator::Count(const Bytes& command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

std::string Parasound7100Simulator::InputReply(int zone) const {
    return Reply(kCodes[zone].input, zones[static_cast<std::size_t>(zone)].input);
}

std::string Parasound7100Simulator::StatusReplies() const {
    std::string out;
    for (int z = 0; z < 2; ++z) {
        const Zone& zone = zones[static_cast<std::size_t>(z)];
        out += Reply(kCodes[z].power, zone.on ? 1 : 0) + Reply(kCodes[z].volume, zone.volume) +
               Reply(kCodes[z].mute, zone.muted ? 1 : 0) + InputReply(z);
    }
    // Ten replies in all, 30 bytes: four for each zone, then bass and treble. The listen mode is
    // not among them.
    return out + Reply(0xF3, bass) + Reply(0xF2, treble);
}

std::string Parasound7100Simulator::Receive(const std::string& bytes) {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending[0] == kQuery) {
            commands.push_back({kQuery});
            m_pending.erase(m_pending.begin());
            out += Answer(commands.back());
            continue;
        }
        // A command starts with the prefix; anything else is line noise.
        const std::size_t have = std::min(m_pending.size(), std::size(kPrefix));
        // Compares only the bytes that have arrived, so a lone E0 52 counts as the start of a
        // command and is kept. On a mismatch one byte is dropped and the loop tries again: 10 E0
        // 52 53 21 2A loses the 10 and then matches.
        if (!std::equal(m_pending.begin(), m_pending.begin() + static_cast<long>(have), std::begin(kPrefix))) {
            m_pending.erase(m_pending.begin());
            continue;
        }
        if (m_pending.size() < 5) break;
        // The two volume keys carry a value byte. Cutting it together with its key keeps a value
        // of E3 from being read as a query.
        const std::size_t length = m_pending[4] == kMainVolume || m_pending[4] == kZone2Volume ? 6 : 5;
        if (m_pending.size() < length) break;
        commands.emplace_back(m_pending.begin(), m_pending.begin() + static_cast<long>(length));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(length));
        // Answer gets a reference into commands, so nothing it calls may add to that vector.
        out += Answer(commands.back());
    }
    return out;
}

// The exchange empties the slot as it reads it, so a held report goes out once.
std::string Parasound7100Simulator::Due() {
    std::string out;
    for (int z = 0; z < 2; ++z)
        if (!m_held[static_cast<std::size_t>(z)].empty() && !Warming(z)) out += std::exchange(m_held[static_cast<std::size_t>(z)], {});
    return out;
}

bool Parasound7100Simulator::Warming(int zone) const {
    return std::chrono::steady_clock::now() < m_warmUntil[static_cast<std::size_t>(zone)];
}

std::string Parasound7100Simulator::Answer(const Bytes& command) {
    // The length tells the kind of command: 1 byte is the query, 6 a volume, 5 a key.
    if (command.size() == 1) return StatusReplies();
    const std::uint8_t key = command[4];
    if (command.size() == 6) {
        const int zone = key == kMainVolume ? 0 : 1;
        zones[static_cast<std::size_t>(zone)].volume = command[5];
        return Reply(kCodes[zone].volume, command[5]);
    }
    return OnKey(key);
}

std::string Parasound7100Simulator::PowerOn(int zone) {
    Zone& state = zones[static_cast<std::size_t>(zone)];
    // Returns before the time is set, so a second on key does not restart the warm-up.
    if (state.on) return Reply(kCodes[zone].power, 1);
    state.on = true;
    m_warmUntil[static_cast<std::size_t>(zone)] = std::chrono::steady_clock::now() + warmUp;
    return Reply(kCodes[zone].power, 1);
}

std::string Parasound7100Simulator::Select(int zone, std::uint8_t input) {
    std::string out;
    if (!zones[static_cast<std::size_t>(zone)].on) out = PowerOn(zone);
    zones[static_cast<std::size_t>(zone)].input = input;
    if (Warming(zone)) {
        // Assigned, not appended: of several inputs chosen during warm-up, only the last is
        // reported.
        m_held[static_cast<std::size_t>(zone)] = InputReply(zone);
        return out;
    }
    return out + InputReply(zone);
}

std::string Parasound7100Simulator::OnKey(std::uint8_t key) {
    for (const Input& input : kInputs) {
        if (key == input.mainKey) return Select(0, input.report);
        if (key == input.zone2Key) return Select(1, input.report);
    }
    if (std::find(std::begin(kListenKeys), std::end(kListenKeys), key) != std::end(kListenKeys)) {
        listenKey = key;
        return Reply(0xE4, key);
    }
    // At either end a further step leaves the tone where it is but is still answered.
    const auto step = [](int& tone, int by) { return tone = std::clamp(tone + by, 0, 24); };
    switch (key) {
        // The stored input is reported at once, without the hold that Select applies: an off zone
        // on input 0x01 answers E5 01 FF E3 01 FF.
        case 0x23: return PowerOn(0) + InputReply(0);
        case 0x05: return PowerOn(1) + InputReply(1);
        case 0x22:
        case 0x04: {
            const int zone = key == 0x22 ? 0 : 1;
            // Input, volume and mute survive, which is why a waking zone can report the input it
            // had.
            zones[static_cast<std::size_t>(zone)].on = false;
            return Reply(kCodes[zone].power, 0);
        }
        case 0x20: case 0x21: zones[0].muted = key == 0x20; return Reply(0xE2, zones[0].muted);
        case 0x9E: case 0x9F: zones[1].muted = key == 0x9E; return Reply(0xE9, zones[1].muted);
        case 0x44: return Reply(0xF3, step(bass, 1));
        case 0x45: return Reply(0xF3, step(bass, -1));
        case 0x46: return Reply(0xF2, step(treble, 1));
        case 0x47: return Reply(0xF2, step(treble, -1));
        // An unknown key gets no reply, though Receive has already logged it.
        default: return {};
    }
}

}  // namespace qmtest
