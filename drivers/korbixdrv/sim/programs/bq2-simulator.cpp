// A BQ2 bus converter for the demo house, with as many keypads without an address as asked
// (one unless told), an N47B amplifier of as many chassis (one unless told) and W3434F matrix
// units (one unless told), reporting firmware 1.0.2.4 at power-on.
//
//   bq2-simulator --pty [--keypads N] [--chassis N] [--units N]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Lines on the
// standard input are its remote control, and each frame the controller sends is printed as
// "received type T B1 B2 ..." (its first twelve payload bytes):
//   poweron        the converter restarts and reports its firmware
//   announce N     keypad N (from 0) asks the controller for an address
//   keypad         one more keypad on the bus, without an address
//   touch N X Y [SX SY]  keypad N is touched at X, Y of its touch surface (0-1000), at SX, SY of
//                  its screen when given
//   release N      keypad N's touch ends
//   pause          a pause notice
//   silent|answer  the converter stops or starts answering
//   report K       amplifier chassis K (from 0) reports its zones, sense inputs and audio
//   sense K BITS   chassis K's sense inputs become BITS and it reports
//   matrix U       matrix unit U (from 0) counts every report changed and sends its counters
//   audio U I ON   input I (1-16) of unit U hears audio (1) or not (0), and the unit's counters go
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/korbixdrv/sim/bq2simulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {
constexpr std::size_t kShownBytes = 12;
}

int main(int argc, char** argv) {
    int keypads = 1, chassis = 1, units = 1;
    bool usage = argc >= 2 && argc % 2 == 0 && std::string(argv[1]) == "--pty";
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--keypads") keypads = std::atoi(argv[i + 1]);
        else if (option == "--chassis") chassis = std::atoi(argv[i + 1]);
        else if (option == "--units") units = std::atoi(argv[i + 1]);
        else usage = false;
    }
    if (!usage || keypads < 0 || keypads > 64 || chassis < 1 || chassis > 4 || units < 0 || units > 16) {
        std::fprintf(stderr, "usage: bq2-simulator --pty [--keypads N] [--chassis N] [--units N]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::BQ2Simulator simulator;
    if (!simulator.IsOpen()) {
        std::fprintf(stderr, "bq2-simulator: no pseudo-terminal\n");
        return 1;
    }
    for (int i = 0; i < keypads; ++i) simulator.Remote("keypad");
    {
        auto lock = simulator.Lock();
        simulator.amplifier = qmtest::N47BAmplifier(chassis);
        simulator.matrix = qmtest::W3434FMatrix(units);
    }
    std::printf("pty %s\n", simulator.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("bq2-simulator", [&](const std::string& line) { return simulator.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = simulator.Lock();
                                    std::vector<std::string> lines;
                                    // Each frame's type and its first payload bytes, in decimal.
                                    for (std::size_t i = from; i < simulator.frames.size(); ++i) {
                                        const auto& frame = simulator.frames[i];
                                        std::string line = "type " + std::to_string(frame.type);
                                        for (std::size_t b = 0; b < frame.payload.size() && b < kShownBytes; ++b)
                                            line += " " + std::to_string(frame.payload[b]);
                                        lines.push_back(line);
                                    }
                                    return lines;
                                });
    return 0;
}
