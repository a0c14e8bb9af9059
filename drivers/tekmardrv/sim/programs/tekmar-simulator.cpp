// A Tekmar thermostat network's gateway for the demo house and the end-to-end tests, with its
// thermostats at the addresses given (each heating and cooling, or with the attribute bits given
// after a colon: 5 heat and slab).
//
//   tekmar-simulator --pty --thermostats ADDRESS[:BITS][,ADDRESS[:BITS]...]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed as "received update heat 5 7 43" (type, method, address, the block's other values).
// Lines on the standard input are its remote control, the thermostats' own keys and sensors:
//   temp ADDRESS DEGREES                     the room temperature, degrees Fahrenheit
//   mode ADDRESS off|heat|auto|cool|vent     the mode, set at the thermostat's keys
//   setpoint ADDRESS heat|cool|slab DEGREES  a set point, degrees Fahrenheit
//   outdoor DEGREES                          the outdoor sensor, degrees Fahrenheit
// The thermostats' reports reach the controller when it next polls them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "drivers/tekmardrv/sim/tekmarsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Sim = qmtest::TekmarSimulator;

// Tenths of a degree plus 850, as the sensors count.
int SensorValue(int fahrenheit) { return fahrenheit * 10 + 850; }
// Half degrees Celsius, as the set points travel.
int HalfDegrees(int fahrenheit) { return static_cast<int>(std::lround((fahrenheit - 32) / 1.8 * 2)); }
double Fahrenheit(int halfDegrees) { return halfDegrees * 0.5 * 1.8 + 32; }

bool AddThermostats(Sim& simulator, const std::string& list) {
    std::istringstream in(list);
    auto lock = simulator.Lock();
    for (std::string item; std::getline(in, item, ',');) {
        const std::size_t colon = item.find(':');
        const int address = std::atoi(item.substr(0, colon).c_str());
        if (address <= 0 || address > 0xFFFF) return false;
        Sim::Thermostat& thermostat = simulator.AddThermostat(address);
        if (colon != std::string::npos) thermostat.attributes = std::atoi(item.substr(colon + 1).c_str());
        if (!(thermostat.attributes & Sim::kCool)) thermostat.coolSetpoint = Sim::kNone;
        if (thermostat.attributes & Sim::kSlab) thermostat.slabSetpoint = thermostat.heatSetpoint;
    }
    return true;
}

// The demand a thermostat's own control loop gives: heating below the heat set point in heat or
// auto, cooling above the cool set point in cool or auto.
void RunThermostats(Sim& simulator, const std::vector<int>& addresses) {
    auto lock = simulator.Lock();
    for (int address : addresses) {
        Sim::Thermostat* t = simulator.ThermostatAt(address);
        if (!t) continue;
        const double room = (t->roomTemp - 850) / 10.0;
        const bool heating = (t->mode == 1 || t->mode == 2) && (t->attributes & Sim::kHeat) && room < Fahrenheit(t->heatSetpoint);
        const bool cooling = (t->mode == 3 || t->mode == 2) && (t->attributes & Sim::kCool) && room > Fahrenheit(t->coolSetpoint);
        t->demand = heating ? 1 : cooling ? 3 : 0;
    }
}

bool RemoteControl(Sim& simulator, const std::string& line) {
    static const std::map<std::string, int> kModes = {{"off", 0}, {"heat", 1}, {"auto", 2}, {"cool", 3}, {"vent", 4}};
    std::istringstream in(line);
    std::string verb, word;
    int number = 0, value = 0;
    if (!(in >> verb >> number)) return false;
    auto lock = simulator.Lock();
    if (verb == "outdoor") {
        simulator.SetOutdoor(SensorValue(number));
        return true;
    }
    Sim::Thermostat* thermostat = simulator.ThermostatAt(number);
    if (!thermostat) return false;
    if (verb == "temp" && in >> value) {
        thermostat->roomTemp = SensorValue(value);
    } else if (verb == "mode" && in >> word && kModes.count(word)) {
        thermostat->mode = kModes.at(word);
    } else if (verb == "setpoint" && in >> word >> value) {
        int* setpoint = word == "heat" ? &thermostat->heatSetpoint : word == "cool" ? &thermostat->coolSetpoint : word == "slab" ? &thermostat->slabSetpoint : nullptr;
        if (!setpoint) return false;
        *setpoint = HalfDegrees(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false, known = true;
    std::string thermostats;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--thermostats" && i + 1 < argc) thermostats = argv[++i];
        else known = false;
    }
    Sim simulator;
    if (!known || !pty || !AddThermostats(simulator, thermostats)) {
        std::fprintf(stderr, "usage: tekmar-simulator --pty --thermostats ADDRESS[:BITS][,ADDRESS[:BITS]...]\n");
        return 2;
    }
    platform::InstallStopSignals();
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "tekmar-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::vector<int> addresses;
    {
        std::istringstream in(thermostats);
        for (std::string item; std::getline(in, item, ',');) addresses.push_back(std::atoi(item.c_str()));
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "tekmar-simulator", [&](const std::string& line) { return RemoteControl(simulator, line); },
        [&](std::size_t from) {
            auto lock = simulator.Lock();
            return qmtest::LinesFrom(simulator.FrameTexts(), from);
        },
        [&] { RunThermostats(simulator, addresses); });
    return 0;
}
