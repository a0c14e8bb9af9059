#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// An InFocus 7210 projector's side of its RS-232 line (19200 8N1). It takes "(" text ")"
// commands: (PWR1)/(PWR0) switch it, (SRCn) picks input n, (PSTn) a preset; it answers only the
// queries, (PWR?) with "(0-1,p)" and (SRC?) with "(0-7,n)".
class InFocusSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    bool power = false;
    char input = '0';
    char preset = '0';
    // Every command taken, its text between the brackets.
    std::vector<std::string> commands;

private:
    std::string m_pending;
};

}  // namespace qmtest
