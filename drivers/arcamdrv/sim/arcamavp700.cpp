/*
 * Answers one command line at a time and changes the zone and tuner state on the way. Answer takes
 * the tuner groups first, because they carry "~" where the other groups carry a zone. A set
 * command for power, input, volume or mute stores its value and then answers through Zoned, as the
 * queries do, so the answer shows the stored state. An empty string stands for no answer.
 */
#include "drivers/arcamdrv/sim/arcamavp700.h"

#include <algorithm>
#include <cstring>

namespace qmtest {
namespace {

// strchr also matches the terminating NUL, so without the test of c a zero byte would pass as an
// input.
bool IsInputID(char c) { return c && std::strchr("012345678:", c); }
bool IsListenGroup(char c) { return c >= '3' && c <= '6'; }
char Byte(int n) { return static_cast<char>('0' + n); }

}  // namespace

std::string ArcamAvp700::Reply(char group, char zone, char value) { return std::string("AV_") + group + "P" + zone + value + "\r"; }

std::string ArcamAvp700::FrequencyReply() const {
    // 10150 gives 101 and 50; 1010 kHz gives 10 and 10.
    return fm ? FrequencyReply(fmHundredths / 100, fmHundredths % 100) : FrequencyReply(amKHz / 100, amKHz % 100);
}

std::string ArcamAvp700::FrequencyReply(int high, int low) { return Reply('@', Byte(high), Byte(low)); }

std::string ArcamAvp700::Answer(const std::string& line) {
    if (line.size() != 6 || line.compare(0, 3, "PC_") != 0) return {};
    const char group = line[3], z = line[4], value = line[5];
    if (group == '@') return z == '~' && value == '9' ? FrequencyReply() : std::string();
    if (group == '9') {
        if (z != '~' || (value != '0' && value != '1')) return {};
        const int step = value == '1' ? 1 : -1;
        // A seek at the end of the band stays there, yet is answered like any other.
        if (fm) fmHundredths = std::clamp(fmHundredths + 10 * step, 8750, 10800);
        else amKHz = std::clamp(amKHz + 10 * step, 520, 1710);
        return Reply('9', '~', value);
    }
    if (z != '1' && z != '2') return {};
    const int n = z - '1';
    Zone& zone = zones[n];
    // Stands before the switch, so no group can store "9". Listen modes have no case in Zoned, so
    // a query of theirs gets no answer.
    if (value == '9') return Zoned(group, n);
    switch (group) {
        case '*':
            if (value != '0' && value != '1') return {};
            zone.on = value == '1';
            break;
        case '1':
            if (!IsInputID(value)) return {};
            zone.input = value;
            // Both zones share the one tuner: input 6 or 7 in either sets its band, other inputs
            // leave it.
            if (value == '6' || value == '7') fm = value == '6';
            break;
        case '0':
            // Volume 90 is the byte 0x8A, negative where char is signed, hence the casts.
            if (static_cast<unsigned char>(value) < '0' || static_cast<unsigned char>(value) > '0' + 100) return {};
            zone.volume = static_cast<unsigned char>(value) - '0';
            break;
        case '.':
            if (value != '0' && value != '1') return {};
            zone.muted = value == '0';
            break;
        default:
            if (!IsListenGroup(group)) return {};
            zone.modes[group] = value;
            return Reply(group, z, value);
    }
    return Zoned(group, n);
}

// The state of a zone's group; the "." value is "0" while muted.
std::string ArcamAvp700::Zoned(char group, int n) {
    const Zone& zone = zones[n];
    const char z = static_cast<char>('1' + n);
    switch (group) {
        case '*': return Reply('*', z, zone.on ? '1' : '0');
        case '1': return Reply('1', z, zone.input);
        case '0':
        case '/': return Reply(group, z, Byte(zone.volume));
        case '.': return Reply('.', z, zone.muted ? '0' : '1');
        default: return {};
    }
}

}  // namespace qmtest
