/*
 * Plays the tuner for the tests: Answer applies a command line to the state and returns
 * StatusLine, which shows the frequency of the band in use.
 */
#include "drivers/parasounddrv/sim/ztunersim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qmtest {

std::string ZTunerSimulator::StatusLine() const {
    // FM is held in tenths of a MHz: 979 prints as " 97.90", padded to six places.
    char line[40];
    if (fm)
        std::snprintf(line, sizeof line, "*PW%d BD1 ST1  FR%6.2f\r", on ? 1 : 0, fmFrequency / 10.0);
    else
        std::snprintf(line, sizeof line, "*PW%d BD2 ST0  FR%-6d\r", on ? 1 : 0, amFrequency);
    return line;
}

std::string ZTunerSimulator::Answer(const std::string& line) {
    if (line == "R 1 13") return StatusLine();
    if (line.size() < 7 || line.compare(0, 4, "W 1 ") != 0) return {};
    const std::string value = line.substr(line.find(' ', 4) + 1);
    // atoi stops at the space: "W 1 7 97.9" gives 7 here and "97.9" as the value.
    switch (std::atoi(line.c_str() + 4)) {
        case 1: on = value == "1"; break;
        case 8: fm = value == "1"; break;
        case 6: {
            const int by = value == "1" ? 1 : -1;
            if (fm) fmFrequency = std::clamp(fmFrequency + 2 * by, 875, 1079);
            else amFrequency = std::clamp(amFrequency + 10 * by, 530, 1710);
            break;
        }
        case 7:
            // Rounded, because the product may fall just below the whole number and a plain cast
            // would lose a tenth.
            if (fm) fmFrequency = static_cast<int>(std::lround(std::atof(value.c_str()) * 10));
            else amFrequency = std::atoi(value.c_str());
            break;
        default: return {};
    }
    return StatusLine();
}

}  // namespace qmtest
