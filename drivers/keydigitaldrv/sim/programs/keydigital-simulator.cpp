// A Key Digital MSW8x8 switch's serial port for the end-to-end tests.
//
//   keydigital-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received <command>". Lines on the standard input are its remote control, the
// switch's front panel:
//   route OUTPUT INPUT   puts the input on the output and reports the output's group
//   silent|answer        it stops or starts answering
#include <sstream>
#include <string>

#include "drivers/avswitch/testing/switchsimulatorprogram.h"
#include "drivers/keydigitaldrv/sim/mswsimulator.h"

int main(int argc, char** argv) {
    qmtest::MSWSimulator msw;
    const auto remote = [&](const std::string& line) {
        if (line == "silent" || line == "answer") {
            msw.silent = line == "silent";
            return true;
        }
        std::istringstream words(line);
        std::string word;
        int output = 0, input = 0;
        if (!(words >> word >> output >> input) || word != "route") return false;
        msw.Panel(output, input, true);
        return true;
    };
    return qmtest::RunSwitchSimulator("keydigital-simulator", argc, argv, msw, remote, [&] { return msw.commands; });
}
