#include "brevant/graphics/dithercolumns.h"

#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/colormap.h"

namespace {

// Colours whose patterns run from one entry (exact levels) to 64, some repeated in neighbours.
std::vector<COLORREF> Colours(int n) {
    std::vector<COLORREF> colours;
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int r = static_cast<int>(seed >> 8 & 255), g = static_cast<int>(seed >> 16 & 255);
        if (i % 5 == 4)
            colours.push_back(colours.back());
        else if (i % 7 == 3)
            colours.push_back(RGB(r / 33 * 33, 255, g / 85 * 85));  // few or no dithered channels
        else
            colours.push_back(RGB(r, g, (r + g) & 255));
    }
    return colours;
}

}  // namespace

// Each column's colour's pattern taken down its rows, over widths and heights that leave parts of
// blocks, bands and slices, in rows wider than the fill.
TEST(DitherColumnsTest, EveryColumnRunsItsPatternDownTheRows) {
    constexpr int kStride = 150;
    for (int width : {1, 7, 8, 9, 63, 64, 65, 137}) {
        for (int rows : {1, 5, 31, 32, 33, 70}) {
            const std::vector<COLORREF> colours = Colours(width);
            std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kStride * rows), 0x1111);
            dithercolumns::Fill(pixels.data(), kStride, width, rows, colours.data());
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < kStride; ++x) {
                    std::uint16_t expected = 0x1111;
                    if (x < width) {
                        const CDitherPattern d(colours[static_cast<std::size_t>(x)]);
                        expected = d.pattern[y % d.count];
                    }
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y * kStride + x)], expected)
                        << width << "x" << rows << " at " << x << "," << y;
                }
            }
        }
    }
}
