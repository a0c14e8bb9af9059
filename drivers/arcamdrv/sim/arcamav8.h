// Simulated device: an Arcam AV8 surround processor on its serial line (38400 8N1). Commands are
// text lines ended by CR: "Z1PWR1" (power of zone 1 on), "Z2AUD5" / "Z2VID5" (audio / video input
// "1"-"9", "A", or "B" for zone 2 following zone 1), "Z1VOL-21" (volume in dB, -53 to +19);
// queries "?Z1PWR", "?Z1VOL", "?Z1AUD". Each command and query is answered at once with the
// state it addresses ("Z1VOL-21", "Z1AUD0" while the zone is off), ended by the settable
// terminator (CR, CR LF or LF). Delays: none. Garbage: a line of another shape, or for a zone
// other than 1 and 2, gets no answer; silence is the wire's (SetAnswering).
#pragma once
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

class ArcamAv8 : public LineDevice {
public:
    struct Zone {
        bool on = false;
        char input = '1';
        int volume = -30;  // dB
    };

    Zone zones[2];
    std::string terminator = "\r";

    // A line as the processor ends it.
    std::string Line(const std::string& text) const { return text + terminator; }

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Report(int zone, const std::string& what);
};

}  // namespace qmtest
