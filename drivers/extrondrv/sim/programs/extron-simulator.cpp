// An Extron CrossPoint 300 88HVA switch's serial port for the demo house and the end-to-end tests.
//
//   extron-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received <command>" (ESC as "ESC"). Lines on the standard input are its remote
// control, the switch's front panel:
//   tie INPUT OUTPUT   ties the input to the output and reports it
//   silent|answer      it stops or starts answering
#include <sstream>
#include <string>
#include <vector>

#include "drivers/avswitch/testing/switchsimulatorprogram.h"
#include "drivers/extrondrv/sim/crosspointsimulator.h"

namespace {

std::string Printable(std::string command) {
    if (!command.empty() && command[0] == '\x1b') command = "ESC" + command.substr(1, command.size() - 2);
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    qmtest::CrossPointSimulator crosspoint;
    const auto remote = [&](const std::string& line) {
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
    return qmtest::RunSwitchSimulator("extron-simulator", argc, argv, crosspoint, remote, [&] {
        std::vector<std::string> lines;
        for (const std::string& command : crosspoint.commands) lines.push_back(Printable(command));
        return lines;
    });
}
