// A Leviton Z-Wave serial interface for the demo house and the end-to-end tests, with a small
// lighting mesh: dimmers "Den" (node 5) and "Hall" (6), a switch "Porch" (7) and a scene
// controller "Keypad" (10) whose first button is scene 1 with Den and Hall; with --thermostat
// also a WDTC-20 "Hall thermostat" at that node, and with --hall-keypad a second scene controller
// "Hall keypad" at that node (one the house file does not list, which the discovery adds).
//
//   leviton-simulator --pty [--thermostat NODE] [--hall-keypad NODE]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received >N5L39,UP". Lines on the standard input are its remote control, the
// devices' own buttons and sensors:
//   level NODE LEVEL                 sets a dimmer or switch (0-99) and sends its level report
//   button NODE BUTTON on|off|toggle presses a controller button and sends its report
//   temp NODE DEGREES                the thermostat's room temperature, degrees Fahrenheit
//   mode NODE off|heat|cool          the thermostat's mode, set at its own keys
//   setpoint NODE heat|cool DEGREES  one of its set points, degrees Fahrenheit
// The thermostat's reports reach the controller when it next polls the thermostat.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "drivers/zwavedrv/sim/levitonsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Node = qmtest::LevitonSimulator::Node;

void BuildMesh(qmtest::LevitonSimulator& simulator, int thermostat, int hallKeypad) {
    auto lock = simulator.Lock();
    simulator.AddNode(5, qmtest::LevitonSimulator::kDimmer, "Den");
    simulator.AddNode(6, qmtest::LevitonSimulator::kDimmer, "Hall");
    simulator.AddNode(7, qmtest::LevitonSimulator::kSwitch, "Porch");
    Node& keypad = simulator.AddNode(10, qmtest::LevitonSimulator::kController, "Keypad");
    keypad.buttons[0] = {1, {5, 6}};
    if (hallKeypad > 0) simulator.AddNode(hallKeypad, qmtest::LevitonSimulator::kController, "Hall keypad").buttons[0] = {1, {6}};
    if (thermostat > 0) simulator.AddNode(thermostat, qmtest::LevitonSimulator::kThermostat, "Hall thermostat");
}

// The operating state a thermostat's own control loop gives: heating below the heat set point in
// a heating mode, cooling above the cool set point in a cooling mode (the energy-saving modes 11
// and 12 with their own set points).
void RunThermostats(qmtest::LevitonSimulator& simulator, int thermostat) {
    auto lock = simulator.Lock();
    Node* node = thermostat > 0 ? simulator.NodeByNumber(thermostat) : nullptr;
    if (!node) return;
    const bool saving = node->mode == 11 || node->mode == 12;
    const int heat = node->setpoints[saving ? 11 : 1], cool = node->setpoints[saving ? 12 : 2];
    const bool heating = (node->mode == 1 || node->mode == 11) && node->roomTemp < heat;
    const bool cooling = (node->mode == 2 || node->mode == 12) && node->roomTemp > cool;
    node->operating = heating ? 1 : cooling ? 2 : 0;
}

bool RemoteControl(qmtest::LevitonSimulator& simulator, const std::string& line) {
    static const std::map<std::string, int> kEvents = {{"on", 1}, {"off", 2}, {"toggle", 7}};
    static const std::map<std::string, int> kModes = {{"off", 0}, {"heat", 1}, {"cool", 2}};
    static const std::map<std::string, int> kSetpoints = {{"heat", 1}, {"cool", 2}};
    std::istringstream in(line);
    std::string verb, word;
    int number = 0, value = 0;
    if (!(in >> verb >> number)) return false;
    if (verb == "level" && in >> value && value >= 0 && value <= 99) {
        {
            auto lock = simulator.Lock();
            Node* node = simulator.NodeByNumber(number);
            if (!node) return false;
            node->level = value;
        }
        return simulator.LevelReport(number, value);
    }
    if (verb == "button" && in >> value >> word && kEvents.count(word)) return simulator.ButtonReport(number, value, kEvents.at(word));
    auto lock = simulator.Lock();
    Node* node = simulator.NodeByNumber(number);
    if (!node || node->kind != qmtest::LevitonSimulator::kThermostat) return false;
    if (verb == "temp" && in >> value) node->roomTemp = value;
    else if (verb == "mode" && in >> word && kModes.count(word)) node->mode = kModes.at(word);
    else if (verb == "setpoint" && in >> word >> value && kSetpoints.count(word)) node->setpoints[kSetpoints.at(word)] = value;
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false, known = true;
    int thermostat = 0, hallKeypad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--thermostat" && i + 1 < argc) thermostat = std::atoi(argv[++i]);
        else if (arg == "--hall-keypad" && i + 1 < argc) hallKeypad = std::atoi(argv[++i]);
        else known = false;
    }
    if (!known || !pty || thermostat < 0 || thermostat > 232 || hallKeypad < 0 || hallKeypad > 232) {
        std::fprintf(stderr, "usage: leviton-simulator --pty [--thermostat NODE] [--hall-keypad NODE]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::LevitonSimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "leviton-simulator: no pseudo-terminal\n");
        return 1;
    }
    BuildMesh(simulator, thermostat, hallKeypad);
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "leviton-simulator", [&](const std::string& line) { return RemoteControl(simulator, line); },
        [&](std::size_t from) {
            auto lock = simulator.Lock();
            return qmtest::LinesFrom(simulator.Commands(), from);
        },
        [&] { RunThermostats(simulator, thermostat); });
    return 0;
}
