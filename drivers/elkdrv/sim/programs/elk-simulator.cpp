// An ELK M1 panel for the demo house and the end-to-end tests: area 1 "Main Floor" with the zones
// 1 "Front Door" (entry and exit), 2 "Back Door" (perimeter), 3 "Living Room Motion" (interior)
// and 4 "Garage Door" (perimeter), zone 1 at 68 °F, and one user code (1234 unless told).
//
//   elk-simulator --pty [--code DIGITS]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each packet it takes
// is printed as "received 06as0066". Lines on the standard input are its remote control, the
// panel's own keypads and sensors, reported at once:
//   fault|restore ZONE    a zone opens or closes
//   arm AREA MODE, disarm AREA
//   event NUMBER          a log entry (1138 AC failure, 1158 its end)
//   temp ZONE DEGREES     a zone's temperature, Fahrenheit
//   garbage               an invalid packet
//   silent|answer         it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/elkdrv/sim/elkm1simulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    std::string code = "1234";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--code") code = argv[i + 1];
        else usage = false;
    }
    if (!usage || code.empty() || code.size() > 6 || code.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "usage: elk-simulator --pty [--code DIGITS]  (a code of 1 to 6 digits)\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::ELKM1Simulator panel;
    if (!panel.IsOpen()) {
        std::fprintf(stderr, "elk-simulator: no pseudo-terminal\n");
        return 1;
    }
    {
        auto lock = panel.Lock();
        panel.SetUpDemoHouse(code);
    }
    std::printf("pty %s\n", panel.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("elk-simulator", [&](const std::string& line) { return panel.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = panel.Lock();
                                    return qmtest::LinesFrom(panel.Lines(), from);
                                });
    return 0;
}
