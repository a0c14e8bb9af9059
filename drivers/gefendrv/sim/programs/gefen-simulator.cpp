// A Gefen HDMI 4x4 matrix's serial port for the end-to-end tests.
//
//   gefen-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each command it takes
// is printed as "received <command>". The matrix answers nothing and has no remote control.
#include <string>

#include "drivers/avswitch/testing/switchsimulatorprogram.h"
#include "drivers/gefendrv/sim/hdmimatrixsimulator.h"

int main(int argc, char** argv) {
    qmtest::HDMIMatrixSimulator matrix(4);
    return qmtest::RunSwitchSimulator(
        "gefen-simulator", argc, argv, matrix, [](const std::string&) { return false; }, [&] { return matrix.Lines(); });
}
