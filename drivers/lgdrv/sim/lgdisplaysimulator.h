#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// An LG display's side of its RS-232 line (9600 8N1). It takes CR-ended commands of two letters,
// a set id and a hex value ("ka 00 01"), carries out those for set 00 or its own set, and answers
// with the second letter, its set id, "OK" (or "NG" for a command it does not know) and the value,
// ending with "x" ("a 01 OK01x"). It keeps its power, input, aspect and volume. Its answers can
// wait until the test lets them go, stay away, come in two pieces or wait to go with the next.
class LGDisplaySimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    int setId = 1;
    bool power = false;
    int input = -1;   // the value of the last "kb", or 0x91 after "xb"
    int aspect = -1;
    int volume = -1;
    // Every command taken, without its CR ("kf 00 39").
    std::vector<std::string> commands;
    int Count(const std::string& command) const;

    bool pairs = false;  // each answer waits to go in one chunk with the next

    static std::string Reply(char letter, int set, bool ok, int value);

private:
    std::string Answer(const std::string& line);

    std::string m_pending;
    std::string m_paired;
};

}  // namespace qmtest
