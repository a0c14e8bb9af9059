// Simulated device: a ZPQ6 box of XM tuners on a serial line.
// Delays: none. Echo: an accepted command is answered with a line repeating its code (a channel
// change with the channel report). Garbage: a line not starting with "*", a tuner it does not
// have, or a channel or preset command the tuner's mode does not allow gets no answer.
#pragma once
#include <array>
#include <map>
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// A ZPQ6 box of XM tuners: commands "*" code [arguments] [tuner suffix "1", "2" or "31"] CR, answered
// with lines ending in CR LF that repeat the command's code. A channel change is reported as
// "*CH1,184,XM184,Station,Artist,Title"; a preset as "*PS1,3,184,...". Each tuner has ten presets.
class Zpq6Box : public LineDevice {
public:
    struct Tuner {
        int channel = 1;
        std::array<int, 10> presets{};
    };
    struct Texts {
        std::string station, artist, title;
    };

    Tuner& tuner(int n) { return m_tuners.at(static_cast<std::size_t>(n - 1)); }
    bool power = true;
    std::map<int, Texts> texts;

protected:
    std::string Answer(const std::string& line) override;

private:
    // The tuner a command suffix names, or 0.
    static int TunerOfSuffix(const std::string& suffix);
    std::string ChannelReport(const char* code, int n, int preset = -1) const;

    std::array<Tuner, 3> m_tuners;
    std::array<bool, 3> m_direct{};
    std::array<bool, 3> m_presetMode{};
};

}  // namespace qmtest
