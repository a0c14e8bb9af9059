/*
 * Plays the receiver for tests: it cuts command packets out of the incoming bytes, changes its
 * state and returns the packets a receiver would answer with. Receive collects bytes until a
 * packet is whole, records its body and passes it to Answer, which picks a handler by the body's
 * length and first bytes. The handlers update the zones, tone and tuner fields, and the packet
 * builders read those same fields, so an answer shows the state after the command. A tuning-mode
 * line temporarily replaces the first text line until an input, band or frequency command clears
 * it.
 */
#include "drivers/lexicondrv/sim/lexiconsimulator.h"

#include <algorithm>
#include <cstdio>

namespace qmtest {
namespace {

// The receiver's inputs: the X byte selecting each in the main zone and in zone 2, and the codes
// its status packet names them by.
struct Input {
    const char* name;
    std::uint8_t mainX, zone2X, mainCode, zone2Code;
};

// A row's index is the value of Zone::input, so the order matters: 6 is "CD" and kTuner must stay
// the index of "TUNER". The codes are separate for each zone; 0x06 means "HD" in the main zone but
// "DVR" in zone 2.
constexpr Input kInputs[] = {
    {"HD", 0x20, 0x60, 0x06, 0x01},    {"DVD", 0x21, 0x61, 0x07, 0x02},   {"GAME", 0x34, 0x37, 0x0B, 0x0E},
    {"SAT", 0x24, 0x64, 0x08, 0x03},   {"CABLE", 0x23, 0x63, 0x09, 0x04}, {"DVR", 0x25, 0x65, 0x05, 0x06},
    {"CD", 0x26, 0x66, 0x03, 0x07},    {"DOCK", 0x38, 0x30, 0x0E, 0x09},  {"PC", 0x39, 0x4C, 0x0F, 0x0C},
    {"TUNER", 0x2A, 0x6A, 0x01, 0x00}, {"AUX 1", 0x2B, 0x6B, 0x0A, 0x05}, {"AUX 2", 0x32, 0x4D, 0x04, 0x08},
};
constexpr int kTuner = 9;
// Reported in place of an input code; it must differ from every code in the table, the highest of
// which is 0x0F.
constexpr std::uint8_t kOff = 0x20;

struct Mode {
    std::uint8_t x;
    const char* name;
};
constexpr Mode kModes[] = {{0x0D, "LOGIC 7 MUSIC"}, {0x1F, "2-CH STEREO"}, {0x0C, "DOLBY PLII MOVIE"},
                           {0x0F, "NEO:6 CINEMA"},  {0x90, "HALL"}};

// Cuts or fills with blanks to exactly 20 characters, so the second line always starts at a fixed
// offset.
std::string Padded(const std::string& text) {
    std::string line = text.substr(0, 20);
    line.resize(20, ' ');
    return line;
}

}  // namespace

std::string LexiconSimulator::Packet(std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::string packet = {'\xFE', static_cast<char>(type), static_cast<char>(data.size())};
    packet.append(data.begin(), data.end());
    return packet;
}

std::string LexiconSimulator::StatusPacket() const {
    const auto code = [&](int z) {
        const Zone& zone = zones[static_cast<std::size_t>(z)];
        // An off zone hides its input but keeps it, and its volume is still reported.
        if (!zone.on) return kOff;
        const Input& input = kInputs[zone.input];
        return z == 0 ? input.mainCode : input.zone2Code;
    };
    return Packet(4, {code(0), code(1), static_cast<std::uint8_t>(zones[0].volume),
                      static_cast<std::uint8_t>(zones[1].volume), static_cast<std::uint8_t>(bass),
                      static_cast<std::uint8_t>(treble)});
}

std::string LexiconSimulator::FlagPacket() const {
    // Power is not stored: it is on while either zone is on, and goes off with the last one.
    const bool power = zones[0].on || zones[1].on;
    return Packet(5, {static_cast<std::uint8_t>((power ? 0x80 : 0) | (zones[0].muted ? 0x40 : 0) |
                                                (zones[1].muted ? 0x20 : 0))});
}

std::string LexiconSimulator::FirstLine() const {
    // Depends on the main zone's selected input alone, even while that zone is off.
    if (zones[0].input != kTuner) return kInputs[zones[0].input].name;
    char line[32];
    if (fm)
        std::snprintf(line, sizeof line, "TUNER   FM %d.%d", fmFrequency / 10, fmFrequency % 10);
    else
        std::snprintf(line, sizeof line, "TUNER   AM %d", amFrequency);
    return line;
}

std::string LexiconSimulator::TextPacket() const {
    return TextPacket(m_modeLine.empty() ? FirstLine() : m_modeLine, listenMode);
}

std::string LexiconSimulator::TextPacket(const std::string& first, const std::string& second) {
    const std::string lines = Padded(first) + Padded(second);
    return Packet(3, std::vector<std::uint8_t>(lines.begin(), lines.end()));
}

int LexiconSimulator::Count(const std::vector<std::uint8_t>& body) const {
    return static_cast<int>(std::count(packets.begin(), packets.end(), body));
}

std::string LexiconSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (true) {
        const std::size_t start = m_pending.find("\xFF\x02");
        if (start == std::string::npos) {
            // The last byte is kept because it may be the FF of a start pair whose 02 comes with
            // the next call.
            if (m_pending.size() > 1) m_pending.erase(0, m_pending.size() - 1);
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 3) break;
        // The cast to an unsigned byte keeps a count above 127 from turning negative where char is
        // signed.
        const std::size_t length = 3u + static_cast<std::uint8_t>(m_pending[2]);
        if (m_pending.size() < length) break;
        const std::vector<std::uint8_t> body(m_pending.begin() + 3, m_pending.begin() + static_cast<long>(length));
        m_pending.erase(0, length);
        // Recorded before the answering check, so a test can see what was sent even when the
        // simulator stays silent.
        packets.push_back(body);
        if (answering) out += Answer(body);
    }
    return out;
}

