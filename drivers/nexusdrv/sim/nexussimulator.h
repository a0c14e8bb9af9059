#pragma once
#include <array>
#include <string>

#include "drivers/lineport/sim/linesimulator.h"
#include "drivers/lineport/sim/seekingradio.h"

namespace qmtest {

// The Nexus C-6 controller's side of its RS-232 line (9600 8N1) with a T-2 AM/FM tuner and a T-2
// XM tuner behind it. It takes lines ending in CR LF (a bare CR or LF ends one too): zone power
// "Z zz s", input "S zz i" ('T' the tuner), attenuation "V zz aa", function keys "F zz cc" and the
// polls "Z zz ?", "S zz ?", "V zz ?", each answered with the zone's state ("Z011", "S02T",
// "V0312"); the tuner's "AMB", "FMB", "FMS", "AMFffff" (kHz), "FMFffff" (0.1 MHz), "SEEK+",
// "SEEK-", "FREQ?" (answered "FM101.1" or "AM1010") and the XM tuner's "CHccc" and "MON1"
// (answered "MON1 ccc|name|genre|artist|track"). A seek moves the frequency a step on each of the
// next few "FREQ?" before it settles. Answers end in CR LF; lines it does not know go unanswered.
class NexusSimulator : public LineSimulator, public SeekingRadio {
public:
    NexusSimulator() : LineSimulator(true) {}

    static constexpr int kZones = 18;

    struct Zone {
        bool on = false;
        int input = 1;         // 0 is the tuner
        int attenuation = 40;  // dB below full
    };

    // Device state; under the wire's lock.
    std::array<Zone, kZones> zones;
    int xmChannel = 23;
    std::string artist = "Artist";
    std::string track = "Track";

    // An answer line as the controller sends it.
    static std::string Reply(const std::string& text) { return text + "\r\n"; }
    std::string FrequencyLine() const;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string ZoneLine(const std::string& line);
    std::string TunerLine(const std::string& line);
};

}  // namespace qmtest
