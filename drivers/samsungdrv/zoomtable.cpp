/*
 * Converts between motor position and magnification by linear interpolation in one ascending
 * table, where index i holds the position for a magnification of i + 1. Both directions clamp at
 * the table's ends.
 */
#include "drivers/samsungdrv/zoomtable.h"

#include <array>

namespace scczoom {

namespace {
// The position of 1x, 2x ... 22x.
constexpr std::array<int, 22> kPositions{8,    1396, 1976, 2316, 2548, 2720, 2860, 2976, 3076, 3160, 3236,
                                         3308, 3368, 3420, 3468, 3508, 3544, 3576, 3600, 3624, 3640, 3652};
}  // namespace

double Magnification(int position) {
    if (position < kMinPosition) return kMinMagnification;
    // Position 1686 lies between 1396 and 1976, so i is 1 and the result 2 + 290 / 580 = 2.5.
    for (std::size_t i = 0; i + 1 < kPositions.size(); ++i)
        if (position >= kPositions[i] && position < kPositions[i + 1])
            return static_cast<double>(i + 1) + static_cast<double>(position - kPositions[i]) / (kPositions[i + 1] - kPositions[i]);
    return kMaxMagnification;
}

int Position(double magnification) {
    // Written as a negation so that NaN also ends here and never reaches the cast to an index.
    if (!(magnification > kMinMagnification)) return kMinPosition;
    if (magnification >= kMaxMagnification) return kMaxPosition;
    // The checks above keep k within 1 to 21, so k - 1 and k are both valid indexes.
    const auto k = static_cast<std::size_t>(magnification);
    return static_cast<int>(kPositions[k - 1] + (magnification - static_cast<double>(k)) * (kPositions[k] - kPositions[k - 1]));
}

}  // namespace scczoom
