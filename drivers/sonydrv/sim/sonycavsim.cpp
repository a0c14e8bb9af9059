/*
 * Receive searches the incoming bytes for frames, drops those that fail their checksum and stores
 * the data part of the others in commands. Answer applies a command to the zone it names and
 * returns that zone's status frame, built from the same state. With answering off, commands are
 * still recorded but not applied. Zones count from 1 on the wire and from 0 in the array.
 */
#include "drivers/sonydrv/sim/sonycavsim.h"

#include <algorithm>

namespace qmtest {

namespace {
constexpr std::uint8_t kStart = 0x93;
}

std::string SonyCAVSimulator::Frame(const std::vector<std::uint8_t>& data) {
    // The length counts 55, 00 and the data, and the final byte makes everything after the 93 add
    // up to 0 modulo 256.
    std::string frame = {static_cast<char>(kStart), static_cast<char>(data.size() + 2), '\x55', '\x00'};
    frame.append(data.begin(), data.end());
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(frame[i]));
    frame.push_back(static_cast<char>(-sum));
    return frame;
}

std::string SonyCAVSimulator::StatusFrame(int z) const {
    const Zone& zone = zones[static_cast<std::size_t>(z - 1)];
    // Volume travels as a sign bit and a magnitude, not as two's complement: -40 becomes 80 | 28 =
    // A8. The magnitude must stay within 127 to fit.
    const std::uint8_t volume = static_cast<std::uint8_t>(zone.volume < 0 ? 0x80 | -zone.volume : zone.volume);
    std::vector<std::uint8_t> data = {0x93, static_cast<std::uint8_t>(z), static_cast<std::uint8_t>(zone.input), volume,
                                      zone.preset ? std::uint8_t{1} : std::uint8_t{0}, 0x00,
                                      static_cast<std::uint8_t>(zone.preset), 0x00, 0x00};
    if (!shortStatus) {
        const std::uint8_t mute = zone.muted ? 0x40 : 0x00;
        // Zone 1 shows its mute bit in the first of the two extra bytes, the other zones in the
        // second, which has bit 08 set for all zones.
        data.push_back(z == 1 ? mute : 0x00);
        data.push_back(static_cast<std::uint8_t>((z == 1 ? 0x00 : mute) | 0x08));
    }
    return Frame(data);
}

std::string SonyCAVSimulator::TextFrame(int source, int item, const std::string& text) {
    // Sized once: GCC 12 misreports the bounds of a growing insert here in optimised builds.
    std::vector<std::uint8_t> data(4 + text.size() + 1);
    data[0] = 0x95;
    data[1] = static_cast<std::uint8_t>(source);
    // The item number goes high byte first, so item 300 is sent as 01 2C.
    data[2] = static_cast<std::uint8_t>(item >> 8);
    data[3] = static_cast<std::uint8_t>(item);
    std::copy(text.begin(), text.end(), data.begin() + 4);
    data.back() = 0x03;
    return Frame(data);
}

int SonyCAVSimulator::Count(const std::vector<std::uint8_t>& data) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), data));
}

std::string SonyCAVSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (true) {
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 2) break;
        const std::size_t length = static_cast<std::uint8_t>(m_pending[1]) + 3u;
        if (m_pending.size() < length) break;
        const std::string frame = m_pending.substr(0, length);
        m_pending.erase(0, length);
        std::uint8_t sum = 0;
        for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(frame[i]));
        // Six bytes are the least that hold one data byte, so Answer can read data[0] without a
        // check. A rejected frame has already been removed whole, and the search goes on behind
        // it.
        if (sum != 0 || length < 6) continue;
        std::vector<std::uint8_t> data(frame.begin() + 4, frame.end() - 1);
        commands.push_back(data);
        if (answering) out += Answer(data);
    }
    return out;
}

std::string SonyCAVSimulator::Answer(const std::vector<std::uint8_t>& data) {
    const int z = data.size() >= 2 ? data[1] : 0;
    if (z < 1 || z > kZones) return {};
    Zone& zone = zones[static_cast<std::size_t>(z - 1)];
    if (data[0] == 0x57 && data.size() >= 5) zone.preset = data[4];
    if (data[0] == 0x55 && data.size() >= 4) {
        const std::uint8_t code = data[3];
        // Turns on a zone that is off and leaves a running one on its input. The lower limit of 1
        // matters because input 0 would mean off.
        if (code == 0x82 && zone.input == 0) zone.input = std::max(1, static_cast<int>(data[2]));
        if (code == 0x83) zone.input = 0;
        // Codes A0 to A7 choose inputs 1 to 8, so A3 gives input 4.
        if (code >= 0xA0 && code <= 0xA7) zone.input = code - 0xA0 + 1;
        if (code == 0x85 || code == 0x8C) ++zone.volume;
        if (code == 0x86 || code == 0x8D) --zone.volume;
        if (code == 0x87 || code == 0x8E) zone.muted = !zone.muted;
        // Each zone has its own trigger code, 90 for zone 1 up to 96 for zone 7; the code of
        // another zone does nothing.
        if (code == 0x8F + z) zone.trigger = !zone.trigger;
    }
    return StatusFrame(z);
}

}  // namespace qmtest
