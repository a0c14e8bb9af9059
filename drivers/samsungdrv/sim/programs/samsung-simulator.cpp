// A Samsung DLP display for the end-to-end tests, on a pseudo-terminal.
//
//   samsung-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed in hex ("received 08220A000000CC"). Lines on the standard input are its remote control:
//   silent|answer   it stops or starts answering
//   split|whole     its answers come in two pieces, or whole
#include "drivers/displayframe/sim/displayprogram.h"
#include "drivers/samsungdrv/sim/samsungdlpsimulator.h"

int main(int argc, char** argv) {
    return qmtest::RunDisplayProgram<qmtest::SamsungDLPSimulator>(
        argc, argv, "samsung-simulator", [](qmtest::SamsungDLPSimulator& display, const std::string& line) {
            if (line != "split" && line != "whole") return false;
            display.split = line == "split";
            return true;
        });
}
