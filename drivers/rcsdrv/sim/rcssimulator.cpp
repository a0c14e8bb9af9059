/*
 * Plays the thermostats' side of the line from a map of records keyed by address. Answer splits
 * one received line into key and value pairs, finds the record named by the leading A field, then
 * walks the other fields in order, building reply text for requests and handing the rest to Apply.
 * Remote changes the same records as if from the thermostat's own keys and sensors, and takes the
 * lock itself, while Add and At leave that to their caller. Relay states are worked out from mode,
 * temperature and set points at each request, so no stored copy can fall behind.
 */
#include "drivers/rcsdrv/sim/rcssimulator.h"

#include <cctype>
#include <sstream>
#include <utility>

namespace qmtest {

namespace {

// The fields of a line, in order: "A=12,O=00,SPC=78" -> (A, 12), (O, 00), (SPC, 78).
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string item;
    std::istringstream in(line);
    while (std::getline(in, item, ' ')) {
        std::istringstream parts(item);
        std::string field;
        while (std::getline(parts, field, ',')) {
            const std::size_t equals = field.find('=');
            // A piece without an equals sign is dropped, and with it the empty ones between
            // doubled separators: "A=12,,R=1" gives (A, 12) and (R, 1).
            if (equals != std::string::npos) fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
        }
    }
    return fields;
}

bool Number(const std::string& text, int* value) {
    // Four characters at most keep the result between -999 and 9999, so std::stoi cannot overflow;
    // a refused text leaves value untouched.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("-0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    return true;
}

char ModeLetter(int rcsMode) {
    const char letters[] = {'O', 'H', 'C', 'A'};
    // The zero character reads as false in Apply, so a mode outside 0 to 3 changes nothing.
    return rcsMode >= 0 && rcsMode <= 3 ? letters[rcsMode] : '\0';
}

}  // namespace

// The wire is declared after the map, so the records exist before it and outlive it.
RCSNetworkSimulator::RCSNetworkSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

RCSNetworkSimulator::Thermostat& RCSNetworkSimulator::Add(int address, bool tr40) {
    // An address added twice keeps its record and changes only the type.
    Thermostat& added = m_thermostats[address];
    added.tr40 = tr40;
    return added;
}

RCSNetworkSimulator::Thermostat* RCSNetworkSimulator::At(int address) {
    // Looked up with find, since operator[] would create a thermostat at every address asked for.
    auto found = m_thermostats.find(address);
    return found == m_thermostats.end() ? nullptr : &found->second;
}

bool RCSNetworkSimulator::HeatOn(const Thermostat& t) {
    // Strictly below, as CoolOn is strictly above: a TR16 in auto at its set point runs neither,
    // and a TR40 in auto rests from 68 to 76 with the default set points.
    return (t.mode == 'H' || t.mode == 'A') && t.roomTemp < (t.tr40 ? t.heatSetpoint : t.setpoint);
}

bool RCSNetworkSimulator::CoolOn(const Thermostat& t) {
    return (t.mode == 'C' || t.mode == 'A') && t.roomTemp > (t.tr40 ? t.coolSetpoint : t.setpoint);
}

std::string RCSNetworkSimulator::StatusLine(int address, const Thermostat& t, const std::string& fields) const {
    std::string line = "A=0";
    if (!t.noOriginator) line += " O=" + std::to_string(t.originator ? t.originator : address);
    return line + " " + fields + "\r";
}

std::string RCSNetworkSimulator::Status(const Thermostat& t) {
    // Only the letter shown turns to I; the relays still follow the real mode.
    const std::string mode(1, t.invalidMode ? 'I' : t.mode), fan = std::to_string(t.fan);
    if (!t.tr40) return "T=" + std::to_string(t.roomTemp) + " SP=" + std::to_string(t.setpoint) + " M=" + mode + " FM=" + fan;
    return "OA=" + std::to_string(t.outsideTemp) + " T=" + std::to_string(t.roomTemp) + " SPH=" + std::to_string(t.heatSetpoint) +
           " SPC=" + std::to_string(t.coolSetpoint) + " M=" + mode + " FM=" + fan;
}

