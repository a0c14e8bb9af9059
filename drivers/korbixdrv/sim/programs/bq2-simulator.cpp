// A BQ2 bus converter for the demo house, with as many keypads without an address as asked
// (one unless told), reporting firmware 1.0.2.4 at power-on.
//
//   bq2-simulator --pty [--keypads N]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Lines on the
// standard input are its remote control:
//   poweron        the converter restarts and reports its firmware
//   announce N     keypad N (from 0) asks the controller for an address
//   keypad         one more keypad on the bus, without an address
//   pause          a pause notice
//   silent|answer  the converter stops or starts answering
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/korbixdrv/sim/bq2simulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    int keypads = 1;
    const bool usage = (argc == 2 || (argc == 4 && std::string(argv[2]) == "--keypads")) && std::string(argv[1]) == "--pty";
    if (argc == 4 && usage) keypads = std::atoi(argv[3]);
    if (!usage || keypads < 0 || keypads > 64) {
        std::fprintf(stderr, "usage: bq2-simulator --pty [--keypads N]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::BQ2Simulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "bq2-simulator: no pseudo-terminal\n");
        return 1;
    }
    for (int i = 0; i < keypads; ++i) simulator.Remote("keypad");
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("bq2-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    std::vector<std::string> lines;
                                    for (std::size_t i = from; i < simulator.frames.size(); ++i)
                                        lines.push_back("type " + std::to_string(simulator.frames[i].type));
                                    return lines;
                                });
    return 0;
}
