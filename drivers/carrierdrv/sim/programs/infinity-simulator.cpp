// A Carrier Infinity system access module for the demo house and the end-to-end tests, with the
// zones of system 1 that the arguments name (zones 1 and 2 unless told): "Living Room",
// "Upstairs", "Kitchen", "Basement", "Office", "Guest Room", "Den", "Attic" by zone number, each
// at 72 °F with its set points at 68 and 76, the system heating. It answers each line 40 ms
// after it, as a module on its 9600-baud line would.
//
//   infinity-simulator --pty [--zones 1,2,3]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received S1Z3CLSP!76". Lines on the standard input are its remote control, the
// zones' own keys and sensors:
//   temp SYSTEM ZONE DEGREES   a zone's room temperature, degrees Fahrenheit
//   heat SYSTEM ZONE DEGREES   its heat set point
//   cool SYSTEM ZONE DEGREES   its cool set point
//   mode SYSTEM off|heat|eheat|cool|auto
// The zones' state reaches the controller when it next polls them.
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/carrierdrv/sim/infinitysimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

// A module on a 9600-baud line answers a few tens of milliseconds after the line.
constexpr int kAnswerDelayMs = 40;
const char* const kNames[] = {"Living Room", "Upstairs", "Kitchen", "Basement", "Office", "Guest Room", "Den", "Attic"};

bool AddZones(qmtest::InfinitySimulator& simulator, const std::string& zones) {
    auto lock = simulator.Lock();
    std::istringstream in(zones);
    std::string item;
    while (std::getline(in, item, ',')) {
        const int zone = item.size() == 1 ? item[0] - '0' : 0;
        if (zone < 1 || zone > qmtest::InfinitySimulator::kZones) return false;
        simulator.AddZone(1, zone, kNames[zone - 1]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string zones = "1,2";
    const bool usage = argc == 2 || (argc == 4 && std::string(argv[2]) == "--zones");
    if (!usage || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: infinity-simulator --pty [--zones 1,2,3]\n");
        return 2;
    }
    if (argc == 4) zones = argv[3];
    platform::InstallStopSignals();
    qmtest::InfinitySimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "infinity-simulator: no pseudo-terminal\n");
        return 1;
    }
    if (!AddZones(simulator, zones)) {
        std::fprintf(stderr, "infinity-simulator: zones are numbers 1 to 8: %s\n", zones.c_str());
        return 2;
    }
    {
        auto lock = simulator.Lock();
        simulator.SetAnswerDelay(kAnswerDelayMs);
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("infinity-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    return qmtest::LinesFrom(simulator.Lines(), from);
                                });
    return 0;
}
