// An Enviracom interface for the demo house and the end-to-end tests, with the thermostats the
// arguments name (instances 1 and 2 unless told): each at 71 °F, heating, set points 68 and 76,
// running its program.
//
//   enviracom-simulator --pty [--thermostats 1,2]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed as "received M 22C0 05 Q 02 00 00 A5". Lines on the standard input are its remote
// control, the thermostats' own keys and sensors, reported on the bus at once:
//   temp INSTANCE DEGREES        a thermostat's room temperature, degrees Fahrenheit
//   heat|cool INSTANCE DEGREES   its set points
//   mode INSTANCE off|heat|cool|auto|emheat
//   fan INSTANCE on|auto
//   hold|run INSTANCE            it holds or runs its program
//   silent|answer INSTANCE       it stops or starts answering
//   outdoor DEGREES, humidity PERCENT
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/honeywelldrv/sim/enviracomsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    std::string thermostats = "1,2";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--thermostats") thermostats = argv[i + 1];
        else usage = false;
    }
    if (!usage) {
        std::fprintf(stderr, "usage: enviracom-simulator --pty [--thermostats 1,2]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::EnviracomSimulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "enviracom-simulator: no pseudo-terminal\n");
        return 1;
    }
    {
        auto lock = simulator.Lock();
        std::istringstream in(thermostats);
        for (std::string item; std::getline(in, item, ',');) {
            if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos || std::stoi(item) < 1 ||
                std::stoi(item) > 255) {
                std::fprintf(stderr, "enviracom-simulator: instances are numbers 1 to 255: %s\n", thermostats.c_str());
                return 2;
            }
            simulator.Add(std::stoi(item));
        }
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("enviracom-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    return qmtest::LinesFrom(simulator.Lines(), from);
                                });
    return 0;
}
