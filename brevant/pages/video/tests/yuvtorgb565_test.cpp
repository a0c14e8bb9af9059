#include "brevant/pages/video/yuvtorgb565.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::uint16_t ConvertOne(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    const std::uint8_t luma[2] = {y, y};
    const std::uint8_t* planes[3] = {luma, &cb, &cr};
    const int strides[3] = {0, 0, 0};  // both rows read the same luma
    std::uint16_t out[2] = {};
    ConvertYuv420ToRgb565(planes, strides, out, 2, 1, 2);
    EXPECT_EQ(out[0], out[1]);
    return out[0];
}

TEST(ConvertYuv420ToRgb565, GivesTheFixedPointPixel) {
    struct Case {
        int y, cb, cr;
        std::uint16_t pixel;
    };
    const Case cases[] = {
        {0, 128, 128, 0x0000},    // black
        {255, 128, 128, 0xFFFF},  // white
        {128, 128, 128, 0x8410},  // R 16, G 32, B 16
        {100, 90, 160, 0x8B02},   // R 17, G 24, B 2: sums rounded toward minus infinity
        {0, 128, 0, 0x0240},      // red index -18 gives 0
        {255, 128, 255, 0xFDBF},  // red index 49 gives 31
        {0, 0, 128, 0x0180},      // blue index -33, the 5-bit table's lowest use, gives 0
        {255, 255, 128, 0xFE7F},  // blue index 64, its highest, gives 31
        {0, 255, 255, 0x881F},    // green index -31, the 6-bit table's lowest use, gives 0
        {255, 0, 0, 0x6FE0},      // green index 94, its highest, gives 63
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertOne(c.y, c.cb, c.cr), c.pixel) << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr;
}

// The same pixel with divisions and clamps in place of shifts and tables.
std::uint16_t Expected(int y, int cb, int cr) {
    int u = cb - 128, v = cr - 128;
    auto floorDiv = [](int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    int r = std::clamp(floorDiv(8 * y + 9 * v, 64), 0, 31);
    int g = std::clamp(floorDiv(1024 * y - 403 * u - 595 * v, 4096), 0, 63);
    int b = std::clamp(floorDiv(32 * y + 65 * u, 256), 0, 31);
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

TEST(ConvertYuv420ToRgb565, WritesExactlyThePictureWhateverItsSizeAndStrides) {
    constexpr std::uint16_t kGuard = 0xA5A5;
    constexpr int kMargin = 3;  // pixels of guard band on every side
    for (int width : {1, 7, 8}) {
        for (int height : {1, 2, 3}) {
            int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
            const int strides[3] = {width + 5, chromaWidth + 3, chromaWidth + 2};
            std::vector<std::uint8_t> luma(strides[0] * height), cb(strides[1] * chromaHeight),
                cr(strides[2] * chromaHeight);
            for (std::size_t i = 0; i < luma.size(); ++i) luma[i] = static_cast<std::uint8_t>(37 * i + 11);
            for (std::size_t i = 0; i < cb.size(); ++i) cb[i] = static_cast<std::uint8_t>(91 * i + 40);
            for (std::size_t i = 0; i < cr.size(); ++i) cr[i] = static_cast<std::uint8_t>(53 * i + 200);
            const std::uint8_t* planes[3] = {luma.data(), cb.data(), cr.data()};

            int pitch = width + 4 + 2 * kMargin;  // in pixels
            std::vector<std::uint16_t> surface(pitch * (height + 2 * kMargin), kGuard);
            std::uint16_t* origin = surface.data() + kMargin * pitch + kMargin;
            EXPECT_EQ(ConvertYuv420ToRgb565(planes, strides, origin, 2 * pitch, width, height), 0);

            for (int y = 0; y < height + 2 * kMargin; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    int py = y - kMargin, px = x - kMargin;
                    bool inside = py >= 0 && py < height && px >= 0 && px < width;
                    std::uint16_t want = inside ? Expected(luma[py * strides[0] + px], cb[py / 2 * strides[1] + px / 2],
                                                           cr[py / 2 * strides[2] + px / 2])
                                                : kGuard;
                    ASSERT_EQ(surface[y * pitch + x], want)
                        << width << "x" << height << " at (" << px << ", " << py << ")";
                }
            }
        }
    }
}

}  // namespace
