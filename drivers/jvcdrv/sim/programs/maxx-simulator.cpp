// A JVC or Maxx LCOS projector for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   maxx-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed ("received !1 U0F 0001"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   error           it answers the next line with an error
#include <cstdio>
#include <string>

#include "drivers/jvcdrv/sim/maxxsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: maxx-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::MaxxSimulator projector;
    qmtest::DeviceWire wire(projector, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "maxx-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "maxx-simulator",
        [&](const std::string& line) {
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") projector.silent = line == "silent";
            else if (line == "error") ++projector.errors;
            else return false;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(projector.commands, from);
        });
    return 0;
}
