// An InFocus 7210 projector for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   infocus-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed ("received PWR1"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   on|off          its own power button
#include "drivers/displayframe/sim/displayprogram.h"
#include "drivers/infocusdrv/sim/infocussimulator.h"

int main(int argc, char** argv) {
    return qmtest::RunDisplayProgram<qmtest::InFocusSimulator>(
        argc, argv, "infocus-simulator", [](qmtest::InFocusSimulator& projector, const std::string& line) {
            if (line != "on" && line != "off") return false;
            projector.power = line == "on";
            return true;
        });
}
