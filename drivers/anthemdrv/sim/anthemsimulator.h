#pragma once
#include <array>
#include <string>

#include "drivers/lineport/sim/linesimulator.h"
#include "drivers/lineport/sim/seekingradio.h"

namespace qmtest {

// The Anthem Statement D2's side of its RS-232 line (19200 8N1). It takes lines ending in LF (a
// CR before it is dropped): zone power "PzP1" / "PzP0", input "PzSi", volume "PzVM-20.5" /
// "PzVM+2.0", the key commands "!1..." and the polls "PzP?", "PzS?", "PzV?", which it answers
// "PzP1", "PzS5", "PzVM-20.5"; the tuner's "TFT 98.7" (MHz), "TAT1010" (kHz), the seeks "T+"
// and "T-" and the poll "TT?", answered with the frequency of the band it is on. A seek moves the
// frequency a step on each of the next few polls before it settles. Answers end in LF; commands
// are not answered.
class AnthemSimulator : public LineSimulator, public SeekingRadio {
public:
    AnthemSimulator() : LineSimulator(false) {}

    static constexpr int kZones = 3;

    struct Zone {
        bool on = false;
        int input = 0;
        double dB = -40.0;
    };

    // Device state; under the wire's lock.
    std::array<Zone, kZones> zones;

    static std::string Reply(const std::string& text) { return text + "\n"; }
    std::string FrequencyLine() const;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string ZoneLine(const std::string& line);
    std::string TunerLine(const std::string& line);
};

}  // namespace qmtest