std::string RCSNetworkSimulator::Answer(const std::string& line) {
    const auto fields = Fields(line);
    int address = 0;
    if (fields.empty() || fields[0].first != "A" || !Number(fields[0].second, &address)) return {};
    Thermostat* t = At(address);
    if (!t) return {};
    std::string answer;
    // Fields take effect in order, so "A=12 M=2 R=1" already reports mode C. Two requests in one
    // line give two status lines, each with its own CR.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const auto& [key, value] = fields[i];
        if (key == "R" && value == "1") {
            answer += StatusLine(address, *t, Status(*t) + (t->tr40 ? "" : " SC=1"));
        } else if (key == "R" && value == "2") {
            const bool heat = HeatOn(*t), cool = CoolOn(*t);
            answer += StatusLine(address, *t,
                                 std::string("H1A=") + (heat ? "1" : "0") + " H2A=0 H3A=0 C1A=" + (cool ? "1" : "0") +
                                     " C2A=0 FA=" + (heat || cool || t->fan ? "1" : "0"));
        } else if (key == "SC" && value == "?") {
            // A TR16 gives no answer here, and the request does not reach Apply.
            if (t->tr40) answer += StatusLine(address, *t, Status(*t) + " SC=" + std::to_string(t->scheduleControl));
        } else {
            Apply(*t, key, value);
        }
    }
    // Silence drops only the reply; settings in the line have been applied by now.
    return t->silent ? std::string() : answer;
}

void RCSNetworkSimulator::Apply(Thermostat& t, const std::string& key, const std::string& value) {
    int n = 0;
    // Keys that match no branch, such as the sender's "O=00", are ignored, as are set points of
    // the other thermostat type. "SE2/1" is stored under "2/1".
    if (key == "M" && Number(value, &n) && ModeLetter(n)) t.mode = ModeLetter(n);
    else if (key == "F" && Number(value, &n)) t.fan = n ? 1 : 0;
    else if (key == "SP" && !t.tr40 && Number(value, &n)) t.setpoint = n;
    else if (key == "SPH" && t.tr40 && Number(value, &n)) t.heatSetpoint = n;
    else if (key == "SPC" && t.tr40 && Number(value, &n)) t.coolSetpoint = n;
    else if (key == "SC" && t.tr40 && Number(value, &n)) t.scheduleControl = n ? 1 : 0;
    else if (key == "OT" && Number(value, &n)) t.shownOutsideTemp = n;
    else if (key == "SV74") t.sv74 = value;
    else if (key == "DATE") t.date = value;
    else if (key == "DOW") t.weekday = value;
    else if (key == "TIME") t.time = value;
    else if (key.rfind("SE", 0) == 0 && t.tr40) t.schedule[key.substr(2)] = value;
}

bool RCSNetworkSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string what, word;
    int address = 0;
    if (!(in >> what >> address)) return false;
    auto lock = Lock();
    Thermostat* t = At(address);
    if (!t) return false;
    int degrees = 0;
    // The third word may be missing, as in "silent 12"; number is then false, which only the
    // commands that need degrees look at.
    const bool number = static_cast<bool>(in >> word) && Number(word, &degrees);
    if (what == "temp" && number) t->roomTemp = degrees;
    else if (what == "outside" && number) t->outsideTemp = degrees;
    else if (what == "setpoint" && number && !t->tr40) t->setpoint = degrees;
    else if (what == "heat" && number && t->tr40) t->heatSetpoint = degrees;
    else if (what == "cool" && number && t->tr40) t->coolSetpoint = degrees;
    else if (what == "mode" && (word == "off" || word == "heat" || word == "cool" || word == "auto")) t->mode = static_cast<char>(std::toupper(word[0]));
    else if (what == "hold" && t->tr40) t->scheduleControl = 0;
    else if (what == "run" && t->tr40) t->scheduleControl = 1;
    else if (what == "silent") t->silent = true;
    else if (what == "answer") t->silent = false;
    else return false;
    return true;
}

}  // namespace qmtest
