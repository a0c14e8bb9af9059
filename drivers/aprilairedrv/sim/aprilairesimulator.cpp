#include "drivers/aprilairedrv/sim/aprilairesimulator.h"

#include <cmath>
#include <sstream>

namespace qmtest {

namespace {

constexpr std::size_t kFanOutput = 6, kCoolOutput = 9, kHeatOutput = 12, kOutputsLength = 23;

bool Number(const std::string& text, int* value) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("-0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    return true;
}

int ToCelsius(int fahrenheit) { return static_cast<int>(std::lround((fahrenheit - 32) * 5.0 / 9.0)); }
int ToFahrenheit(int celsius) { return static_cast<int>(std::lround(celsius * 9.0 / 5.0 + 32)); }

std::string Shown(const AprilaireNetworkSimulator::Thermostat& t, int fahrenheit) {
    return t.celsius ? std::to_string(ToCelsius(fahrenheit)) + "C" : std::to_string(fahrenheit) + "F";
}

bool Heating(const AprilaireNetworkSimulator::Thermostat& t) {
    return (t.mode == "HEAT" || t.mode == "EMHT" || t.mode == "AUTO") && t.roomTemp < t.heatSetpoint;
}

bool Cooling(const AprilaireNetworkSimulator::Thermostat& t) { return (t.mode == "COOL" || t.mode == "AUTO") && t.roomTemp > t.coolSetpoint; }

std::string Outputs(const AprilaireNetworkSimulator::Thermostat& t) {
    std::string text = "HVAC=" + std::string(kOutputsLength - 5, '-');
    if (Heating(t)) text[kHeatOutput] = '+';
    if (Cooling(t)) text[kCoolOutput] = '+';
    if (Heating(t) || Cooling(t) || t.fan == "ON") text[kFanOutput] = '+';
    return text;
}

}  // namespace

AprilaireNetworkSimulator::AprilaireNetworkSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

AprilaireNetworkSimulator::Thermostat& AprilaireNetworkSimulator::Add(int address, int model) {
    Thermostat& added = m_thermostats[address];
    added.model = model;
    return added;
}

AprilaireNetworkSimulator::Thermostat* AprilaireNetworkSimulator::At(int address) {
    auto found = m_thermostats.find(address);
    return found == m_thermostats.end() ? nullptr : &found->second;
}

std::string AprilaireNetworkSimulator::Answer(const std::string& line) {
    if (line == "SN?") {
        std::string answer;
        for (const auto& [address, t] : m_thermostats)
            if (!t.silent) answer += "SN" + std::to_string(address) + "\r";
        return answer;
    }
    const std::size_t blank = line.find(' ');
    int address = 0;
    if (!line.starts_with("SN") || blank == std::string::npos || blank < 3 || blank > 4 || !Number(line.substr(2, blank - 2), &address)) return {};
    Thermostat* t = At(address);
    if (!t || t->silent) return {};
    const std::string reply = Reply(*t, line.substr(blank + 1));
    return reply.empty() ? std::string() : line.substr(0, blank + 1) + reply + "\r";
}

std::string AprilaireNetworkSimulator::Reply(Thermostat& t, const std::string& command) {
    const std::size_t equals = command.find('=');
    if (equals != std::string::npos) return Setting(t, command.substr(0, equals), command.substr(equals + 1));
    if (command.empty() || command.back() != '?') return {};
    const std::string key = command.substr(0, command.size() - 1);
    if (key == "ID") return "ID=MODEL#" + std::to_string(t.model);
    if (key == "T") return "T=" + Shown(t, t.roomTemp);
    if (key == "SH") return "SH=" + Shown(t, t.heatSetpoint);
    if (key == "SC") return "SC=" + Shown(t, t.coolSetpoint);
    if (key == "OT") return "OT=" + Shown(t, t.outsideTemp);
    if (key == "M") return "M=" + t.mode;
    if (key == "F") return "F=" + t.fan;
    if (key == "HVAC") return Outputs(t);
    if (key == "C1") return "C1=" + t.c1;
    if (key == "HUM") return "HUM=" + std::to_string(t.humidity) + "%";
    if (key == "BIHUM" && t.model == 8800) return "BIHUM=" + std::to_string(t.humidity);
    if (key == "SHUM") return "SHUM=" + std::to_string(t.humidSetpoint) + "%";
    if (key == "SDEH") return "SDEH=" + std::to_string(t.dehumidSetpoint) + "%";
    if (key == "DBAND") return "DBAND=3";
    if (key.size() == 4 && key[0] == 'R' && key[2] == 'S') {
        const auto sensor = t.sensors.find(key);
        return key + "=" + (sensor == t.sensors.end() ? "NA" : Shown(t, sensor->second));
    }
    return {};
}

std::string AprilaireNetworkSimulator::Setting(Thermostat& t, const std::string& key, const std::string& value) {
    int n = 0;
    const bool number = Number(value, &n);
    const int fahrenheit = t.celsius ? ToFahrenheit(n) : n;
    if (key == "SH" && number) {
        t.heatSetpoint = fahrenheit;
        return "SH=" + Shown(t, t.heatSetpoint);
    }
    if (key == "SC" && number) {
        t.coolSetpoint = fahrenheit;
        return "SC=" + Shown(t, t.coolSetpoint);
    }
    if (key == "SHUM" && number) {
        t.humidSetpoint = n;
        return "SHUM=" + std::to_string(n) + "%";
    }
    if (key == "SDEH" && number) {
        t.dehumidSetpoint = n;
        return "SDEH=" + std::to_string(n) + "%";
    }
    if (key == "M") {
        static const std::map<std::string, std::string> kModes = {{"OFF", "OFF"}, {"H", "HEAT"}, {"C", "COOL"}, {"A", "AUTO"}, {"E", "EMHT"}};
        const auto mode = kModes.find(value);
        if (mode == kModes.end()) return {};
        t.mode = mode->second;
        return "M=" + t.mode;
    }
    if (key == "F") {
        static const std::map<std::string, std::string> kFans = {{"A", "AUTO"}, {"ON", "ON"}, {"CIRC", "CIRC"}};
        const auto fan = kFans.find(value);
        if (fan == kFans.end()) return {};
        t.fan = fan->second;
        return "F=" + t.fan;
    }
    if (key == "SCALE" && (value == "C" || value == "F")) t.celsius = value == "C";
    else if (key == "C1") t.c1 = value;
    else t.settings[key] = value;
    return key + "=" + value;
}

bool AprilaireNetworkSimulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string what, word, extra;
    int address = 0;
    if (!(in >> what >> address)) return false;
    auto lock = Lock();
    Thermostat* t = At(address);
    if (!t) return false;
    in >> word >> extra;
    int n = 0;
    const bool number = Number(word, &n);
    if (what == "temp" && number) t->roomTemp = n;
    else if (what == "heat" && number) t->heatSetpoint = n;
    else if (what == "cool" && number) t->coolSetpoint = n;
    else if (what == "humidity" && number) t->humidity = n;
    else if (what == "mode" && (word == "off" || word == "heat" || word == "cool" || word == "auto")) {
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->mode = word;
    } else if (what == "sensor" && word.size() == 4 && Number(extra, &n)) t->sensors[word] = n;
    else if (what == "c1" && !word.empty()) t->c1 = word;
    else if (what == "silent") t->silent = true;
    else if (what == "answer") t->silent = false;
    else return false;
    return true;
}

}  // namespace qmtest
