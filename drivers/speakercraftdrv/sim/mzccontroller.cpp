#include "drivers/speakercraftdrv/sim/mzccontroller.h"

#include <algorithm>

namespace qmtest {
namespace {

std::uint8_t Sum(const std::string& bytes) {
    unsigned sum = 0;
    for (const char c : bytes) sum += static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>(sum);
}

void PutLong(std::string& to, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) to += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

MZCController::MZCController() {
    for (int i = 0; i < 12; ++i) peripherals[0].items.push_back("Album " + std::to_string(i + 1));
}

std::string MZCController::Frame(const Bytes& typeAndData) {
    std::string frame;
    frame += '\x55';
    frame += static_cast<char>(typeAndData.size() + 2);
    for (const std::uint8_t byte : typeAndData) frame += static_cast<char>(byte);
    frame += static_cast<char>(0x100 - Sum(frame));
    return frame;
}

std::string MZCController::LongFrame(std::uint8_t type, std::uint8_t address, const Bytes& rest) {
    // 0x55, length low, type, address, a byte, length high, the rest, checksum.
    const std::size_t length = 6 + rest.size();
    std::string frame;
    frame += '\x55';
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(type);
    frame += static_cast<char>(address);
    frame += '\0';
    frame += static_cast<char>(length >> 8 & 0xFF);
    for (const std::uint8_t byte : rest) frame += static_cast<char>(byte);
    frame += static_cast<char>(0x100 - Sum(frame));
    return frame;
}

int MZCController::PercentOf(int attenuation) {
    const int steps = attenuation >= 44 ? (80 - attenuation) / 2 : 62 - attenuation;
    return (steps * 100 + 31) / 62;
}

std::string MZCController::ZoneStatus(int zone) const {
    const Zone& z = zones.at(static_cast<std::size_t>(zone));
    const auto flags = static_cast<std::uint8_t>((z.on ? 2 : 0) | (z.mute ? 1 : 0));
    return Frame({0x20, static_cast<std::uint8_t>(zone), 0, flags, static_cast<std::uint8_t>(z.source),
                  static_cast<std::uint8_t>(PercentOf(z.attenuation)), static_cast<std::uint8_t>(z.bass * 2),
                  static_cast<std::uint8_t>(z.treble * 2), static_cast<std::uint8_t>(z.attenuation)});
}

std::string MZCController::TunerStatus(int tuner, int value) const {
    return Frame({0x29, static_cast<std::uint8_t>(tuner), 0, static_cast<std::uint8_t>(value % 100),
                  static_cast<std::uint8_t>(value / 100), 0});
}

std::string MZCController::PresetList(int zone, int tuner) const {
    Bytes data{0x95, 0x75, 0, 0, static_cast<std::uint8_t>(zone), static_cast<std::uint8_t>(tuner), 0, 0, 0,
               static_cast<std::uint8_t>(presets.size())};
    for (const Preset& preset : presets) {
        data.push_back(static_cast<std::uint8_t>(preset.id & 0xFF));
        data.push_back(static_cast<std::uint8_t>(preset.id >> 8));
    }
    for (const Preset& preset : presets) {
        data.insert(data.end(), preset.name.begin(), preset.name.end());
        data.push_back(0);
    }
    return Frame(data);
}

// Byte 6 flags (0: menu), 7 list tag, 8 cursor, 10-13 list id, 18-41 the window, 42 the title,
// then six lines.
std::string MZCController::Menu(int address) const {
    const Peripheral& p = peripherals.at(static_cast<std::size_t>(address));
    std::string body;
    body += '\0';                                       // 6 flags
    body += static_cast<char>(p.listTag);               // 7 list tag
    body += static_cast<char>(p.cursor);                // 8
    body += '\0';                                       // 9
    PutLong(body, 0x100);                               // 10-13 list id
    PutLong(body, 0);                                   // 14-17
    for (int i = 0; i < 6; ++i) PutLong(body, i == 0 ? static_cast<std::uint32_t>(p.top) : 0);
    body += p.title;
    body += '\0';
    for (int i = 0; i < 6; ++i) {
        const std::size_t at = static_cast<std::size_t>(p.top + i);
        body += at < p.items.size() ? p.items[at] : "";
        body += '\0';
    }
    return LongFrame(0x94, static_cast<std::uint8_t>(address + 0x30), Bytes(body.begin(), body.end()));
}

std::string MZCController::Receive(const std::string& bytes) {
    std::string answer;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (m_pending.empty() && byte != 0x55) continue;
        m_pending.push_back(byte);
        if (m_pending.size() < 2 || m_pending.size() < static_cast<std::size_t>(m_pending[1]) + 1) continue;
        unsigned sum = 0;
        for (const std::uint8_t b : m_pending) sum += b;
        if (sum & 0xFF) badChecksums.push_back(static_cast<int>(frames.size()));
        frames.push_back(m_pending);
        if (answering) answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

std::string MZCController::Answer(const Bytes& f) {
    std::string answer;
    const std::uint8_t type = f[2];
    const auto at = [&](std::size_t i) -> int { return i < f.size() ? f[i] : 0; };
    const auto zoneAt = [&](std::size_t i) -> Zone* {
        return at(i) < static_cast<int>(zones.size()) ? &zones[static_cast<std::size_t>(at(i))] : nullptr;
    };
    std::string report;
    if (type == 0xA3) {
        if (Zone* z = zoneAt(3)) {
            z->on = 1;
            z->source = at(4);
            report = ZoneStatus(at(3));
        }
    } else if (type == 0xA0 || type == 0xA1) {
        if (Zone* z = zoneAt(3)) {
            z->on = type == 0xA0;
            report = ZoneStatus(at(3));
        }
    } else if (type == 0x57) {
        if (Zone* z = zoneAt(7)) {
            if (at(5) == 5) z->attenuation = at(6);
            else z->mute = at(5) == 4;
            report = ZoneStatus(at(7));
        }
    } else if (type == 0xA4) {
        if (Zone* z = zoneAt(3)) {
            (at(4) == 0 ? z->bass : z->treble) = static_cast<std::int8_t>(at(5));
            report = ZoneStatus(at(3));
        }
    } else if (type == 0x75) {
        report = PresetList(at(3), at(4));
    } else if (type == 0x90) {
        const int address = at(3) - 0x30;
        if (address >= 0 && address < 16) {
            Peripheral& p = peripherals[static_cast<std::size_t>(address)];
            p.commands.emplace_back(at(7), at(8));
            const int last = std::max(0, static_cast<int>(p.items.size()) - 1);
            if (at(7) == 13) p.top = std::max(0, p.top - at(8));
            if (at(7) == 14) p.top = std::min(last, p.top + at(8));
            report = Menu(address);
        }
    }
    if (rsa) {
        // The list stands for the acknowledgement of its request; peripherals answer for
        // themselves.
        if (type != 0x75 && type != 0x90) answer += Frame({0x95, type});
    }
    answer += report;
    if (!rsa) answer += '\x11';
    return answer;
}

}  // namespace qmtest
