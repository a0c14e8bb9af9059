// The devices' picture buffer: which filter a resize takes and its exact weights, the 15-bit
// conversion over a background, and the alpha scaling.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drivers/deviceimage/rgbaimage.h"

namespace {

void Put(CRGBAImage& image, int x, int y, std::uint32_t value) { std::memcpy(image.PixelAt(x, y), &value, 4); }
std::uint32_t At(const CRGBAImage& image, int x, int y) {
    std::uint32_t value;
    std::memcpy(&value, image.PixelAt(x, y), 4);
    return value;
}
std::uint16_t At16(const CRGBAImage& image, int x, int y) { return static_cast<std::uint16_t>(image.PixelAt(x, y)[0] | image.PixelAt(x, y)[1] << 8); }

// Blue counts the pixel's place in its 4 x 4 block, green names the block.
CRGBAImage Blocks(int size) {
    CRGBAImage image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            Put(image, x, y, 0xFF000000u | static_cast<std::uint32_t>((x / 4 + y / 4) % 200) << 8 | static_cast<std::uint32_t>((x % 4 + y % 4 * 4) * 10));
    return image;
}

TEST(RGBAImage, ReducingBelowHalfBothWaysAveragesWholeBlocks) {
    const CRGBAImage source = Blocks(400);
    const auto reduced = source.Resize(100, 100);
    ASSERT_NE(reduced, nullptr);
    ASSERT_EQ(reduced->BytesPerPixel(), 4);
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 9)
            ASSERT_EQ(At(*reduced, x, y), 0xFF000000u | static_cast<std::uint32_t>((x + y) % 200) << 8 | 75u) << x << "," << y;
}

// 200 is not below 400 / 2: bilinear, whose weights here fall on whole source pixels.
TEST(RGBAImage, ReducingOneSideByHalfIsBilinear) {
    const CRGBAImage source = Blocks(400);
    const auto reduced = source.Resize(200, 100);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(At(*reduced, 3, 5), At(source, 6, 20));
    EXPECT_EQ(At(*reduced, 199, 99), At(source, 398, 396));
}

TEST(RGBAImage, BilinearEnlargementRepeatsTheLastColumn) {
    CRGBAImage source(2, 1, 4);
    Put(source, 0, 0, 0x00000000);
    Put(source, 1, 0, 0xC8C8C8C8);
    const auto wide = source.Resize(4, 1);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(At(*wide, 0, 0), 0x00000000u);
    EXPECT_EQ(At(*wide, 1, 0), 0x64646464u);
    EXPECT_EQ(At(*wide, 2, 0), 0xC8C8C8C8u);
    EXPECT_EQ(At(*wide, 3, 0), 0xC8C8C8C8u);
    // A quarter of the way down and across: weights 96 and 32 in 1/128 each way.
    CRGBAImage square(2, 2, 4);
    for (std::uint32_t v : {0u, 1u, 2u, 3u}) Put(square, static_cast<int>(v % 2), static_cast<int>(v / 2), v * 64);
    const auto grown = square.Resize(8, 8);
    // x: 96 x 0 + 32 x 64 on the top row, 96 x 128 + 32 x 192 on the bottom; y: 96 and 32 of those.
    EXPECT_EQ(At(*grown, 1, 1), static_cast<std::uint32_t>(((96 * 128 + 32 * 192) * 32 + 96 * (96 * 0 + 32 * 64)) >> 14));
}

// Partial columns and rows weigh what they cover; a corner weighs both, rounded down.
TEST(RGBAImage, SampleAreaWeighsPartialEdgesAndCorners) {
    CRGBAImage row(5, 1, 4);
    const std::uint32_t values[] = {10, 20, 40, 80, 160};
    for (int x = 0; x < 5; ++x) Put(row, x, 0, values[x]);
    EXPECT_EQ(row.SampleArea(0, 0, 2, 1), (10u * 256 + 20 * 256 + 40 * 128) / 640);
    EXPECT_EQ(row.SampleArea(1, 0, 2, 1), (40u * 128 + 80 * 256 + 160 * 256) / 640);
    // 7 x 7 into 3 x 3: the right and bottom edges cover 85 of 256, the corner 85 x 85 / 256 = 28.
    CRGBAImage square(7, 7, 4);
    Put(square, 2, 2, 0xFF);
    const int total = 4 * 256 + 4 * 85 + 28;
    EXPECT_EQ(square.SampleArea(0, 0, 3, 3), static_cast<std::uint32_t>(255 * 28 / total));
    Put(square, 1, 2, 0xFF);
    EXPECT_EQ(square.SampleArea(0, 0, 3, 3), static_cast<std::uint32_t>(255 * (28 + 85) / total));
}

TEST(RGBAImage, To16BitMixesOverTheBackground) {
    CRGBAImage image(4, 1, 4);
    Put(image, 0, 0, 0xFFFFFFFF);  // opaque white
    Put(image, 1, 0, 0x00123456);  // transparent
    Put(image, 2, 0, 0x80FF0000);  // half red
    Put(image, 3, 0, 0xFFFEFEFE);  // nearly white
    const auto over = image.To16Bit(0x0000FF);
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(over->BytesPerPixel(), 2);
    EXPECT_EQ(At16(*over, 0, 0), 0x7FFF);
    EXPECT_EQ(At16(*over, 1, 0), 0x7C00);
    EXPECT_EQ(At16(*over, 2, 0), (((255 * 128 + 127 * 255) * 31 / 65025) << 10) | 0);
    EXPECT_EQ(At16(*over, 3, 0), (30 << 10) | (30 << 5) | 30);
    EXPECT_EQ(At16(*image.To16Bit(0), 2, 0), (255 * 128 * 31 / 65025) << 10);
}

TEST(RGBAImage, ScaleAlphaTakesThePercentOfEveryAlpha) {
    CRGBAImage image(2, 1, 4);
    Put(image, 0, 0, 0xFF102030);
    Put(image, 1, 0, 0x01102030);
    image.ScaleAlpha(100);
    EXPECT_EQ(At(image, 0, 0), 0xFF102030u);
    image.ScaleAlpha(50);
    EXPECT_EQ(At(image, 0, 0), 0x7F102030u);
    EXPECT_EQ(At(image, 1, 0), 0x00102030u);
}

TEST(RGBAImage, ImagesOfTheWrongKindOrSizeGiveNothing) {
    const CRGBAImage pixels16(4, 4, 2);
    EXPECT_EQ(pixels16.Resize(2, 2), nullptr);
    EXPECT_EQ(pixels16.To16Bit(0), nullptr);
    const CRGBAImage image(4, 4, 4);
    EXPECT_EQ(image.Resize(0, 2), nullptr);
    EXPECT_EQ(image.SampleArea(5, 0, 2, 2), 0u);
    const CRGBAImage none(-1, 4, 4);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Resize(2, 2), nullptr);
}

}  // namespace
