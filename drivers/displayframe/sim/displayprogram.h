#pragma once
#include <cstdio>
#include <string>

#include "platform/stopsignal.h"
#include "tests/support/devicewire.h"
#include "tests/support/remotelines.h"

namespace qmtest {

// The main of a display simulator program ("<name> --pty"): prints "pty <device>" once it
// listens, then runs until SIGINT or SIGTERM, printing each command the display takes. Lines on
// the standard input are its remote control: "silent" and "answer" for every display, and what
// remote (display, line) takes (true when it knew the line); under the wire's lock.
template <typename Display, typename Remote>
int RunDisplayProgram(int argc, char** argv, const char* name, Remote remote) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: %s --pty\n", name);
        return 2;
    }
    platform::InstallStopSignals();
    Display display;
    DeviceWire wire(display, DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "%s: no pseudo-terminal\n", name);
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    RunRemoteControlled(
        name,
        [&](const std::string& line) {
            auto lock = wire.Lock();
            if (line == "silent" || line == "answer") display.silent = line == "silent";
            else return remote(display, line);
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return LinesFrom(display.commands, from);
        });
    return 0;
}

}  // namespace qmtest
