// The row kernels against the one-pixel forms they stand for, on rows long enough for the vector
// steps (8 or 16 pixels, whichever the processor has) and a tail, at every weight.
#include "brevant/graphics/rowblend.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/pixel565.h"

namespace {

constexpr int kRow = 8 * 4 + 5;

std::vector<std::uint16_t> Pixels(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint16_t> pixels(kRow);
    for (auto& p : pixels) p = static_cast<std::uint16_t>(random());
    pixels[0] = 0;
    pixels[9] = 0xFFFF;  // in a vector step
    pixels[kRow - 1] = 0xFFFF;  // in the tail
    return pixels;
}

// Pixel p toward colour k: red and blue by w5 of 32, green by wGreen of 1 << greenBits.
std::uint16_t Toward(std::uint32_t p, std::uint32_t k, std::uint32_t w5, std::uint32_t wGreen, int greenBits) {
    const std::uint32_t redBlue = (((p & 0xF81F) * (32 - w5) + (k & 0xF81F) * w5) >> 5) & 0xF81F;
    const std::uint32_t green = (((p & 0x07E0) * ((1u << greenBits) - wGreen) + (k & 0x07E0) * wGreen) >> greenBits) & 0x07E0;
    return static_cast<std::uint16_t>(redBlue | green);
}

}  // namespace

TEST(RowBlend, TowardGivesEachPixelsBlendAtEveryWeight) {
    const std::vector<std::uint16_t> pixels = Pixels(1);
    for (int greenBits : {5, 6})
        for (std::uint16_t colour : {0x0000, 0xFFFF, 0x9B26, 0x07E0})
            for (int w5 = 0; w5 <= 32; ++w5) {
                const int wGreen = greenBits == 5 ? w5 : std::min(2 * w5 + 1, 64);
                std::vector<std::uint16_t> row = pixels;
                rowblend::Toward(row.data(), kRow, colour, w5, wGreen, greenBits);
                for (int i = 0; i < kRow; ++i)
                    ASSERT_EQ(row[i], Toward(pixels[i], colour, w5, wGreen, greenBits)) << greenBits << " " << colour << " " << w5 << " " << i;
            }
}

TEST(RowBlend, Blend16GivesEachPixelsMixAtEveryWeight) {
    const std::vector<std::uint16_t> source = Pixels(2), dest = Pixels(3);
    for (int a = 0; a <= 16; ++a) {
        std::vector<std::uint16_t> row = dest;
        rowblend::Blend16(row.data(), source.data(), kRow, a);
        for (int i = 0; i < kRow; ++i) ASSERT_EQ(row[i], pixel565::Blend16(source[i], dest[i], a)) << a << " " << i;
    }
}

// Rows shorter than the narrow vector, between the two widths, and long with a tail; blended in
// place and from a base of their own.
TEST(RowBlend, BlendsOverABaseGiveEachPixelsMixesInTurnAtEveryWeight) {
    const std::vector<std::uint16_t> base = Pixels(5), first = Pixels(6), second = Pixels(7);
    for (int n : {5, 12, kRow})
        for (int a1 = 0; a1 <= 16; ++a1)
            for (int a2 = 0; a2 <= 16; ++a2) {
                std::vector<std::uint16_t> once(kRow), twice(kRow), inPlace = base;
                rowblend::Blend16Over(once.data(), base.data(), first.data(), n, a1);
                rowblend::Blend16Twice(twice.data(), base.data(), first.data(), a1, second.data(), a2, n);
                rowblend::Blend16Twice(inPlace.data(), inPlace.data(), first.data(), a1, second.data(), a2, n);
                for (int i = 0; i < n; ++i) {
                    const std::uint16_t mixed = pixel565::Blend16(first[i], base[i], a1);
                    ASSERT_EQ(once[i], mixed) << n << " " << a1 << " " << i;
                    ASSERT_EQ(twice[i], pixel565::Blend16(second[i], mixed, a2)) << n << " " << a1 << " " << a2 << " " << i;
                    ASSERT_EQ(inPlace[i], twice[i]) << n << " " << a1 << " " << a2 << " " << i;
                }
                for (int i = n; i < kRow; ++i) ASSERT_EQ(inPlace[i], base[i]) << "past the row: " << n << " " << i;
            }
}

TEST(RowBlend, LightenSaturatesEachField) {
    const std::vector<std::uint16_t> pixels = Pixels(4);
    for (int rb : {0, 1, 6, 31})
        for (int g : {0, 2, 12, 63}) {
            std::vector<std::uint16_t> row = pixels;
            rowblend::Lighten(row.data(), kRow, rb, g);
            for (int i = 0; i < kRow; ++i) {
                const pixel565::Fields f = pixel565::Split(pixels[i]);
                ASSERT_EQ(row[i], pixel565::Pack(std::min(f.r + rb, 31), std::min(f.g + g, 63), std::min(f.b + rb, 31))) << rb << " " << g << " " << i;
            }
        }
}
