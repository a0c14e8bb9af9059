// A Sharp LC television for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   sharp-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed ("received POWR1   "). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/sharpdispdrv/sim/sharplcdsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: sharp-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::SharpLCDSimulator display;
    qmtest::DeviceWire wire(display, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "sharp-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "sharp-simulator",
        [&](const std::string& line) {
            if (line != "silent" && line != "answer") return false;
            auto lock = wire.Lock();
            display.silent = line == "silent";
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(display.commands, from);
        });
    return 0;
}