// The fourth byte of a code pair is ignored. A level with one value byte is passed on with a high
// byte of 0 and wide false, which keeps volume and tone apart from the two-byte tuning values.
std::string LexiconSimulator::Answer(const std::vector<std::uint8_t>& body) {
    if (body.size() == 4 && body[0] == 0x82 && body[1] == 0x0B) return OnPair(body[2]);
    if (body.size() == 3 && body[0] == 0x83 && body[1] == 0x0B) return OnShort(body[2]);
    if (body.size() == 3 && body[0] == 0x84) return OnLevel(body[1], 0, body[2], false);
    if (body.size() == 4 && body[0] == 0x84) return OnLevel(body[1], body[2], body[3], true);
    return FlagPacket();
}

// An off zone wakes on its first input packet and takes the input from the next.
std::string LexiconSimulator::Select(int z, int input) {
    Zone& zone = zones[static_cast<std::size_t>(z)];
    // The input asked for by the waking packet is not stored, so a driver has to send the
    // selection again.
    if (!zone.on) {
        zone.on = true;
        return FlagPacket() + StatusPacket();
    }
    zone.input = input;
    m_modeLine.clear();
    // The text's first line follows the main zone, so a zone 2 selection is answered with the
    // status alone.
    return StatusPacket() + (z == 0 ? TextPacket() : std::string());
}

std::string LexiconSimulator::OnPair(std::uint8_t x) {
    // Inputs are tried before listen modes and the fixed codes; an X byte added to one group must
    // not occur in another, or the earlier group takes it.
    for (int i = 0; i < static_cast<int>(std::size(kInputs)); ++i) {
        if (x == kInputs[i].mainX) return Select(0, i);
        if (x == kInputs[i].zone2X) return Select(1, i);
    }
    for (const Mode& mode : kModes)
        if (x == mode.x) {
            listenMode = mode.name;
            return TextPacket();
        }
    switch (x) {
        case 0x06: zones[0].on = false; break;
        case 0x46: zones[1].on = false; break;
        case 0x9B: zones[0].on = zones[1].on = false; break;
        case 0x3E:
        case 0x3F: {
            const int step = x == 0x3E ? 1 : -1;
            // FM moves by 0.2 MHz, from 1011 to 1013 for example, and its limits are odd, so an
            // odd frequency stays odd. AM moves by 10 kHz. Both stop at the end of the band and do
            // not wrap round.
            if (fm) fmFrequency = std::clamp(fmFrequency + 2 * step, 875, 1079);
            else amFrequency = std::clamp(amFrequency + 10 * step, 530, 1710);
            m_modeLine.clear();
            return TextPacket();
        }
        default: return FlagPacket();
    }
    return FlagPacket() + StatusPacket();
}

std::string LexiconSimulator::OnShort(std::uint8_t code) {
    switch (code) {
        // In both zones the odd code mutes and the even one unmutes.
        case 0x01: case 0x02: zones[0].muted = code == 0x01; return FlagPacket();
        case 0x03: case 0x04: zones[1].muted = code == 0x03; return FlagPacket();
        case 0x80: case 0x90: return StatusPacket();
        case 0x81: case 0x92: return FlagPacket();
        case 0x82: case 0x94: return TextPacket();
        case 0x12: case 0x13:
            fm = code == 0x12;
            m_modeLine.clear();
            return TextPacket();
        case 0x16: case 0x17:
            autoTuning = code == 0x16;
            // The word must start at column 6, where the driver's tuner looks for "AUTO" or
            // "MANUAL".
            m_modeLine = autoTuning ? "MODE: AUTO" : "MODE: MANUAL";
            return TextPacket();
        default: return FlagPacket();
    }
}

std::string LexiconSimulator::OnLevel(std::uint8_t which, std::uint8_t hi, std::uint8_t lo, bool wide) {
    const int value = hi << 8 | lo;
    if (wide && (which == 0x0A || which == 0x0B)) {
        fm = which == 0x0A;
        // FM arrives in units of 0.01 MHz and is kept in 0.1 MHz: bytes 27 7E are 10110, stored as
        // 1011. AM arrives in kHz and is stored unchanged.
        if (fm) fmFrequency = value / 10;
        else amFrequency = value;
        m_modeLine.clear();
        return TextPacket();
    }
    // Two-byte values other than tuning change nothing, so the flags are the answer.
    if (wide) return FlagPacket();
    switch (which) {
        case 0x05: zones[0].volume = value; break;
        case 0x06: zones[1].volume = value; break;
        case 0x07: bass = value; break;
        case 0x08: treble = value; break;
        default: return FlagPacket();
    }
    return StatusPacket();
}

}  // namespace qmtest
