/*
 * Turns one command line into the report lines a receiver would send, and keeps the state behind
 * them. Handle splits off the first two letters and passes the rest on: PW to HandlePower, ZM or a
 * zone prefix to HandleZone, tuner commands to the tuner, and what remains to the main zone's
 * settings. Mute, source and parameters use the same methods for every zone, which take a zone
 * index and derive the report's prefix from it. An empty result means the command was ignored.
 */
#include "drivers/denondrv/sim/denonreceiver.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qmtest {
namespace {

// The inputs a receiver can be switched to, by the names it takes after "SI" and reports back.
constexpr std::array<const char*, 38> kInputNames = {
    "TUNER",   "DVD",     "VDP",   "TV",       "DBS",    "DBS/SAT", "VCR-1",   "VCR-2",
    "VCR-3",   "VCR-4",   "V.AUX", "PHONO",    "CD",     "CDR/TAPE1", "HDP",   "TV/CBL",
    "SAT",     "VCR",     "DVR",   "XM",       "IPOD",   "HDRADIO", "NET/USB", "DVR-1",
    "DVR-2",   "SAT/CBL", "SIRIUS", "BD",      "GAME",   "DOCK",    "USB/IPOD", "CDR",
    "AUX",     "M-XPORT", "USB",   "GAME2",    "AUX1",   "AUX2"};

// A zone other than the main one may also follow the main zone's source.
constexpr const char* kFollowMainSource = "SOURCE";

bool IsInputName(const std::string& name) {
    return std::find(kInputNames.begin(), kInputNames.end(), name) != kInputNames.end();
}

bool IsDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsQuery(const std::string& command) { return !command.empty() && command.back() == '?'; }

}  // namespace

// A count outside 1 to 4 is brought into that range, so zone 0 exists in every case and can be
// used without a check. The list of prefixes is as long as the list of zones.
DenonReceiver::DenonReceiver(int zoneCount, std::string thirdZonePrefix)
    : m_zones(static_cast<std::size_t>(std::clamp(zoneCount, 1, 4))) {
    const std::array<std::string, 4> prefixes = {"", "Z2", std::move(thirdZonePrefix), "Z4"};
    for (std::size_t i = 0; i < m_zones.size(); ++i) {
        m_zonePrefixes.push_back(prefixes[i]);
        m_zones[i].volume = 300;
        m_zones[i].parameters = {{"BAS ", "50"}, {"TRE ", "50"}};
    }
    m_zones[0].parameters["TONE CTRL "] = "OFF";
    m_zones[0].parameters["TONE DEFEAT "] = "ON";
}

std::vector<std::string> DenonReceiver::Handle(const std::string& command) {
    // The substr(2) below would throw std::out_of_range on an empty or one-character line.
    if (command.size() < 2) return {};
    const std::string head = command.substr(0, 2);
    const std::string rest = command.substr(2);
    if (head == "PW") return HandlePower(rest);
    if (head == "ZM") return HandleZone(0, rest);
    // Starts at 1 because the main zone's prefix is empty. These zones are tried before the main
    // zone's power test below, as Z2 may be on while the main zone is off.
    for (std::size_t i = 1; i < m_zonePrefixes.size(); ++i) {
        if (head == m_zonePrefixes[i]) return HandleZone(static_cast<int>(i), rest);
    }
    if (DenonTuner::IsTunerCommand(command)) return m_tuner.Handle(command);
    // The main zone's other commands need the zone to be on; queries are always answered.
    if (!m_zones[0].on && !IsQuery(command)) return {};
    if (head == "MV") return MainVolume(rest);
    if (head == "MU") return Mute(0, rest);
    if (head == "SI") return Source(0, rest);
    if (head == "PS") return Parameter(0, rest);
    if (head == "MS") return ListenModeCommand(rest);
    return {};
}

DenonReceiver::Reports DenonReceiver::HandlePower(const std::string& rest) {
    if (rest == "?") return {m_bPowerOn ? "PWON" : "PWSTANDBY"};
    if (rest == "ON") {
        if (m_bPowerOn) return {"PWON"};
        // From standby, ON wakes the main zone alone and reports "PWON", then "ZMON".
        return ZonePower(0, true);
    }
    if (rest == "STANDBY") {
        for (Zone& zone : m_zones) zone.on = false;
        m_bPowerOn = false;
        return {"PWSTANDBY"};
    }
    return {};
}

DenonReceiver::Reports DenonReceiver::HandleZone(int index, const std::string& rest) {
    if (rest == "ON") return ZonePower(index, true);
    if (rest == "OFF") return ZonePower(index, false);
    if (rest == "?") return ZoneStatus(index);
    // ZM carries only power commands and the status query; the main zone's volume, mute and source
    // have prefixes of their own.
    if (index == 0 || (!m_zones[index].on && !IsQuery(rest))) return {};
    if (StartsWith(rest, "MU")) return Mute(index, rest.substr(2));
    if (StartsWith(rest, "PS")) return Parameter(index, rest.substr(2));
    if (IsDigits(rest)) {
        if (rest.size() != 2) return {};
        // Two digits are whole steps: "Z245" stores 450. IsDigits has already ruled out text on
        // which stoi would throw.
        m_zones[index].volume = std::stoi(rest) * 10;
        return {VolumeReport(index)};
    }
    return Source(index, rest);
}

