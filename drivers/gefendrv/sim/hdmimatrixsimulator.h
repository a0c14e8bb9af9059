#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Gefen HDMI matrix's side of its RS-232 line: 4x4 (19200 8N1) or 8x8 (9600 8N1). It takes
// route commands ending with CR and answers nothing. The 4x4 takes one character a route: "1" to
// "4" put inputs 1 to 4 on output 1, "5" to "8" on output 2, "9", "a", "b", "c" on output 3 and
// "d" to "g" on output 4; the 8x8 takes the output's letter "A" to "H" and the input's number.
class HDMIMatrixSimulator : public LineDevice {
public:
    explicit HDMIMatrixSimulator(int size = 4) : routes(static_cast<std::size_t>(size)) {}

    // The input on each output (from index 0), 0 none; under the wire's lock.
    std::vector<int> routes;

protected:
    std::string Answer(const std::string& line) override;
};

}  // namespace qmtest
