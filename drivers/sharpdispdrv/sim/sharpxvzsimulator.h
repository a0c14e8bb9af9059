#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Sharp XV-Z projector's side of its RS-232 line (9600 8N1). It takes 9-byte commands (four
// letters, three spaces, a parameter character, CR) and answers "OK" with CR. "TPOW   1" is
// answered with its power in the fourth place ("   1"): 0 standby and while its lamp warms up,
// 1 on, 3 while it shuts down and 2 while it cools down, on the line's clock; "ICHK????" with
// its input, 1 to 7.
class SharpXVZSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    std::uint32_t warmUpMs = 20000;
    std::uint32_t shutdownMs = 2000;
    std::uint32_t coolDownMs = 30000;
    int input = 1;
    // Every command taken, its 8 characters ("POWR   1").
    std::vector<std::string> commands;
    int Count(const std::string& command) const;
    // The power it reports now.
    char Power() const;

private:
    bool m_bOn = false;
    bool m_bSwitched = false;
    std::uint32_t m_nSwitchedAt = 0;
    std::string m_pending;
};

}  // namespace qmtest
