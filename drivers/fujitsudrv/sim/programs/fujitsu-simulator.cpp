// A Fujitsu plasma display for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   fujitsu-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed ("received @G"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   on|off          its own power button
#include <cstdio>
#include <string>

#include "drivers/fujitsudrv/sim/fujitsusimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: fujitsu-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::FujitsuSimulator display;
    qmtest::DeviceWire wire(display, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "fujitsu-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "fujitsu-simulator",
        [&](const std::string& line) {
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") display.silent = line == "silent";
            else if (line == "on" || line == "off") display.power = line == "on";
            else return false;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(display.commands, from);
        });
    return 0;
}
