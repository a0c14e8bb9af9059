// A Sharp LC television or XV-Z projector for the demo house and the end-to-end tests, on a
// pseudo-terminal.
//
//   sharp-simulator --pty --model lc|xvz
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed ("received POWR1   "). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/sharpdispdrv/sim/sharplcdsimulator.h"
#include "drivers/sharpdispdrv/sim/sharpxvzsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

template <typename Display>
int Run(Display& display) {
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

}  // namespace

int main(int argc, char** argv) {
    const std::string model = argc == 4 && std::string(argv[1]) == "--pty" && std::string(argv[2]) == "--model" ? argv[3] : "";
    if (model != "lc" && model != "xvz") {
        std::fprintf(stderr, "usage: sharp-simulator --pty --model lc|xvz\n");
        return 2;
    }
    platform::InstallStopSignals();
    if (model == "lc") {
        qmtest::SharpLCDSimulator display;
        return Run(display);
    }
    qmtest::SharpXVZSimulator display;
    return Run(display);
}
