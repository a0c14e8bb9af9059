// An LG display for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   lg-simulator --pty [--set N]
//
// N is its set id (1-99; 1 unless told): it takes commands for that set and for set 00. Prints
// "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes is
// printed without its CR ("received kf 00 39"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   split|whole     its answers come in two pieces, or whole
//   pairs|single    each answer waits to go with the next in one chunk, or goes alone
//   report          its power reply, unasked, as a stray answer on the line
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/lgdrv/sim/lgdisplaysimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    int set = 1;
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--set") set = std::atoi(argv[i + 1]);
        else usage = false;
    }
    if (!usage || set < 1 || set > 99) {
        std::fprintf(stderr, "usage: lg-simulator --pty [--set 1-99]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::LGDisplaySimulator display;
    display.setId = set;
    qmtest::DeviceWire wire(display, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "lg-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "lg-simulator",
        [&](const std::string& line) {
            if (line == "report") {
                std::string reply;
                {
                    auto lock = wire.Lock();
                    reply = qmtest::LGDisplaySimulator::Reply('a', display.setId, true, display.power ? 1 : 0);
                }
                return wire.Send(reply);
            }
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") display.silent = line == "silent";
            else if (line == "split" || line == "whole") display.split = line == "split";
            else if (line == "pairs" || line == "single") display.pairs = line == "pairs";
            else return false;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(display.commands, from);
        });
    return 0;
}
