// The core's picture decoders: the pixel contract (PNG blue, green, red, alpha with the bottom row
// first; JPEG blue, green, red with the top row first) and refusal of damaged or oversized files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "varkel/runtime/videodecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two rows of two RGBA pixels: red half transparent and green on top, blue and white below.
Bytes TwoByTwoPng() {
    PngMaker maker;
    maker.width = 2;
    maker.height = 2;
    maker.colorType = 6;
    maker.rows = {{255, 0, 0, 128, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 0}};
    return maker.Make();
}

int Length(const Bytes& bytes) { return static_cast<int>(bytes.size()); }

TEST(VideoDecoder, PngGivesBlueGreenRedAlphaWithTheBottomRowFirst) {
    const Bytes png = TwoByTwoPng();
    int width = 0, height = 0;
    ASSERT_TRUE(CVideoDecoder::GetPNGDimensions(png.data(), Length(png), width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    Bytes pixels(16);
    ASSERT_TRUE(CVideoDecoder::DecompressPNG(png.data(), Length(png), pixels.data(), 0));
    EXPECT_EQ(pixels, (Bytes{255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 128, 0, 255, 0, 255}));
}

// Red on the left three quarters, white on the right: the first pixel is red, the last white.
TEST(VideoDecoder, JpegGivesBlueGreenRedWithTheTopRowFirst) {
    const Bytes jpeg = MakeJpeg(16, 8, [](int x, int y) { return x < 12 || y < 4 ? Rgb8{255, 0, 0} : Rgb8{255, 255, 255}; });
    int width = 0, height = 0, components = 0;
    ASSERT_TRUE(CVideoDecoder::GetJPEGDimensions(jpeg.data(), Length(jpeg), width, height, components));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(components, 3);
    Bytes pixels(16 * 8 * 3);
    ASSERT_TRUE(CVideoDecoder::DecompressJPEG(jpeg.data(), Length(jpeg), pixels.data()));
    auto near = [](int value, int expected) { return std::abs(value - expected) <= 8; };
    EXPECT_TRUE(near(pixels[0], 0) && near(pixels[1], 0) && near(pixels[2], 255)) << int(pixels[0]) << " " << int(pixels[2]);
    const std::size_t last = pixels.size() - 3;
    EXPECT_TRUE(near(pixels[last], 255) && near(pixels[last + 1], 255) && near(pixels[last + 2], 255));
    // The top row is red all along.
    EXPECT_TRUE(near(pixels[15 * 3 + 2], 255) && near(pixels[15 * 3], 0));
}

TEST(VideoDecoder, DamagedCutAndOversizedPicturesAreRefused) {
    const Bytes png = TwoByTwoPng();
    const Bytes jpeg = MakeJpeg(16, 8, [](int, int) { return Rgb8{255, 0, 0}; });
    Bytes huge = png;
    SetPngSize(huge, CVideoDecoder::kMaxSide + 1, 2);
    const Bytes cutPng(png.begin(), png.end() - 20);
    const Bytes cutJpeg(jpeg.begin(), jpeg.begin() + Length(jpeg) / 2);
    const Bytes garbage{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Bytes pixels(16 * 8 * 4);
    int width = 0, height = 0, components = 0;
    EXPECT_FALSE(CVideoDecoder::GetPNGDimensions(huge.data(), Length(huge), width, height));
    EXPECT_FALSE(CVideoDecoder::DecompressPNG(huge.data(), Length(huge), pixels.data(), 0));
    EXPECT_FALSE(CVideoDecoder::DecompressPNG(cutPng.data(), Length(cutPng), pixels.data(), 0));
    EXPECT_FALSE(CVideoDecoder::DecompressJPEG(cutJpeg.data(), Length(cutJpeg), pixels.data()));
    for (const Bytes* bytes : {&garbage, &jpeg}) EXPECT_FALSE(CVideoDecoder::GetPNGDimensions(bytes->data(), Length(*bytes), width, height));
    for (const Bytes* bytes : {&garbage, &png})
        EXPECT_FALSE(CVideoDecoder::GetJPEGDimensions(bytes->data(), Length(*bytes), width, height, components));
    EXPECT_FALSE(CVideoDecoder::GetPNGDimensions(nullptr, 0, width, height));
    EXPECT_FALSE(CVideoDecoder::DecompressJPEG(jpeg.data(), Length(jpeg), nullptr));
}

}  // namespace
