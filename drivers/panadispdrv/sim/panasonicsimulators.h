#pragma once
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Panasonic TH plasma display's side of its RS-232 line (9600 8N1). It takes STX, a
// three-letter command, an optional ":" and parameter, ETX, carries out what it knows and
// acknowledges with STX, the command, ETX ("ER401" in place of an unknown command). It keeps its
// power, input, aspect and volume.
class PanasonicTHSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    // Device state; under the wire's lock.
    bool power = false;
    std::string input;   // "SL1", "PC1"
    std::string aspect;  // "NORM"; "next" after the command alone
    int volume = -1;
    // Every frame taken, its body ("IMS:PC1", "DAM").
    std::vector<std::string> frames;

    static std::string Frame(const std::string& body) { return '\x02' + body + '\x03'; }

private:
    std::string m_pending;
};

// The Panasonic PT projector's side of its RS-232 line (9600 8N1). It takes STX text ETX
// commands and acknowledges each with STX, the text, ETX; "QPW" is answered with "000" (standby)
// or "001" (on), "QIN" with its input's letters ("HD1"). Its power and input can change by its
// remote (the test sets them); its answers can be held for the test or stay away.
class PanasonicPTSimulator : public WireDevice, public AnswerStyle {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override { return Rest(); }

    bool power = false;
    std::string input = "VID";
    std::vector<std::string> frames;

    static std::string Frame(const std::string& body) { return '\x02' + body + '\x03'; }

private:
    std::string m_pending;
};

}  // namespace qmtest
