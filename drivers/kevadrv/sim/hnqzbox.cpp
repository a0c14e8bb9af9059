#include "drivers/kevadrv/sim/hnqzbox.h"

#include <cstdio>
#include <cstdlib>

namespace qmtest {

std::string HnqzBox::Frame() const {
    std::string frame;
    for (int n = 1; n <= 2; ++n) {
        const Tuner& t = m_tuners[static_cast<std::size_t>(n - 1)];
        char half[32];
        std::snprintf(half, sizeof half, "T%dB%dP%02dF%04d   ", n, t.band, t.preset, t.frequency);
        frame += half;
    }
    return frame + "\r";
}

std::string HnqzBox::Answer(const std::string& line) {
    if (line == "X1" || line == "X0") power = line == "X1";
    if (line.size() >= 3 && line[0] == 'T' && (line[1] == '1' || line[1] == '2'))
        TunerCommand(tuner(line[1] - '0'), line[1] - '0', line.substr(2));
    return Frame();
}

void HnqzBox::TunerCommand(Tuner& t, int n, const std::string& command) {
    const char what = command[0];
    const int number = std::atoi(command.c_str() + 1);
    if (what == 'B') {
        t.band = number == 1 ? 1 : 2;
        if (command.size() > 3 && command[2] == 'F') t.frequency = std::atoi(command.c_str() + 3);
    } else if (what == 'A') {
        t.frequency += (number ? 1 : -1) * (t.band == 2 ? 2 : 10);
    } else if (what == 'P' && number >= 1 && number <= 30) {
        t.preset = number;
        if (presets[n - 1][number]) t.frequency = presets[n - 1][number];
    } else if (what == 'L' && number >= 1 && number <= 30) {
        presets[n - 1][number] = t.frequency;
        t.preset = number;
    }
}

}  // namespace qmtest
