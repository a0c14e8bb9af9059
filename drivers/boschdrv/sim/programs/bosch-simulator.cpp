// A D9412G panel for the demo house and the end-to-end tests: area 1 disarmed with the points
// 1 "FRONT DOOR", 2 "BACK DOOR", 3 "LIVING MOTION", 4 "GARAGE DOOR" and the on-board points 5-8,
// and one user code (123456 unless told: the panels send six digits).
//
//   bosch-simulator --pty [--code DIGITS]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes
// is printed in hex as "received 75 03 01 09 7D". Lines on the standard input are its remote
// control, the panel's own sensors and keypads, seen by the next status poll:
//   fault|restore POINT   a point opens or closes
//   arm AREA STATE, disarm AREA
//   fire AREA             a fire alarm
//   trouble HEX           the fault word
//   split|badsum          the next reply in two writes, or with a wrong checksum
//   garbage               a frame with a wrong checksum
//   silent|answer         it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/boschdrv/sim/d9412gsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    std::string code = "123456";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--code") code = argv[i + 1];
        else usage = false;
    }
    if (!usage || code.empty() || code.size() > 6 || code.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "usage: bosch-simulator --pty [--code DIGITS]  (a code of 1 to 6 digits)\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::D9412GSimulator panel;
    if (!panel.IsOpen()) {
        std::fprintf(stderr, "bosch-simulator: no pseudo-terminal\n");
        return 1;
    }
    {
        auto lock = panel.Lock();
        panel.SetUpDemoHouse(code);
    }
    std::printf("pty %s\n", panel.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("bosch-simulator", [&](const std::string& line) { return panel.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = panel.Lock();
                                    return qmtest::LinesFrom(panel.Lines(), from);
                                });
    return 0;
}
