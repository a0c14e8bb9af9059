/*
 * Answers one line at a time: a valid input line and RI share the last return and report the
 * current input.
 */
#include "drivers/parasounddrv/sim/zhdsim.h"

namespace qmtest {

std::string ZhdSimulator::Answer(const std::string& line) {
    if (line.size() == 3 && line.compare(0, 2, "IN") == 0 && line[2] >= '0' && line[2] <= '5') input = line[2] - '0';
    else if (line == "RS1") return "*RS1\r";
    else if (line != "RI") return "*ER\r";
    return "*IN" + std::to_string(input) + "\r";
}

}  // namespace qmtest
