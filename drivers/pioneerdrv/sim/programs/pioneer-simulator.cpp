// A Pioneer plasma display for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   pioneer-simulator --pty [--id N]
//
// N is its Display ID (0-99; 0 unless told): it answers frames for that address and for "**".
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed as its address, command and parameter ("received 07INPS01"). Lines on the standard
// input are its remote control:
//   silent|answer   it stops or starts answering
//   split|whole     its answers come in two pieces, or whole
//   noise           bytes outside any frame, at once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/pioneerdrv/sim/pioneerpdpsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    int id = 0;
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--id") id = std::atoi(argv[i + 1]);
        else usage = false;
    }
    if (!usage || id < 0 || id > 99) {
        std::fprintf(stderr, "usage: pioneer-simulator --pty [--id 0-99]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::PioneerPDPSimulator display;
    display.address = id;
    qmtest::DeviceWire wire(display, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "pioneer-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "pioneer-simulator",
        [&](const std::string& line) {
            if (line == "noise") return wire.Send("\x7f\x15zz");
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") display.silent = line == "silent";
            else if (line == "split" || line == "whole") display.split = line == "split";
            else return false;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(display.frames, from);
        });
    return 0;
}
