// A Pentair pool controller for the demo house and the end-to-end tests, of the model given
// (13 EasyTouch unless told).
//
//   pentair-simulator --pty [--model MODEL]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM, broadcasting its status
// every 2 s. Each frame it takes is printed as "received 134 6 1" (action, data bytes). Lines on
// the standard input are its remote control, the equipment's own sensors and switches:
//   temp pool|spa|air DEGREES    a sensor's temperature, degrees Fahrenheit
//   circuit NUMBER on|off        a circuit, as the controller's own keys switch it
//   house CODE                   the bus's house code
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
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false, known = true;
    int model = 13;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--model" && i + 1 < argc) model = std::atoi(argv[++i]);
        else known = false;
    }
    if (!known || !pty || model < 0 || model > 14) {
        std::fprintf(stderr, "usage: pentair-simulator --pty [--model MODEL]\n");
        return 2;
    }
    Sim simulator(model);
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
