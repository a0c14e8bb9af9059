#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Pioneer plasma display's side of its RS-232 line (4800 8N1). It takes frames of STX, an
// address ("**" for every display, or two digits), a three-letter command, an optional
// three-character parameter and ETX; bytes outside a frame are ignored. A frame for its own
// address or for "**" is carried out and answered with STX, its address, the command and ETX
// ("ERR" in place of an unknown command's). It keeps its power, input and size mode. Its answers
// can wait until the test lets them go, stay away, come in two pieces or follow noise.
class PioneerPDPSimulator : public WireDevice, public AnswerStyle {
public:
    static constexpr char kSTX = '\x02';
    static constexpr char kETX = '\x03';

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    int address = 0;  // its own Display ID
    bool power = false;
    std::string input;     // the last input command with its parameter ("INPS03", "ING")
    std::string sizeMode;  // the parameter of the last size mode ("S08")
    // Every frame taken for it, as address, command and parameter ("**PON", "07INPS01").
    std::vector<std::string> frames;
    int Count(const std::string& frame) const;

    std::string noise;  // sent before each answer

    static std::string Frame(const std::string& body) { return kSTX + body + kETX; }

private:
    std::string Answer(const std::string& body);

    std::string m_pending;
};

}  // namespace qmtest
