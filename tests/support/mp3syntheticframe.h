// Made-up MP3 frames for the frame finders' tests and the radio simulators: a valid MPEG-1 layer III
// header (44.1 kHz, no padding) whose body is one fill byte throughout, so that it holds no false
// sync word.
#pragma once
#include <string>

namespace qmtest {

// rateIndex is the header's bit-rate index (5: 64 kbit/s, 9: 128 kbit/s).
inline std::string SyntheticFrame(int rateIndex, char fill) {
    static constexpr int kKbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    std::string frame("\xFF\xFB", 2);
    frame += static_cast<char>(rateIndex << 4);
    frame += '\xC4';
    frame.resize(static_cast<std::size_t>(144000 * kKbps[rateIndex] / 44100), fill);
    return frame;
}

inline std::string SyntheticFrames(int count, int rateIndex, char fill) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += SyntheticFrame(rateIndex, fill);
    return frames;
}

}  // namespace qmtest
