#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/graphics/tests/testmetrics.h"

namespace {

using pixeltest::ExpectPixels;
using pixeltest::Rows;

constexpr std::uint16_t kBackground = 0x2104;

// The shadow metrics radius, level, end percent and bottom level, each different so that a
// mix-up shows.
class DropShadowTest : public ::testing::Test {
protected:
    DropShadowTest() {
        metrics.shadowBlur = 5;
        metrics.shadowStrength = 120;
        metrics.shadowPercent = 40;
        metrics.shadowSecondStrength = 60;
    }

    static std::unique_ptr<CDIBDC> Image(int width, int height) {
        auto dib = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
        dib->Clear(kBackground);
        return dib;
    }

    CMathTables tables;
    platform::DebugCapture debug;
    pixeltest::TestMetrics metrics;
};

}  // namespace

// Each shadow is compared with the bands it must be made of.
TEST_F(DropShadowTest, ArgumentsFallBackOnTheThemesMetrics) {
    struct Band {
        int y, rows, topRadius, bottomRadius, level0, level1;
    };
    struct Case {
        const char* name;
        int height, spread, top, level, endPercent, radius, bottomLevel, mode;
        Band upper;
        Band lower;  // rows 0: none
    };
    const Case cases[] = {
        // 100 rows: level 120 x 50 / 100; radius max(5, 24 / 4) limited to 100 / 3.
        {"tall", 100, 24, 2, -1, -1, -1, -1, 1, {2, 48, 24, 6, 60, 24}, {50, 48, 0, 24, 0, 60}},
        // Up to 50 rows the level is the metric itself; radius limited to height / 3.
        {"short", 30, 40, 1, -1, -1, -1, -1, 1, {1, 14, 40, 10, 120, 48}, {15, 14, 0, 40, 0, 60}},
        // 50 rows is not yet tall.
        {"fifty rows", 50, 8, 0, -1, 50, 3, 0, 0, {0, 50, 8, 3, 120, 60}, {0, 0, 0, 0, 0, 0}},
        {"given", 40, 8, 0, 90, 50, 3, 0, 1, {0, 20, 8, 3, 90, 45}, {0, 0, 0, 0, 0, 0}},
        {"one band", 40, -5, 0, 90, 50, 3, 30, 0, {0, 40, 0, 3, 90, 45}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto shadow = Image(30, c.height), expected = Image(30, c.height);
        shadow->DrawDropShadow(c.spread, 0xF, c.top, c.level, 77, c.endPercent, c.radius, c.bottomLevel, c.mode);
        for (const Band& b : {c.upper, c.lower})
            if (b.rows > 0)
                expected->DrawShadowBand(b.y, b.rows, b.topRadius, b.bottomRadius, b.level0, b.level1, c.top, 0xF);
        ExpectPixels(c.name, Rows(*shadow), [&](int x, int y) { return pixeltest::At(*expected, x, y); });
    }
}

// 40 rows, spread 12, top 1: level 120, radius max(5, 12 / 4), end 40 %, half 19 rows.
TEST_F(DropShadowTest, StyleSelectsTheShadow) {
    struct Case {
        const char* name;
        int height;
        std::uint32_t style;
        bool upper, lower;
    };
    for (const Case& c : {Case{"plain", 40, 0, true, true}, Case{"no upper band", 40, 1u << 21, false, true},
                          Case{"no shadow", 40, 8, false, false}, Case{"two rows", 2, 0, false, false}}) {
        auto shadow = Image(30, c.height), expected = Image(30, c.height);
        shadow->DrawDropShadowForStyle(12, 0xF, 1, c.style, 0);
        if (c.upper) expected->DrawShadowBand(1, 19, 12, 5, 120, 48, 1, 0xF);
        if (c.lower) expected->DrawShadowBand(20, 19, 0, 12, 0, 60, 1, 0xF);
        ExpectPixels(c.name, Rows(*shadow), [&](int x, int y) { return pixeltest::At(*expected, x, y); });
        if (c.lower) {
            EXPECT_NE(pixeltest::At(*shadow, 15, 30), kBackground) << c.name;
        }
    }
}