void DenonReceiver::SwitchAllOn() {
    for (int index = 0; index < ZoneCount(); ++index) ZonePower(index, true);
}

// Keeps power and zones in step: power is on exactly while some zone is on. Turning on the first
// zone puts "PWON" in front, and turning off the last adds "PWSTANDBY" behind, as in "Z2OFF",
// "PWSTANDBY".
DenonReceiver::Reports DenonReceiver::ZonePower(int index, bool on) {
    Reports reports;
    if (on && !m_bPowerOn) {
        m_bPowerOn = true;
        reports.push_back("PWON");
    }
    m_zones[index].on = on;
    reports.push_back(PowerPrefix(index) + (on ? "ON" : "OFF"));
    const bool anyOn = std::any_of(m_zones.begin(), m_zones.end(), [](const Zone& z) { return z.on; });
    if (!anyOn && m_bPowerOn) {
        m_bPowerOn = false;
        reports.push_back("PWSTANDBY");
    }
    return reports;
}

DenonReceiver::Reports DenonReceiver::ZoneStatus(int index) const {
    const Zone& zone = m_zones[index];
    const std::string power = PowerPrefix(index) + (zone.on ? "ON" : "OFF");
    if (index == 0) return {power};
    return {SourcePrefix(index) + zone.source, power, VolumeReport(index)};
}

DenonReceiver::Reports DenonReceiver::MainVolume(const std::string& rest) {
    if (rest == "?") return {VolumeReport(0), kMaxVolumeReport};
    if (!IsDigits(rest) || rest.size() < 2 || rest.size() > 3) return {};
    // "45" becomes 450 and "455" becomes 455, since a third digit counts tenths.
    int volume = std::stoi(rest.substr(0, 2)) * 10;
    if (rest.size() == 3) volume += rest[2] - '0';
    m_zones[0].volume = volume;
    return {VolumeReport(0)};
}

DenonReceiver::Reports DenonReceiver::Mute(int index, const std::string& rest) {
    Zone& zone = m_zones[index];
    if (rest == "ON" || rest == "OFF") zone.muted = rest == "ON";
    else if (rest != "?") return {};
    return {MutePrefix(index) + (zone.muted ? "ON" : "OFF")};
}

DenonReceiver::Reports DenonReceiver::Source(int index, const std::string& name) {
    Zone& zone = m_zones[index];
    if (name == "?") return {SourcePrefix(index) + zone.source};
    // An unknown name leaves the source unchanged and gets no report. Text that HandleZone does
    // not recognize ends up here too.
    if (!IsInputName(name) && !(index > 0 && name == kFollowMainSource)) return {};
    zone.source = name;
    return {SourcePrefix(index) + name};
}

// A parameter is its name up to and including the separator before its value: the first colon
// ("MODE:" "CINEMA"), else the last blank ("TONE CTRL " "ON") or underscore ("NIGHT_" "LOW").
DenonReceiver::Reports DenonReceiver::Parameter(int index, const std::string& rest) {
    std::size_t separator = rest.find(':');
    if (separator == std::string::npos) separator = rest.find_last_of(" _");
    // Both a name and a value must be there, so "BAS" or "MODE:" gets no answer.
    if (separator == std::string::npos || separator == 0 || separator + 1 >= rest.size()) return {};
    const std::string name = rest.substr(0, separator + 1);
    const std::string value = rest.substr(separator + 1);
    auto& parameters = m_zones[index].parameters;
    const std::string prefix = m_zonePrefixes[index] + "PS";
    if (value == "?") {
        auto found = parameters.find(name);
        if (found == parameters.end()) return {};
        return {prefix + name + found->second};
    }
    // Any name is accepted and created on first use, whereas a query for a name not yet set gets
    // no report.
    parameters[name] = value;
    return {prefix + name + value};
}

DenonReceiver::Reports DenonReceiver::ListenModeCommand(const std::string& rest) {
    if (rest.empty()) return {};
    // The text is not checked against a list, so whatever follows MS becomes the mode and is
    // reported back.
    if (rest != "?") m_listenMode = rest;
    return {"MS" + m_listenMode};
}

std::string DenonReceiver::PowerPrefix(int index) const { return index == 0 ? "ZM" : m_zonePrefixes[index]; }
std::string DenonReceiver::VolumePrefix(int index) const { return index == 0 ? "MV" : m_zonePrefixes[index]; }
std::string DenonReceiver::MutePrefix(int index) const { return index == 0 ? "MU" : m_zonePrefixes[index] + "MU"; }
std::string DenonReceiver::SourcePrefix(int index) const { return index == 0 ? "SI" : m_zonePrefixes[index]; }

// Writes at least two digits, then one more when there are tenths: for the main zone 300 gives
// "MV30", 50 gives "MV05" and 455 gives "MV455".
std::string DenonReceiver::VolumeReport(int index) const {
    const int volume = m_zones[index].volume;
    std::string digits = std::to_string(volume / 10);
    if (digits.size() < 2) digits = std::string(1, '0') + digits;
    if (volume % 10 != 0) digits += static_cast<char>('0' + volume % 10);
    return VolumePrefix(index) + digits;
}

}  // namespace qmtest
