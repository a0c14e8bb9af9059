/*
 * Plays the receiver's part on the line: it takes one command text, updates tone, mode, zone or
 * tuner state and returns the report, an empty list meaning refusal. Handle tries the
 * receiver-wide keys first, then the tuners through Radio, and last the zone keys, where ZoneFor
 * turns key and separator into a logical zone id. Reports are built from the stored state, so a
 * query and a change are answered alike. There is no locking here; whoever shares a receiver
 * between threads has to provide it.
 */
#include "drivers/marantzdrv/sim/marantzreceiver.h"

#include <cstdlib>

namespace qmtest {
namespace {

// A level or tone in the receiver's signed form: "+18", "-27", "+00".
std::string Signed(int value, int digits) {
    // The sign is kept apart so that padding zeros land between it and the digits: -5 with two
    // digits becomes "-05", and 0 becomes "+00".
    std::string number = std::to_string(value < 0 ? -value : value);
    while (static_cast<int>(number.size()) < digits) number = "0" + number;
    return (value < 0 ? "-" : "+") + number;
}

// The signed number after "KEY:0" in a command ("VOL:0-27", "TOB:0+02").
bool ParseLevel(const std::string& command, int* value) {
    // "VOL:0-27" is parsed from position 5 and gives -27. On failure *value is not touched, so
    // callers can pass a state field directly and keep its old value.
    if (command.size() < 7 || command[4] != '0') return false;
    char* end = nullptr;
    const long level = std::strtol(command.c_str() + 5, &end, 10);
    if (end == command.c_str() + 5 || *end != '\0') return false;
    *value = static_cast<int>(level);
    return true;
}

// The THX modes by their command digit, with the status byte the receiver reports them by.
std::uint8_t ThxStatus(char digit) {
    // The listed bytes all have their high bit set, which leaves 0 free to mean an unknown digit,
    // such as 4.
    switch (digit) {
        case '0': return 0xB0;
        case '1': return 0xB1;
        case '2': return 0xB2;
        case '3': return 0xC3;
        case '5': return 0xE5;
        case '6': return 0xE3;
        case '7': return 0xE2;
        case '8': return 0xE6;
        case '9': return 0xC6;
        default: return 0;
    }
}

}  // namespace

MarantzReceiver::MarantzReceiver(std::set<int> logicalIds, bool tenths) {
    for (int id : logicalIds) m_zones[id] = Zone{};
    // Indexing m_zones would create the main zone, hence the check. The start level is the same in
    // both units: -400 tenths are -40.
    if (m_zones.count(0)) m_zones[0].volume = tenths ? -400 : -40;
}

int MarantzReceiver::ZoneFor(const std::string& key, char separator) const {
    int id = -1;
    // The separator tells sub-zones with the same key apart: "MVL:" is zone 1 and "MVL=" zone 2,
    // "MSV:" is zone 3 and "MSV=" zone 5. The main zone's keys do not depend on it.
    if (key == "PWR" || key == "SRC" || key == "VOL" || key == "AMT") id = 0;
    else if (key == "MPW" || key == "MSC" || key == "MVL" || key == "MAM") id = separator == '=' ? 2 : 1;
    else if (key == "MSP" || key == "SSC" || key == "MSV" || key == "MSM") id = separator == '=' ? 5 : 3;
    // Zones 3 and 4 share their commands, so 4 is addressed just when the receiver has no zone 3.
    if (id == 3 && !HasZone(3) && HasZone(4)) id = 4;
    return HasZone(id) ? id : -1;
}

std::string MarantzReceiver::PowerReport(int id) const {
    // The table is indexed by logical id, so id must be 0 to 5; at() throws std::out_of_range for
    // a zone the receiver lacks.
    const char* key[] = {"PWR:", "MPW:", "MPW=", "MSP:", "MSP:", "MSP="};
    return std::string(key[id]) + (m_zones.at(id).on ? '2' : '1');
}

std::string MarantzReceiver::SourceReport(int id) const {
    const char* key[] = {"SRC:", "MSC:", "MSC=", "SSC:", "MSC:", "MSC="};
    const char source = m_zones.at(id).source;
    return std::string(key[id]) + source + source;  // video input, then audio input
}

std::string MarantzReceiver::VolumeReport(int id) const {
    const char* key[] = {"VOL:", "MVL:", "MVL=", "MSV:", "MSV:", "MSV="};
    return std::string(key[id]) + Signed(m_zones.at(id).volume, 2);
}

std::string MarantzReceiver::MuteReport(int id) const {
    const char* key[] = {"AMT:", "MAM:", "MAM=", "MSM:", "MSM:", "MSM="};
    return std::string(key[id]) + (m_zones.at(id).mute ? '2' : '1');
}

std::vector<std::string> MarantzReceiver::Handle(const std::string& command) {
    if (command.size() < 5) return {};
    const std::string key = command.substr(0, 3);
    const char separator = command[3];
    const char value = command[4];
    const bool query = value == '?';
    if (key == "TOB" || key == "TOT") {
        int& tone = key == "TOB" ? bass : treble;
        if (!query && !ParseLevel(command, &tone)) return {};
        return {key + ":" + Signed(tone, 2)};
    }
    if (key == "SUR") {
        // "SUR:0A" stores the sixth character, A. A text of another length changes nothing and is
        // answered with the current mode.
        if (!query && command.size() == 6) surround = command[5];
        return {"SUR:" + std::string(1, surround)};
    }
    if (key == "THX") {
        if (!query && !ThxStatus(value)) return {};
        if (!query) thx = ThxStatus(value);
        // The byte goes out without its high bit: the start value 0xB1 is sent as 0x31, the
        // character 1.
        return {"THX:" + std::string(1, static_cast<char>(thx & 0x7F))};
    }
    if (key == "MDA" || key == "ADV" || key == "NGT" || key == "AST") {
        char& mode = key == "MDA" ? mdax : key == "ADV" ? dynamicVolume : key == "NGT" ? night : autoStatus;
        if (!query) mode = value;
        return {key + ":" + std::string(1, mode)};
    }
    // An empty answer stands for a key that is no tuner key as well as for a refused tuner
    // command. The second also ends as a refusal, since ZoneFor knows no tuner key and yields -1.
    if (const std::vector<std::string> reports = Radio(key, separator, command); !reports.empty()) return reports;
    const int id = ZoneFor(key, separator);
    if (id < 0) return {};
    Zone& zone = m_zones[id];
    if (key == "PWR" || key == "MPW" || key == "MSP") {
        if (value == '1' || value == '2') zone.on = value == '2';
        else if (!query) return {};
        return {PowerReport(id)};
    }
    if (key == "SRC" || key == "MSC" || key == "SSC") {
        if (!query) zone.source = value;
        // A source character also sets a tuner's band, whichever zone chose it: zone 2 choosing H
        // moves the first tuner to AM for the other zones too.
        if (value == 'G' || value == 'H') tuner.fm = value == 'G';
        if (value == 'K' || value == 'L') second.fm = value == 'K';
        return {SourceReport(id)};
    }
    if (key == "VOL" || key == "MVL" || key == "MSV") {
        if (!query && !ParseLevel(command, &zone.volume)) return {};
        return {VolumeReport(id)};
    }
    if (key == "AMT" || key == "MAM" || key == "MSM") {
        if (value == '1' || value == '2') zone.mute = value == '2';
        else if (!query) return {};
        return {MuteReport(id)};
    }
    return {};
}

std::vector<std::string> MarantzReceiver::Radio(const std::string& key, char separator, const std::string& command) {
    const bool first = separator == ':' || separator == '=';
    const bool other = separator == '*' || separator == '#';
    // "TFQ" is taken with ":" or "*", "MTF" with all four separators; ":" and "=" lead to the
    // first tuner, "*" and "#" to the second.
    if ((key == "TFQ" && separator != ':' && separator != '*') || (key == "MTF" && !first && !other)) return {};
    if (key == "TFQ" || key == "MTF") return (first ? tuner : second).Frequency(command);
    if (key == "TMC" || key == "MMC") return first ? tuner.MultiCast(command) : std::vector<std::string>{};
    if (key == "SST") return separator == '*' ? tuner.Reception(command) : std::vector<std::string>{};
    if (key == "TPR" || key == "MTP") return first ? tuner.Preset(command) : std::vector<std::string>{};
    // Here the separator picks the tuner whose text is wanted, not a zone; "=" matches none and is
    // refused.
    if (key == "CHN" || key == "ARN" || key == "SON") {
        if (separator == '*') return tuner.Text(command);
        if (separator == ':') return xm.Text(command);
        if (separator == '#') return sirius.Text(command);
    }
    return {};
}

}  // namespace qmtest
