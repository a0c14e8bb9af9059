#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/stopsignal.h"
#include "tests/support/devicewire.h"
#include "tests/support/remotelines.h"

namespace qmtest {

// The body of a switch simulator program, "NAME --pty": the device on a pseudo-terminal, "pty
// <device>" printed once it listens, then its remote control on the standard input until SIGINT
// or SIGTERM. remote takes one line (false: not understood) and commands gives every command the
// device took, as printed; both run under the wire's lock. The program's exit code.
inline int RunSwitchSimulator(const char* program, int argc, char** argv, WireDevice& device,
                              const std::function<bool(const std::string&)>& remote,
                              const std::function<std::vector<std::string>()>& commands) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: %s --pty\n", program);
        return 2;
    }
    platform::InstallStopSignals();
    DeviceWire wire(device, DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "%s: no pseudo-terminal\n", program);
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    RunRemoteControlled(
        program,
        [&](const std::string& line) {
            auto lock = wire.Lock();
            return remote(line);
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return LinesFrom(commands(), from);
        });
    return 0;
}

}  // namespace qmtest
