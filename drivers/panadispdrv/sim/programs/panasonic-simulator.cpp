// A Panasonic TH plasma display or PT projector for the demo house and the end-to-end tests, on
// a pseudo-terminal.
//
//   panasonic-simulator --pty --model th|pt
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed as its body ("received IMS:PC1"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   on|off          the projector's own remote switches it (pt)
#include <cstdio>
#include <string>

#include "drivers/panadispdrv/sim/panasonicsimulators.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

template <typename Display>
int Run(Display& display, bool projector) {
    qmtest::DeviceWire wire(display, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "panasonic-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "panasonic-simulator",
        [&](const std::string& line) {
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") display.silent = line == "silent";
            else if (projector && (line == "on" || line == "off")) display.power = line == "on";
            else return false;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(display.frames, from);
        });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string model = argc == 4 && std::string(argv[1]) == "--pty" && std::string(argv[2]) == "--model" ? argv[3] : "";
    if (model != "th" && model != "pt") {
        std::fprintf(stderr, "usage: panasonic-simulator --pty --model th|pt\n");
        return 2;
    }
    platform::InstallStopSignals();
    if (model == "th") {
        qmtest::PanasonicTHSimulator display;
        return Run(display, false);
    }
    qmtest::PanasonicPTSimulator display;
    return Run(display, true);
}
