#include "brevant/graphics/rowsqueeze.h"

#include <vector>

#include <gtest/gtest.h>

// Each pair against its source pair k x width / w, squeezed and stretched, over starts, ends and
// widths that leave parts of the vector steps; the source row is exactly its width long, so a read
// past it is caught by the sanitizers.
TEST(RowSqueeze, EachPairIsItsSourcePair) {
    for (int width : {800, 200, 37, 64, 17}) {
        std::vector<std::uint16_t> from(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) from[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(x * 7 + 1);
        for (int w = 1; w <= 2 * width; w += w < 40 ? 1 : 13) {
            for (int first : {0, 2, 10}) {
                for (int last : {w, w - 3, first + 17}) {
                    std::vector<std::uint16_t> to(static_cast<std::size_t>(2 * width + 40), 0xABCD);
                    const int end = rowsqueeze::Pairs(to.data(), from.data(), first, last, width, w);
                    std::vector<std::uint16_t> expected(to.size(), 0xABCD);
                    int j = first;
                    for (; j < last; j += 2) {
                        const int s = j / 2 * width / w;
                        if (2 * s + 1 >= width) break;
                        expected[static_cast<std::size_t>(j)] = from[static_cast<std::size_t>(2 * s)];
                        expected[static_cast<std::size_t>(j + 1)] = from[static_cast<std::size_t>(2 * s + 1)];
                    }
                    ASSERT_EQ(end, j) << width << " " << w << " " << first << " " << last;
                    ASSERT_EQ(to, expected) << width << " " << w << " " << first << " " << last;
                }
            }
        }
    }
}
