#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Sharp LC television's side of its RS-232 line (9600 8N1). It takes 9-byte commands (four
// characters of command, four of parameter, CR), carries out what it knows and answers "OK" or,
// for an unknown command, "ERR", each with CR. It can stay silent for a set number of commands,
// or for good.
class SharpLCDSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    bool power = false;
    std::string input;  // the last input command and parameter ("INP21")
    int wide = -1;
    int ignore = 0;  // commands still to leave unanswered
    // Every command taken, its 8 characters ("POWR1   ").
    std::vector<std::string> commands;
    int Count(const std::string& command) const;

private:
    std::string m_pending;
};

}  // namespace qmtest
