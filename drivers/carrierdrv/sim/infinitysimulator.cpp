/*
 * Simulates a thermostat interface that talks in text lines. Receive gathers characters up to a
 * carriage return, records the line and passes it to Answer, which routes it to SystemAnswer or
 * ZoneAnswer by its S and Z numbers. An empty answer means silence; any other goes through Sent,
 * which returns it at once or queues parts of it in m_later for Due to hand out. Remote changes
 * the same systems and zones without a line from the wire, taking the lock itself.
 */
#include "drivers/carrierdrv/sim/infinitysimulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>
#include <utility>

namespace qmtest {

namespace {

constexpr auto kSecondHalfDelay = std::chrono::milliseconds(30);
const char* const kModes[] = {"OFF", "HEAT", "EHEAT", "COOL", "AUTO"};
const char* const kFans[] = {"AUTO", "LOW", "MED", "HIGH"};
// A day and a period joined make a program name, such as TUESWAKE.
const char* const kDays[] = {"MON", "TUES", "WED", "THUR", "FRI", "SAT", "SUN"};
const char* const kPeriods[] = {"WAKE", "DAY", "EVE", "SLP"};

template <typename Texts>
bool OneOf(const Texts& texts, const std::string& text) {
    // An exact comparison, case included, which is why Remote changes its mode to upper case
    // first.
    return std::find(std::begin(texts), std::end(texts), text) != std::end(texts);
}

// A whole decimal number in the zone's range of set points.
bool Degrees(const std::string& text, int* value) {
    // Has to precede stoi, which throws on text without a number and on overflow. "068" passes as
    // 68.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    // The value is written even when this returns false, so callers use it just after true.
    return *value >= 40 && *value <= 99;
}

// Counts whole minutes gone: an override of 90 minutes set 30 minutes and 59 seconds ago has 60
// left. Once the time is over the result stays at 0.
int OverrideLeft(const InfinitySimulator::Zone& zone) {
    const auto gone = std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - zone.overrideSet).count();
    return std::max(0, zone.overrideMinutes - static_cast<int>(gone));
}

}  // namespace

InfinitySimulator::InfinitySimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

// Until a zone is marked present here, its requests get silence, apart from the humidity request
// to zone 1.
InfinitySimulator::Zone& InfinitySimulator::AddZone(int system, int zone, const std::string& name) {
    Zone& added = ZoneAt(system, zone);
    added.present = true;
    added.name = name;
    return added;
}

