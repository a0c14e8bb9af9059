#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Fujitsu plasma display's side of its RS-232 line (4800 8N1). It takes "@G", "@Q" and "%A..."
// commands ended by CR. "@G" opens its communication and "@Q" closes it, each acknowledged
// "@S00"; a "%A" command while the communication is closed, or one it does not know, is refused
// "@E01". Inside the communication a command is acknowledged "@S00", "%A0080" (power) answered
// "@S01008001" on and "@S00008000" in standby, and "%A1080" (input) "@S" with the input's two
// digits ("12" composite ... "00" RGB, "30" the tuner). Every answer ends with CR.
class FujitsuSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    bool power = false;
    bool open = false;
    std::string input = "12";
    // Every command taken, without its CR, and those refused.
    std::vector<std::string> commands;
    int refused = 0;

private:
    std::string Answer(const std::string& command);

    std::string m_pending;
};

}  // namespace qmtest
