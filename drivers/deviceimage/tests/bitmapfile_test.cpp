// The devices' bitmap files byte for byte: both headers, the 16-bit masks and pixel offset 66,
// and the length rounded up to 4.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drivers/deviceimage/bitmapfile.h"
#include "drivers/deviceimage/rgbaimage.h"

namespace {

std::string Le32(std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(std::uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(BitmapFile, ThirtyTwoBitHeadersAndPixels) {
    CRGBAImage image(3, 2, 4);
    for (int i = 0; i < 24; ++i) image.PixelAt(0, 0)[i] = static_cast<std::uint8_t>(i + 1);
    const std::string file = Text(BitmapFile(image));
    const std::string header = "BM" + Le32(78) + Le32(0) + Le32(54) + Le32(40) + Le32(3) + Le32(2) + Le16(1) + Le16(32) + Le32(0) +
                               Le32(24) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
    ASSERT_EQ(file.size(), 80u);
    EXPECT_EQ(file.substr(0, 54), header);
    EXPECT_EQ(file[54], 1);
    EXPECT_EQ(file[77], 24);
    EXPECT_EQ(file.substr(78), std::string(2, '\0'));
}

TEST(BitmapFile, SixteenBitHasItsMasksAndPixelsAt66) {
    CRGBAImage image(3, 1, 2);
    const std::uint8_t pixels[] = {0xFF, 0x7F, 0x00, 0x7C, 0x1F, 0x00};
    std::memcpy(image.PixelAt(0, 0), pixels, sizeof pixels);
    const std::string file = Text(BitmapFile(image));
    const std::string header = "BM" + Le32(72) + Le32(0) + Le32(66) + Le32(40) + Le32(3) + Le32(1) + Le16(1) + Le16(16) + Le32(3) +
                               Le32(6) + Le32(0) + Le32(0) + Le32(3) + Le32(0) + Le32(0x7C00) + Le32(0x03E0) + Le32(0x001F);
    ASSERT_EQ(file.size(), 72u);
    EXPECT_EQ(file.substr(0, 66), header);
    EXPECT_EQ(file.substr(66), std::string(reinterpret_cast<const char*>(pixels), sizeof pixels));
}

TEST(BitmapFile, OnlyFourAndTwoBytePicturesMakeFiles) {
    EXPECT_TRUE(BitmapFile(CRGBAImage(2, 2, 3)).empty());
    EXPECT_TRUE(BitmapFile(CRGBAImage(0, 2, 4)).empty());
}

}  // namespace
