#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// An NEC GT-6000 projector's side of its RS-232 line (38400 8N1). It takes frames starting with
// 02: 02 00 and 02 01 power on and off (6 bytes), 02 03 an input select (8 bytes, the input code
// seventh), each ended by the low byte of the sum of the bytes before it. A frame whose sum is
// wrong is counted and refused; every frame is answered with bytes of its own (22 and the
// command byte, or A2 for a refusal), which its controller ignores.
class NECSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    bool power = false;
    std::uint8_t input = 0x01;
    int badSums = 0;
    // Every frame taken, its bytes in hex ("020000000002").
    std::vector<std::string> commands;

private:
    std::string m_pending;
};

}  // namespace qmtest
