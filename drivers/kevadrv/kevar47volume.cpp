// The device's volume scale: attenuation steps of 0 (loudest) to 48 for volumes of 0 to 100.
#include <algorithm>

#include "drivers/kevadrv/kevar47.h"

namespace {

// The R39's own curve, by volume 0 to 100.
constexpr std::uint8_t kR39Steps[101] = {
    48, 47, 46, 46, 46, 45, 45, 44, 43, 43, 43, 42, 42, 41, 41, 40, 40, 39, 39, 39, 38, 37, 37, 36, 36, 36,
    35, 34, 34, 34, 33, 33, 32, 31, 31, 31, 30, 30, 29, 29, 28, 28, 27, 27, 27, 26, 25, 25, 24, 24, 24, 23,
    22, 22, 22, 21, 21, 20, 19, 19, 19, 18, 18, 17, 17, 16, 16, 15, 15, 15, 14, 13, 13, 12, 12, 12, 11, 10,
    10, 10, 9,  9,  8,  7,  7,  7,  6,  6,  5,  5,  4,  4,  3,  3,  3,  2,  1,  1,  0,  0,  0,
};

}  // namespace

int CKEVAR47::VolumeStep(int volume) const {
    const int v = std::clamp(volume, 0, 100);
    // The R47 spreads the 48 steps evenly, rounding half up.
    return IsR47() ? ((100 - v) * 48 + 50) / 100 : kR39Steps[v];
}

int CKEVAR47::DisplayVolume(int volume) { return 100 - VolumeStep(volume) * 100 / 48; }
