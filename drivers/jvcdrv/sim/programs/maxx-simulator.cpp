// A JVC or Maxx LCOS projector for the demo house and the end-to-end tests, on a pseudo-terminal.
//
//   maxx-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each line it takes is
// printed ("received !1 U0F 0001"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   error           it answers the next line with an error
#include "drivers/displayframe/sim/displayprogram.h"
#include "drivers/jvcdrv/sim/maxxsimulator.h"

int main(int argc, char** argv) {
    return qmtest::RunDisplayProgram<qmtest::MaxxSimulator>(
        argc, argv, "maxx-simulator", [](qmtest::MaxxSimulator& projector, const std::string& line) {
            if (line != "error") return false;
            ++projector.errors;
            return true;
        });
}
