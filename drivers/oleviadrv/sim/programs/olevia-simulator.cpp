// An Olevia Series-3 display for the end-to-end tests, on a pseudo-terminal.
//
//   olevia-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed in hex ("received BE05900053"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   trickle|whole   its answers come a byte at a time, or whole
//   freeze|thaw     its changes stop showing, or show again
//   skip            the next source step jumps a source
#include "drivers/displayframe/sim/displayprogram.h"
#include "drivers/oleviadrv/sim/oleviasimulator.h"

int main(int argc, char** argv) {
    return qmtest::RunDisplayProgram<qmtest::OleviaSimulator>(
        argc, argv, "olevia-simulator", [](qmtest::OleviaSimulator& display, const std::string& line) {
            if (line == "skip") ++display.skips;
            else if (line == "trickle" || line == "whole") display.trickle = line == "trickle";
            else if (line == "freeze" || line == "thaw") display.frozen = line == "freeze";
            else return false;
            return true;
        });
}
