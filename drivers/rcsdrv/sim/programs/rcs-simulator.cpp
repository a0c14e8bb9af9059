// An RCS thermostat network for the demo house and the end-to-end tests, with the thermostats
// the arguments name (a TR16 at address 1 and a TR40 at address 2 unless told): each at 71 °F,
// heating, the TR16's set point at 70, the TR40's at 68 and 76, running its schedule.
//
//   rcs-simulator --pty [--tr16 1,3] [--tr40 2]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received A=1 R=1". Lines on the standard input are its remote control, the
// thermostats' own keys and sensors:
//   temp ADDRESS DEGREES       a thermostat's room temperature, degrees Fahrenheit
//   outside ADDRESS DEGREES    a TR40's outdoor sensor
//   setpoint ADDRESS DEGREES   a TR16's set point
//   heat|cool ADDRESS DEGREES  a TR40's heat or cool set point
//   mode ADDRESS off|heat|cool|auto
//   hold|run ADDRESS           a TR40 holds or runs its schedule
//   silent|answer ADDRESS      it stops or starts answering
// The thermostats' state reaches the controller when it next polls them.
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/rcsdrv/sim/rcssimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

bool AddThermostats(qmtest::RCSNetworkSimulator& simulator, const std::string& addresses, bool tr40) {
    auto lock = simulator.Lock();
    std::istringstream in(addresses);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos) return false;
        const int address = std::stoi(item);
        if (address < 1 || address > 255) return false;
        simulator.Add(address, tr40);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tr16 = "1", tr40 = "2";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--tr16") tr16 = argv[i + 1];
        else if (option == "--tr40") tr40 = argv[i + 1];
        else usage = false;
    }
    if (!usage) {
        std::fprintf(stderr, "usage: rcs-simulator --pty [--tr16 1,3] [--tr40 2]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::RCSNetworkSimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "rcs-simulator: no pseudo-terminal\n");
        return 1;
    }
    if (!AddThermostats(simulator, tr16, false) || !AddThermostats(simulator, tr40, true)) {
        std::fprintf(stderr, "rcs-simulator: addresses are numbers 1 to 255: %s %s\n", tr16.c_str(), tr40.c_str());
        return 2;
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("rcs-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    return qmtest::LinesFrom(simulator.Lines(), from);
                                });
    return 0;
}
