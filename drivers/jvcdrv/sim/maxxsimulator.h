#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A JVC or Maxx LCOS projector's side of its RS-232 line (8N1, 9600 or 19200 baud). It takes
// "!1 " commands and "?1 " queries ended by CR. A command is acknowledged "@1 0"; "?1 Z03" is
// answered "@1 0Z03 " with its power (0 standby and while its lamp warms up, 1 on, 2 while it
// cools down) on the line's clock, and "?1 U1A" "@1 0 " with its input (0, 1, 3, 4 or 5). A good
// answer has "0" in its fourth place; while errors is above 0 it answers "@1 1" and counts down.
// Every answer ends with CR.
class MaxxSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    std::uint32_t warmUpMs = 20000;
    std::uint32_t coolDownMs = 30000;
    char input = '1';
    int errors = 0;
    // Every line taken, without its CR ("!1 U0F 0001").
    std::vector<std::string> commands;
    int Count(const std::string& command) const;
    // The power it reports now.
    char Power() const;

private:
    std::string Answer(const std::string& line);

    bool m_bOn = false;
    bool m_bSwitched = false;
    std::uint32_t m_nSwitchedAt = 0;
    std::string m_pending;
};

}  // namespace qmtest
