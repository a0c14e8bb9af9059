// A Pentair pool controller for the demo house and the end-to-end tests, of the model given
// (13 EasyTouch unless told); with --equipment its bus also holds an IntelliFlo VS pump running
// at 2000 RPM, a salt chlorinator (pool 50 %, spa 10 %, salt 3200 ppm) and a pH/ORP controller
// reading pH 7.40 and ORP 650.
//
//   pentair-simulator --pty [--model MODEL] [--equipment]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM, broadcasting its status
// every 2 s. Each frame it takes is printed as "received 134 6 1" (action, data bytes). Lines on
// the standard input are its remote control, the equipment's own sensors and switches:
//   temp pool|spa|air DEGREES    a sensor's temperature, degrees Fahrenheit
//   circuit NUMBER on|off        a circuit, as the controller's own keys switch it
//   house CODE                   the bus's house code
//   ph HUNDREDTHS                the pH/ORP controller's pH reading (740 is 7.40)
//   salt PPM                     the chlorinator's salt reading
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "drivers/pooldrv/sim/pentairsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Sim = qmtest::PentairSimulator;

bool RemoteControl(Sim& simulator, const std::string& line) {
    std::istringstream in(line);
    std::string verb, word;
    int number = 0;
    if (!(in >> verb)) return false;
    auto lock = simulator.Lock();
    if (verb == "temp" && in >> word >> number && number > 0 && number < 255) {
        if (word == "pool") simulator.SetTemperatures(number, simulator.SpaTemp(), simulator.AirTemp());
        else if (word == "spa") simulator.SetTemperatures(simulator.PoolTemp(), number, simulator.AirTemp());
        else if (word == "air") simulator.SetTemperatures(simulator.PoolTemp(), simulator.SpaTemp(), number);
        else return false;
        return true;
    }
    if (verb == "circuit" && in >> number >> word && number >= 1 && number <= 56 && (word == "on" || word == "off")) {
        simulator.SetCircuitOn(number, word == "on");
        return true;
    }
    if (verb == "house" && in >> number && number >= 0 && number < 256) {
        simulator.SetHouseCode(number);
        return true;
    }
    if (verb == "ph" && in >> number && number >= 0 && number < 1400) {
        simulator.SetPH(number);
        return true;
    }
    if (verb == "salt" && in >> number && number >= 0 && number < 50 * 256) {
        simulator.Chlorinator()[3] = static_cast<std::uint8_t>(number / 50);
        return true;
    }
    return false;
}

void AddEquipment(Sim& simulator) {
    auto lock = simulator.Lock();
    simulator.SetPump(0, Sim::kVS, 2000);
    simulator.Pumps()[0].config[4] = 6;  // its first slot runs with the pool
    simulator.Chlorinator()[0] = 0x01 | (10 << 1);
    simulator.Chlorinator()[1] = 50;
    simulator.Chlorinator()[2] = 0x01;
    simulator.Chlorinator()[3] = 3200 / 50;
    simulator.SetChemistryPresent(true);
    simulator.SetPH(740);
    simulator.Chemistry()[3] = 650 >> 8;
    simulator.Chemistry()[4] = 650 & 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false, known = true, equipment = false;
    int model = 13;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--equipment") equipment = true;
        else if (arg == "--model" && i + 1 < argc) model = std::atoi(argv[++i]);
        else known = false;
    }
    if (!known || !pty || model < 0 || model > 14) {
        std::fprintf(stderr, "usage: pentair-simulator --pty [--model MODEL] [--equipment]\n");
        return 2;
    }
    Sim simulator(model);
    if (equipment) AddEquipment(simulator);
    platform::InstallStopSignals();
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "pentair-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "pentair-simulator", [&](const std::string& line) { return RemoteControl(simulator, line); },
        [&](std::size_t from) {
            auto lock = simulator.Lock();
            return qmtest::LinesFrom(simulator.FrameTexts(), from);
        });
    return 0;
}
