// A Hunter irrigation controller's serial interface for the demo house and the end-to-end tests.
//
//   hunter-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received 10102 2 3" (code and arguments in decimal). Lines on the standard input
// are its remote control, the controller's own sensors:
//   rain on|off      the rain sensor
//   silent|answer    it stops or starts answering
//   noise            bytes that start no frame
#include <cstdio>
#include <string>

#include "drivers/irrigationdrv/sim/huntersimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: hunter-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::HunterSimulator controller;
    if (!controller.IsOpen()) {
        std::fprintf(stderr, "hunter-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", controller.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("hunter-simulator", [&](const std::string& line) { return controller.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = controller.Lock();
                                    return qmtest::LinesFrom(controller.Lines(), from);
                                });
    return 0;
}
