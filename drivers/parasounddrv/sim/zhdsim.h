#pragma once
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Zhd's side of its RS-232 line (9600 8N1): command lines "IN1" to "IN5" select an input,
// "IN0" turns the zone off, "RI" asks for the input and "RS1" for the status. It answers "*INn"
// CR with the input now on (n 0: off), "*RS1" CR to the status request, "*ER" CR to anything else.
class ZhdSimulator : public LineDevice {
public:
    // Device state; under the wire's lock. 0: off.
    int input = 0;

protected:
    std::string Answer(const std::string& line) override;
};

}  // namespace qmtest
