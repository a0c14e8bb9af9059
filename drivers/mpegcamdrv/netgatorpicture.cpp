/*
 * Resizes by nearest source pixel, looking up rows and columns in tables worked out once per
 * picture rather than for each pixel.
 */
#include "drivers/mpegcamdrv/netgatorpicture.h"

#include <algorithm>

#include "varkel/displays/videosystem.h"

namespace netgator {

std::vector<std::uint8_t> ScalePicture(const std::vector<std::uint8_t>& rgb, int sw, int sh, int tw, int th, bool gray) {
    // Sizes that are not positive, or a buffer shorter than the source size needs, give an empty
    // result; the indexing below relies on this check.
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0 || rgb.size() < static_cast<std::size_t>(sw) * sh * 3) return {};
    // The tables of the source row of each target row and the source column of each column.
    std::vector<int> rows(static_cast<std::size_t>(th)), columns(static_cast<std::size_t>(tw));
    for (int y = 0; y < th; ++y) rows[static_cast<std::size_t>(y)] = std::min(static_cast<int>(static_cast<double>(y) * sh / th), sh - 1);
    // From 352 to 160 columns, x = 1 gives 2.2 and takes column 2, and x = 159 gives 349.8 and
    // takes 349. The limit keeps the index inside the row.
    for (int x = 0; x < tw; ++x) columns[static_cast<std::size_t>(x)] = std::min(static_cast<int>(static_cast<double>(x) * sw / tw), sw - 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(tw) * th * (gray ? 1 : 3));
    std::uint8_t* to = out.data();
    for (const int sy : rows)
        for (const int sx : columns) {
            const std::uint8_t* from = &rgb[(static_cast<std::size_t>(sy) * sw + sx) * 3];
            if (gray) {
                *to++ = CVideoSystem::GrayOfSum(from[0] + from[1] + from[2]);
            } else {
                to = std::copy(from, from + 3, to);
            }
        }
    return out;
}

}  // namespace netgator
