// An Extron CrossPoint 300 88HVA switch's serial port for the demo house and the end-to-end tests.
//
//   extron-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received <command>" (ESC as "ESC"). Lines on the standard input are its remote
// control, the switch's front panel:
//   tie INPUT OUTPUT   ties the input to the output and reports it
//   silent|answer      it stops or starts answering
#include <cstdio>
#include <sstream>
#include <string>

#include "drivers/extrondrv/sim/crosspointsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/devicewire.h"
#include "tests/support/remotelines.h"

namespace {

std::string Printable(std::string command) {
    if (!command.empty() && command[0] == '\x1b') command = "ESC" + command.substr(1, command.size() - 2);
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: extron-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::CrossPointSimulator crosspoint;
    qmtest::DeviceWire wire(crosspoint, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "extron-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    const auto remote = [&](const std::string& line) {
        auto lock = wire.Lock();
        if (line == "silent" || line == "answer") {
            crosspoint.silent = line == "silent";
            return true;
        }
        std::istringstream words(line);
        std::string word;
        int input = 0, output = 0;
        if (!(words >> word >> input >> output) || word != "tie") return false;
        crosspoint.PanelTie(input, output, true);
        return true;
    };
    qmtest::RunRemoteControlled("extron-simulator", remote, [&](std::size_t from) {
        auto lock = wire.Lock();
        std::vector<std::string> lines;
        for (const std::string& command : crosspoint.commands) lines.push_back(Printable(command));
        return qmtest::LinesFrom(lines, from);
    });
    return 0;
}
