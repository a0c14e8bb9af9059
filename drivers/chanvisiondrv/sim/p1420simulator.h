#pragma once
#include <array>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Channel Vision P-1420's side of its RS-232 line (9600 8N1): six inputs, four outputs. It
// takes selections of exactly 8 characters, "SBIiiOoo" (input 01-06 to output 01-04), with no
// terminator, and answers each 8 bytes: "[OooIii]" for a selection made, "[ERROR!]" for anything
// else. A unit set to answer short sends only the first bytes of its answer.
class P1420Simulator : public WireDevice {
public:
    static constexpr std::size_t kMessageSize = 8;

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    std::array<int, 4> routing = {0, 0, 0, 0};  // the input (1-6) on each output, 0 none
    std::vector<std::string> selections;         // every 8-character message taken
    std::size_t answerBytes = kMessageSize;      // how much of each answer goes out

private:
    std::string Answer(const std::string& message);

    std::string m_pending;
};

}  // namespace qmtest
