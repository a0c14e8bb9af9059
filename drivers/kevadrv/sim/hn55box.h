// Simulated device: an HN55/HN33 tuner box on a serial line or TCP port 4000.
// Delays: none. Echo: a command is answered by its status line, the command again with "*" for
// "&" ("&HN,R1,TUNE,9850" gives "*HN,R1,TUNE,9850"). Garbage: a line it does not know, or one for a
// tuner it does not have, gets "*HN,ERROR".
#pragma once
#include <array>
#include <map>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// An HN55/HN33 tuner box: commands "&HN,R1,TUNE,9850" CR, answered with status lines
// "*HN,R1,TUNE,9850" CR. It holds AM/FM tuners R1-R4 and Sirius tuners S1-S4 (frequencies in the
// box's units: FM 10 kHz, AM kHz; Sirius channels) and its preset memory of four groups of 99,
// which "CH,CONFIG,PRESETS,STATUS" lists, ending with "*HN,ACK". A station may carry texts (MDF).
class Hn55Box : public LineDevice {
public:
    struct Tuner {
        bool fm = true;
        int value = 9850;
        char group = 'A';
    };
    // A preset: "FM" "AM" or "CH" (Sirius) with its value; empty when value is 0.
    struct Preset {
        std::string band;
        int value = 0;
    };

    Tuner& AMFM(int n) { return m_amfm.at(static_cast<std::size_t>(n - 1)); }
    Tuner& Sirius(int n) { return m_sirius.at(static_cast<std::size_t>(n - 1)); }
    // Presets of group 'A'-'D', number 1-99, in the AM/FM or the Sirius memory.
    Preset& AMFMPreset(char group, int number) { return m_amfmPresets.at(Slot(group, number)); }
    Preset& SiriusPreset(char group, int number) { return m_siriusPresets.at(Slot(group, number)); }
    // The station text that a tune to this value (box units) reports.
    std::map<int, std::string> stations;
    bool power = true;
    bool feedback = true;
    // A box that lists its presets but never says "ACK".
    bool endDump = true;

protected:
    std::string Answer(const std::string& line) override;

private:
    static std::size_t Slot(char group, int number) { return static_cast<std::size_t>((group - 'A') * 99 + number - 1); }
    std::string TunerAnswer(const std::string& address, const std::string& command);
    std::string Report(const std::string& address, const Tuner& tuner) const;
    std::string Dump() const;

    std::array<Tuner, 4> m_amfm;
    std::array<Tuner, 4> m_sirius{{{false, 1, 'A'}, {false, 1, 'A'}, {false, 1, 'A'}, {false, 1, 'A'}}};
    std::array<Preset, 396> m_amfmPresets;
    std::array<Preset, 396> m_siriusPresets;
};

}  // namespace qmtest