int InfinitySimulator::Count(const std::string& line) const {
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

bool InfinitySimulator::Running(int system) const {
    // Numbers start at 1, the array at 0; at() throws for a system out of range.
    const System& s = m_systems.at(static_cast<std::size_t>(system - 1));
    const bool heat = s.mode == "HEAT" || s.mode == "EHEAT" || s.mode == "AUTO";
    const bool cool = s.mode == "COOL" || s.mode == "AUTO";
    // One present zone beyond its set point is enough. In HEAT with a set point of 68, a room at
    // 67 makes the system run and a room at 68 does not. AUTO checks both directions, and OFF
    // neither.
    return std::any_of(s.zones.begin(), s.zones.end(), [&](const Zone& zone) {
        return zone.present && ((heat && zone.roomTemp < zone.heatSetpoint) || (cool && zone.roomTemp > zone.coolSetpoint));
    });
}

std::string InfinitySimulator::Receive(const std::string& bytes) {
    std::string answers;
    for (char c : bytes) {
        // Line feeds are dropped, so lines may end in CR LF or in CR alone.
        if (c == '\n') continue;
        if (c != '\r') {
            m_pending.push_back(c);
            continue;
        }
        // Recorded without its line end and before it is answered, so Count also finds lines that
        // got silence or a NAK. An empty line is recorded too and answered NAK CMD.
        m_lines.push_back(m_pending);
        const std::string answer = Answer(m_pending);
        m_pending.clear();
        if (!answer.empty()) answers += Sent(answer);
    }
    return answers;
}

// An answer line as it goes on the line: its CR LF and the empty lines before it, at once or
// after the answer delay, and with its second half later when answers are split.
std::string InfinitySimulator::Sent(const std::string& answer) {
    const std::string bytes = (m_bLeadingEnds ? "\r\n\r\n" : "") + answer + "\r\n";
    const auto now = std::chrono::steady_clock::now();
    // Without splitting, half is the full size and no second part is queued. Split, "ACK" with its
    // CR LF is 5 bytes: 2 go first and 3 follow.
    const std::size_t half = m_bSplit ? bytes.size() / 2 : bytes.size();
    if (half < bytes.size()) m_later.emplace_back(now + m_answerDelay + kSecondHalfDelay, bytes.substr(half));
    // With no delay the first part is the direct return value; otherwise the caller gets an empty
    // string and both parts come from Due.
    if (m_answerDelay.count() == 0) return bytes.substr(0, half);
    m_later.emplace_back(now + m_answerDelay, bytes.substr(0, half));
    // The second half was queued ahead of the first, and Due takes parts from the front, so the
    // queue is put in order of time. The stable sort keeps parts with equal times in the order
    // they were queued.
    std::stable_sort(m_later.begin(), m_later.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return {};
}

std::string InfinitySimulator::Due() {
    const auto now = std::chrono::steady_clock::now();
    std::string bytes;
    std::size_t n = 0;
    // Stops at the first part not yet due, leaving it and those behind it queued.
    for (; n < m_later.size() && m_later[n].first <= now; ++n) bytes += m_later[n].second;
    m_later.erase(m_later.begin(), m_later.begin() + static_cast<long>(n));
    return bytes;
}

std::string InfinitySimulator::Answer(const std::string& line) {
    static const std::regex zoneLine(R"(S([0-9])Z([0-9])(.*))");
    static const std::regex systemLine(R"(S([0-9])(.*))");
    std::smatch match;
    // The zone pattern must be tried first, since the system pattern matches zone lines as well:
    // "S1Z2RT?" would become the system request "Z2RT?".
    if (std::regex_match(line, match, zoneLine)) {
        const int system = std::stoi(match[1]), zone = std::stoi(match[2]);
        // A number out of range gets silence, as an absent zone does, not a NAK.
        if (system < 1 || system > kSystems || zone < 1 || zone > kZones) return {};
        return ZoneAnswer(system, zone, match[3]);
    }
    if (std::regex_match(line, match, systemLine)) {
        const int system = std::stoi(match[1]);
        if (system < 1 || system > kSystems) return {};
        return SystemAnswer(system, match[2]);
    }
    return "NAK CMD";
}

std::string InfinitySimulator::SystemAnswer(int system, const std::string& request) {
    System& s = SystemAt(system);
    const std::string prefix = "S" + std::to_string(system);
    // The digit tells whether the system runs: "S1MODE:HEAT1" while heating, "S1MODE:HEAT0" when
    // idle. OFF carries no digit.
    if (request == "MODE?") return prefix + "MODE:" + (s.mode == "OFF" ? "OFF" : s.mode + (Running(system) ? "1" : "0"));
    if (request.rfind("MODE!", 0) == 0) {
        const std::string mode = request.substr(5);
        if (!OneOf(kModes, mode)) return prefix + "MODE:NAK";
        s.mode = mode;
        return prefix + "MODE:ACK";
    }
    if (request == "OAT?") return prefix + "OAT:" + s.outsideTemp;
    // Acknowledged without storing anything; the day and time show up just in the recorded lines.
    if (request.rfind("Day!", 0) == 0 || request.rfind("TIME!", 0) == 0) return "ACK";
    if (request.rfind("CFGPER!", 0) == 0) {
        const std::string periods = request.substr(7);
        if (periods != "2" && periods != "4") return "NAK VAL";
        s.periods = std::stoi(periods);
        return "ACK";
    }
    if (request == "CFGPGM!ON") return "ACK";
    return "NAK CMD";
}

std::string InfinitySimulator::ZoneAnswer(int system, int zoneNumber, const std::string& request) {
    Zone& zone = ZoneAt(system, zoneNumber);
    // Handled before the presence check below, because the sensor belongs to the system: zone 1
    // may be absent as long as some other zone is present and not silent.
    if (request == "RH?" && zoneNumber == 1) {
        // The system's humidity sensor answers while the system has zones.
        const System& s = SystemAt(system);
        if (std::none_of(s.zones.begin(), s.zones.end(), [](const Zone& z) { return z.present && !z.silent; })) return {};
        return "S" + std::to_string(system) + "Z1RH:" + s.humidity;
    }
    if (!zone.present || zone.silent) return {};
    const std::string prefix = "S" + std::to_string(system) + "Z" + std::to_string(zoneNumber);
    // Program lines come before the general forms because their answers carry no zone prefix.
    if (request.rfind("PGM", 0) == 0) {
        const std::size_t bang = request.find('!');
        if (bang == std::string::npos) return "NAK CMD";
        // From "PGMMONWAKE!06:00 A, 68, 78, AUTO" this passes on "MONWAKE" and the text behind the
        // mark.
        return ScheduleLine(zone, request.substr(3, bang - 3), request.substr(bang + 1));
    }
    if (!request.empty() && request.back() == '?') {
        const std::string key = request.substr(0, request.size() - 1);
        char timer[16];
        // 125 minutes left read as "02:05".
        std::snprintf(timer, sizeof timer, "%02d:%02d", OverrideLeft(zone) / 60, OverrideLeft(zone) % 60);
        const std::map<std::string, std::string> values = {
            {"RT", std::to_string(zone.roomTemp)},     {"HTSP", std::to_string(zone.heatSetpoint)},
            {"CLSP", std::to_string(zone.coolSetpoint)}, {"FAN", zone.fan},
            {"HOLD", zone.hold ? "ON" : "OFF"},          {"OTMR", timer},
            {"NAME", zone.name}};
        const auto value = values.find(key);
        // An unknown key is echoed with a NAK: "S1Z2XX:NAK".
        return prefix + key + ":" + (value == values.end() ? "NAK" : value->second);
    }
    const std::size_t bang = request.find('!');
    if (bang == std::string::npos) return prefix + request + ":NAK";
    const std::string key = request.substr(0, bang);
    return prefix + key + ":" + ZoneSetting(zone, key, request.substr(bang + 1));
}

std::string InfinitySimulator::ZoneSetting(Zone& zone, const std::string& key, const std::string& value) {
    int degrees = 0;
    // A bad value fails its branch and falls through to the final NAK, leaving the zone as it was.
    if (key == "HTSP" && Degrees(value, &degrees)) zone.heatSetpoint = degrees;
    else if (key == "CLSP" && Degrees(value, &degrees)) zone.coolSetpoint = degrees;
    else if (key == "FAN" && OneOf(kFans, value)) zone.fan = value;
    else if (key == "HOLD" && (value == "ON" || value == "OFF")) zone.hold = value == "ON";
    else if (key == "OTMR" && std::regex_match(value, std::regex("[0-9][0-9]:[0-5][0-9]"))) {
        // "01:30" gives 90 minutes. The start time is stored with it, since OverrideLeft counts
        // down from there.
        zone.overrideMinutes = std::stoi(value.substr(0, 2)) * 60 + std::stoi(value.substr(3));
        zone.overrideSet = std::chrono::steady_clock::now();
    } else {
        return "NAK";
    }
    return "ACK";
}

// "MONWAKE" with "06:00 A, 68, 78, AUTO".
std::string InfinitySimulator::ScheduleLine(Zone& zone, const std::string& what, const std::string& value) {
    // Comes before all checks, so a pending refusal also hits a valid line, and that line is not
    // stored.
    if (m_nRefusals > 0) {
        --m_nRefusals;
        return m_refusal;
    }
    bool known = false;
    for (const char* day : kDays)
        for (const char* period : kPeriods) known = known || what == std::string(day) + period;
    if (!known) return "NAK CMD";
    static const std::regex entry(R"((0[1-9]|1[0-2]):([0-5][0-9]) ([AP]), ([0-9]+), ([0-9]+), (AUTO|LOW|MED|HIGH))");
    std::smatch match;
    int heat = 0, cool = 0;
    // The pattern runs first, so the number groups exist when Degrees reads them. Equal heat and
    // cool set points are accepted.
    if (!std::regex_match(value, match, entry) || !Degrees(match[4], &heat) || !Degrees(match[5], &cool) || heat > cool) return "NAK VAL";
    // Kept as received; a later line for the same day and period replaces it.
    zone.program[what] = value;
    return "ACK";
}

// Takes "mode 1 heat" or "temp 1 2 71", that is a word, the system, then a mode or a zone and
// degrees. False means nothing was changed.
bool InfinitySimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string what;
    int system = 0;
    if (!(in >> what >> system) || system < 1 || system > kSystems) return false;
    auto lock = Lock();
    if (what == "mode") {
        std::string mode;
        if (!(in >> mode)) return false;
        // The unsigned char parameter matters: toupper is undefined for negative values other than
        // EOF.
        std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!OneOf(kModes, mode)) return false;
        SystemAt(system).mode = mode;
        return true;
    }
    int zoneNumber = 0, degrees = 0;
    // The range checks stand before ZoneAt, so it is called with valid numbers.
    if (!(in >> zoneNumber >> degrees) || zoneNumber < 1 || zoneNumber > kZones || !ZoneAt(system, zoneNumber).present) return false;
    Zone& zone = ZoneAt(system, zoneNumber);
    if (what == "temp") zone.roomTemp = degrees;
    else if (what == "heat") zone.heatSetpoint = degrees;
    else if (what == "cool") zone.coolSetpoint = degrees;
    else return false;
    return true;
}

}  // namespace qmtest
