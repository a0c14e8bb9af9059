// A Gemini GEM-X255 panel for the demo house and the end-to-end tests: area 1 with the zones 1
// "FRONT DOOR", 2 "BACK DOOR", 3 "LIVING MOTION" and 4 "GARAGE DOOR", user 1's code (1234 unless
// told) and the security code the computer sends with each session (123456 unless told).
//
//   gemx255-simulator --pty [--code SIX-DIGITS] [--user DIGITS]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Its modem lines live
// in the root folder (QM_ROOT) for the gateway that opens the pseudo-terminal. Each request it
// takes is printed from the command on in hex, as "received 19 00 01 01 01 80", and each session
// as "received HANDSHAKE". Lines on the standard input are its remote control, the panel's own
// sensors and keypads, seen by the next status poll:
//   fault|restore ZONE    a zone opens or closes
//   arm AREA, disarm AREA
//   event AREA CODE ZONE  a status message at once (event 193 faults a zone, 194 restores it)
//   silent|answer         it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/napcodrv/sim/gemx255simulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

bool Digits(const std::string& text, std::size_t least, std::size_t most) {
    return text.size() >= least && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    std::string code = "123456", user = "1234";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--code") code = argv[i + 1];
        else if (option == "--user") user = argv[i + 1];
        else usage = false;
    }
    if (!usage || !Digits(code, 6, 6) || !Digits(user, 1, 6)) {
        std::fprintf(stderr, "usage: gemx255-simulator --pty [--code SIX-DIGITS] [--user DIGITS]  (a user code of 1 to 6 digits)\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::GemX255Simulator panel;
    if (!panel.IsOpen() || !panel.ShareModemLines()) {
        std::fprintf(stderr, "gemx255-simulator: no pseudo-terminal with shared modem lines\n");
        return 1;
    }
    {
        auto lock = panel.Lock();
        panel.SetUpDemoHouse(code, user);
    }
    std::printf("pty %s\n", panel.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("gemx255-simulator", [&](const std::string& line) { return panel.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = panel.Lock();
                                    return qmtest::LinesFrom(panel.Lines(), from);
                                });
    return 0;
}
