// A Xantech HD44C (8 zones) switch's serial port for the demo house and the end-to-end tests.
//
//   xantech-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received <command>". Lines on the standard input are its remote control, a
// zone's keypad:
//   zone ZONE on|off INPUT   sets the zone's power and input (seen at the next query)
//   silent|answer            it stops or starts answering
#include <sstream>
#include <string>

#include "drivers/avswitch/testing/switchsimulatorprogram.h"
#include "drivers/xantechdrv/sim/hd44simulator.h"

int main(int argc, char** argv) {
    qmtest::HD44Simulator hd44;
    const auto remote = [&](const std::string& line) {
        if (line == "silent" || line == "answer") {
            hd44.silent = line == "silent";
            return true;
        }
        std::istringstream words(line);
        std::string word, power;
        int zone = 0, input = 0;
        if (!(words >> word >> zone >> power >> input) || word != "zone" || (power != "on" && power != "off")) return false;
        hd44.Keypad(zone, power == "on", input);
        return true;
    };
    return qmtest::RunSwitchSimulator("xantech-simulator", argc, argv, hd44, remote, [&] { return hd44.commands; });
}
