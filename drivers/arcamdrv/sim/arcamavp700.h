// Simulated device: an Arcam AVP700 surround processor with its AM/FM tuner on its serial line
// (38400 8N1). Commands are "PC_", a group, a zone ("1" main, "2" zone 2) and a value character,
// then CR: "*" power ("1" on, "0" standby), "1" input (an input id: "0"-"5", ":", "8", "6" the
// tuner on FM, "7" the tuner on AM), "0" volume ("0" + percent), "." mute, "3"-"6" listen modes;
// the value "9" queries the group instead ("PC_*19"). The tuner takes "PC_9~1" / "PC_9~0" (seek
// up / down, 0.1 MHz or 10 kHz) and "PC_@~9" (frequency query). Each command is answered at once
// with "AV_", the group, "P", the zone and the value, CR; the frequency answer carries "0" + the
// MHz and "0" + the hundredths (FM), or "0" + the hundreds of kHz and "0" + the rest (AM), in
// place of zone and value. Delays: none. Garbage: a command of another shape, group or zone gets
// no answer; silence is the wire's (SetAnswering).
#pragma once
#include <map>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

class ArcamAvp700 : public LineDevice {
public:
    struct Zone {
        bool on = false;
        bool muted = false;
        int volume = 30;
        char input = '0';
        std::map<char, char> modes;  // listen-mode group -> value
    };

    Zone zones[2];
    bool fm = true;
    int fmHundredths = 10150;  // 101.50 MHz
    int amKHz = 1000;

    // An answer as the processor frames it.
    static std::string Reply(char group, char zone, char value);
    // The frequency answer of the tuner's state, and one that carries the two numbers given.
    std::string FrequencyReply() const;
    static std::string FrequencyReply(int high, int low);

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Zoned(char group, int n);
};

}  // namespace qmtest
