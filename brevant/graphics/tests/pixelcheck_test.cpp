/*
 * Makes ExpectPixels fail on purpose, then checks its message and reads back the PNG it wrote.
 */
#include "brevant/graphics/tests/pixelcheck.h"

#include <filesystem>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/pngread.h"

TEST(PixelCheckTest, AMismatchWritesThePictureItGot) {
    // Pixel (0, 0) matches the wanted 0, so (1, 0) is the first to differ. The 0x07E0 values are
    // padding that must not reach the PNG.
    std::uint16_t bits[2 * 3] = {0, 0xF800, 0x07E0, 0, 0x001F, 0x07E0};
    const platform::PixelRows rows{bits, 3, 2, 2};  // the third column is padding
    EXPECT_NONFATAL_FAILURE(pixeltest::ExpectPixels("mismatch", rows, pixeltest::Box({0, 0, 2, 2}, 0, 0)),
                            "pixel (1, 0) is 0xf800, expected 0x0");
    const std::string path =
        (std::filesystem::temp_directory_path() / "qm-pixel-failures" / "PixelCheckTest.AMismatchWritesThePictureItGot.mismatch.png").string();
    RgbImage image;
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.width, 2);
    // Red 31 comes back as 31 << 3 = 248.
    EXPECT_EQ(image.At(1, 0), (RgbImage::Pixel{248, 0, 0}));
    EXPECT_EQ(image.At(1, 1), (RgbImage::Pixel{0, 0, 248}));
    std::filesystem::remove(path);
}
