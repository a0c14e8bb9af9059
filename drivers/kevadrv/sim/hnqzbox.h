// Simulated device: an HNQZ box with two AM/FM tuners on a serial line.
// Delays: none. Echo: none; every CR-terminated line, known or not, is answered with one 31-byte
// status frame of both tuners. Garbage: a line it does not know changes nothing and still gets
// the status frame.
#pragma once
#include <array>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// An HNQZ box with two AM/FM tuners: commands "X1", "T1B2", "T2B1F1010", "T1A1", "T1P05",
// "T1L05", "Q3", each ending in CR, answered with one status frame of 31 bytes: a 15-byte half
// per tuner ("T1B2P05F1011" and padding: tuner, band 1 AM or 2 FM, preset, frequency in MHz x 10
// or kHz), then CR.
class HnqzBox : public LineDevice {
public:
    struct Tuner {
        int band = 2;
        int frequency = 1011;
        int preset = 0;
    };

    Tuner& tuner(int n) { return m_tuners.at(static_cast<std::size_t>(n - 1)); }
    std::string Frame() const;
    bool power = true;
    // The frequency each preset 1-30 holds, by tuner.
    std::array<std::array<int, 31>, 2> presets{};

protected:
    std::string Answer(const std::string& line) override;

private:
    void TunerCommand(Tuner& tuner, int n, const std::string& command);

    std::array<Tuner, 2> m_tuners{{{2, 1011, 0}, {1, 1010, 0}}};
};

}  // namespace qmtest
