// An NEC GT-6000 projector for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   nec-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed ("received 020000000002"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   on|off          its own power button
#include "drivers/displayframe/sim/displayprogram.h"
#include "drivers/necdrv/sim/necsimulator.h"

int main(int argc, char** argv) {
    return qmtest::RunDisplayProgram<qmtest::NECSimulator>(
        argc, argv, "nec-simulator", [](qmtest::NECSimulator& display, const std::string& line) {
            if (line != "on" && line != "off") return false;
            display.power = line == "on";
            return true;
        });
}
