// A VISTA-128BP (or with --fbp a VISTA-128FBP) panel for the demo house and the end-to-end tests:
// partition 1 with the zones 1 "Front Door", 2 "Back Door", 3 "Living Room Motion" and 4 "Garage
// Door", and user 1 with a four-digit code (1234 unless told).
//
//   vista-simulator --pty [--fbp] [--code DIGITS]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each packet it takes
// is printed as "received 08as0064". Lines on the standard input are its remote control, the
// panel's own keypads and sensors, reported at once:
//   fault|restore ZONE    a zone opens or closes
//   arm PARTITION away|stay, disarm PARTITION
//   event CODE NUMBER [PARTITION]   an event notification (code in hexadecimal; 0F a low radio
//                         battery, 10 its restore)
//   garbage               a line that is neither packet nor printer line
//   silent|answer         it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/ademcodrv/sim/vistasimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    std::string code = "1234";
    bool fbp = false;
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty";
    for (int i = 2; usage && i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--fbp") fbp = true;
        else if (option == "--code" && i + 1 < argc) code = argv[++i];
        else usage = false;
    }
    if (!usage || code.size() != 4 || code.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "usage: vista-simulator --pty [--fbp] [--code DIGITS]  (a code of 4 digits)\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::VistaSimulator panel(fbp);
    if (!panel.IsOpen()) {
        std::fprintf(stderr, "vista-simulator: no pseudo-terminal\n");
        return 1;
    }
    {
        auto lock = panel.Lock();
        panel.SetUpDemoHouse(code);
    }
    std::printf("pty %s\n", panel.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("vista-simulator", [&](const std::string& line) { return panel.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = panel.Lock();
                                    return qmtest::LinesFrom(panel.Lines(), from);
                                });
    return 0;
}
