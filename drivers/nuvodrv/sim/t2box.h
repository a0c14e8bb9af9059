// Simulated device: a Nuvo T2 tuner box on its RS-232 line (9600 8N1) with tuners A and B.
// Commands are "*T'A'<text>" or, for the box as a whole, "*ON" / "*OFF", each ending in CR; the
// box answers with "#T'A'..." lines ("ON,FM97.10", "ON,AM1010", "ON,XM007,"Name"", "ON,SR25",
// "OFF", "CHAN"..."") and "#OFF" when it is switched off. XM channels are typed as key words
// after "DIR" and taken on "ENTER".
#pragma once
#include <array>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

class T2Box : public LineDevice {
public:
    struct Tuner {
        int on = 1;
        std::string band = "FM";  // FM, AM, XM or SR
        double fm = 97.1;
        int am = 1010;
        int channel = 1;
        std::string typed;  // direct-entry digits so far
        bool entering = false;
    };

    std::array<Tuner, 2> tuners;
    std::string channelName = "Deep Tracks";
    std::string artist = "The Artist";
    std::string title = "The Title";

    Tuner& At(char letter) { return tuners[letter == 'B' ? 1 : 0]; }
    std::string Status(char letter);

protected:
    std::string Answer(const std::string& line) override;
};

}  // namespace qmtest
