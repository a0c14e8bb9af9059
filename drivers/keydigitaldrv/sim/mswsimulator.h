#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Key Digital MSW8x8 or MSW8x16's side of its RS-232 line (4800 8N1): eight inputs, outputs
// in groups of four. Every command is four characters without terminator: "0123" puts input 3
// on place 2 of group 01, "01n2" takes the output's audio along with it, "01m2" leaves the output
// without input, "01ww" asks for the group. A route and a request are answered with the group's
// report: "UU", the inputs of its four outputs (0: none), the group number in two digits.
class MSWSimulator : public WireDevice {
public:
    static constexpr int kInputs = 8;

    explicit MSWSimulator(int outputs = 8) : inputs(static_cast<std::size_t>(outputs)) {}

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // The front panel puts an input on an output (from 1), reported or not.
    void Panel(int output, int input, bool report);

    // Device state; under the wire's lock.
    std::vector<int> inputs;            // input on each output, 0 none
    std::vector<std::string> commands;  // every command taken
    bool silent = false;                // takes commands, answers nothing

private:
    std::string Answer(const std::string& command);
    std::string Report(int group) const;

    std::string m_pending;
    std::string m_panel;
};

}  // namespace qmtest
