/*
 * Runs CQMDC transfers against a test screen and compares the result pixel by pixel with a rule
 * that says where each pixel must come from. The usual order is to paint a pattern, copy the
 * screen with ScreenCopy, do the transfer, then give ExpectPixels a lambda over the coordinates.
 * That lambda also covers the pixels around the target, so a write outside the area fails too. The
 * parameterised fixture runs the same bodies with and without a display, while the surface and
 * stretch tests make a screen with one. Where blending or rounding decides the pixels, the same
 * drawing on a CDIBDC serves as the reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Pattern;
using pixeltest::PatternImage;
using pixeltest::Rows;

// The screen as it was before an operation.
struct ScreenCopy {
    // Rows are reached through the pitch, which counts bytes and may be larger than the visible
    // row, and are stored packed. EXPECT is used because the ASSERT macros return from the
    // function and cannot stand in a constructor.
    explicit ScreenCopy(platform::Surface& screen) {
        platform::Surface::Bits bits;
        EXPECT_EQ(screen.Lock(bits), platform::DisplayResult::Ok);
        for (int y = 0; y < screen.Height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint16_t*>(bits.pBits + static_cast<std::size_t>(y) * bits.pitch);
            pixels.insert(pixels.end(), row, row + screen.Width());
        }
        screen.Unlock();
        width = screen.Width();
    }
    // There is no range check: an x at or past the width reads from the next row. Lambdas that ask
    // for a shifted pixel therefore test the area first.
    std::uint16_t operator()(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::vector<std::uint16_t> pixels;
    int width = 0;
};

// Transfers through the display's surfaces (true) and through the main window's device context.
class ImageTransferTest : public ::testing::TestWithParam<bool> {
protected:
    // The screen member is built before this body runs, so it can already be locked here.
    ImageTransferTest() { PaintScreen(); }
    bool OnDisplay() const { return GetParam(); }
    // The pattern over the whole screen.
    void PaintScreen() {
        platform::Surface::Bits bits;
        ASSERT_EQ(screen.Pixels().Lock(bits), platform::DisplayResult::Ok);
        // The size is fixed, so the screen must have at least 800 by 480 pixels.
        for (int y = 0; y < 480; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(bits.pBits + static_cast<std::size_t>(y) * bits.pitch);
            // Seed 7 is not used for the images, which take 0 or 1, so screen and image pixels
            // come from different patterns.
            for (int x = 0; x < 800; ++x) row[x] = Pattern(x, y, 7);
        }
        screen.Pixels().Unlock();
    }
    // Video memory when there is a display to hold it.
    std::unique_ptr<CDIBDC> Image(int width, int height, int seed) {
        return PatternImage(width, height, OnDisplay() ? 2 : 0, seed);
    }
    // Fixture members outlive the locals of a test body, so contexts and images are gone before
    // the screen is.
    pixeltest::Screen screen{GetParam()};
    platform::DebugCapture debug;
};

INSTANTIATE_TEST_SUITE_P(Paths, ImageTransferTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Display" : "Gdi"; });

}  // namespace

TEST_P(ImageTransferTest, ImagesGoToTheScreenCutToTheImageTheScreenAndTheClip) {
    const ScreenCopy before(screen.Pixels());
    for (int mode : {0, 2}) {
        auto image = PatternImage(30, 20, mode, 1);
        CQMDC dc;
        dc.SetOrigin(-5, 2);
        dc.BltFrom(10, 0, image.get(), 20, 4, 30, 30, 0);  // 10 columns, 16 rows left in the image
        // The clip is given in the context's coordinates. With the origin at -5, 2 it covers
        // columns 785 to 804 and rows 2 to 11, and the screen's edge at 800 leaves 15 columns of
        // it.
        dc.PushClip(790, 0, 20, 10);
        dc.BltFrom(790, 0, image.get(), 0, 0, 30, 20, 0x20000000);
        ExpectPixels("blt", screen.Pixels(), [&](int x, int y) {
            if (x >= 5 && x < 15 && y >= 2 && y < 18) return At(*image, x + 15, y + 2);
            if (x >= 785 && y < 12 && y >= 2) return At(*image, x - 785, y - 2);
            return before(x, y);
        });
        // The second pass compares with the same copy, so the pattern has to be back first. The
        // clip is not carried over, as the context is made anew.
        PaintScreen();
    }
}

TEST_P(ImageTransferTest, AreasOfTheScreenGoIntoImages) {
    const ScreenCopy before(screen.Pixels());
    CQMDC dc;
    dc.SetOrigin(3, 4);
    auto image = Image(10, 6, 1);
    const auto untouched = image->Clone(-1);
    dc.CopyAreaToImage(image.get(), -5, 0, 2, 1, 20, 20);  // the screen's left edge cuts 2 columns
    // The origin turns -5, 0 into screen position -2, 4. Losing two columns moves the target from
    // image column 2 to 4, which reads screen column 0; image row 1 reads screen row 4. The
    // requested 20 by 20 is also cut to the 10 by 6 image.
    ExpectPixels("image", Rows(*image), [&](int x, int y) {
        return x >= 4 && y >= 1 ? before(x - 4, y + 3) : At(*untouched, x, y);
    });
    // No size is passed: the whole image is filled, starting from screen position 103, 54.
    dc.CopyAreaTo(image.get(), 100, 50);
    ExpectPixels("area", Rows(*image), [&](int x, int y) { return before(x + 103, y + 54); });
}

TEST_P(ImageTransferTest, ScrollsMoveTheAreaWithinTheScreen) {
    const ScreenCopy before(screen.Pixels());
    CQMDC dc;
    // The rectangle names the source, rows 10 to 59, which lands on rows 0 to 49. The two overlap,
    // so a copy in the wrong order would read rows it had already overwritten. Rows 50 to 59 are
    // not cleared and keep their old pixels.
    dc.ScrollRect(0, 10, 100, 50, 0, -10);
    ExpectPixels("up", screen.Pixels(), [&](int x, int y) {
        return x < 100 && y < 50 ? before(x, y + 10) : before(x, y);
    });
}

TEST(ImageTransferOnSurfaceTest, OverlappingMovesOnTheSurfaceWithAndWithoutATemporaryImage) {
    pixeltest::Screen screen(true);
    for (bool withTemp : {false, true}) {
        screen.Clear(0);
        auto source = PatternImage(40, 30, 2, 1);
        CQMDC dc;
        dc.AttachSurface(g_pDisplay->GetPrimary());
        dc.DrawImage(source.get(), 0, 0);
        CDIBDC temp(64, 64, 0, 0, 2, 0);
        // The context is its own source, and the areas share 35 by 27 pixels. The expected values
        // come from the source image, so a pixel read after being overwritten shows up.
        dc.CopyRectFrom(5, 3, &dc, 0, 0, 40, 30, withTemp ? &temp : nullptr);
        // The return type is spelled out because one branch yields a pixel and the other mixes a
        // pixel with an int 0, which deduction would reject.
        ExpectPixels("moved", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
            if (x >= 5 && x < 45 && y >= 3 && y < 33) return At(*source, x - 5, y - 3);
            return x < 40 && y < 30 ? At(*source, x, y) : 0;
        });
    }
}

TEST_P(ImageTransferTest, SpanCopiesKeepTheScreenBetweenTheSpans) {
    const ScreenCopy before(screen.Pixels());
    auto image = Image(12, 4, 1);
    CSpanList spans;
    spans.AddSpan(2, 0, 5);
    spans.AddSpan(0, 2, 12);
    CQMDC dc;
    // Spans count from the target position, and the image is read one row lower: the span in row 2
    // takes image row 3, its last. Row 1 has no span and must stay as it was.
    dc.BltSpans(image.get(), 100, 200, 0, 1, spans);
    ExpectPixels("spans", screen.Pixels(), [&](int x, int y) {
        const int ix = x - 100, iy = y - 200;
        if ((iy == 0 && ix >= 2 && ix < 7) || (iy == 2 && ix >= 0 && ix < 12)) return At(*image, ix, iy + 1);
        return before(x, y);
    });
}

TEST_P(ImageTransferTest, RoundedFillsKeepTheScreenInTheCorners) {
    const ScreenCopy before(screen.Pixels());
    CDIBDC expected(40, 30);
    CQMDC dc;
    // The reference needs the screen's pixels under the shape, so this copy comes before the fill
    // on the screen.
    dc.CopyAreaTo(&expected, 300, 100);
    expected.FillRoundRect(RGB(255, 0, 0), 0, 0, 40, 30, 8, 0);
    dc.FillRoundRect(RGB(255, 0, 0), 300, 100, 40, 30, 8, 0);
    // These two checks guard the reference itself: the corner pixel is untouched and the middle is
    // pure red in 5-6-5. Without them, two equally wrong fills would still match.
    EXPECT_EQ(At(expected, 0, 0), before(300, 100));
    EXPECT_EQ(At(expected, 20, 15), 0xF800);
    ExpectPixels("rounded fill", screen.Pixels(), [&](int x, int y) {
        const int ix = x - 300, iy = y - 100;
        return ix >= 0 && ix < 40 && iy >= 0 && iy < 30 ? At(expected, ix, iy) : before(x, y);
    });
}

TEST_P(ImageTransferTest, ColourMapsBlendWithTheScreenBelowFullOpacity) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(200, 30, 30), RGB(30, 30, 200), 40);
    for (int opacity : {100, 50}) {
        PaintScreen();
        const ScreenCopy before(screen.Pixels());
        CDIBDC expected(60, 40);
        expected.BltFrom(0, 0, Image(60, 40, 0).get(), 0, 0, 60, 40, 0);
        // The reference gets the same background as the screen area, since at 50 percent the
        // result depends on what lies below.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) At(expected, x, y) = before(x + 10, y + 20);
        expected.DrawColorMap(&map, 0, 0, 10, 0, 60, 40, opacity);
        CQMDC dc;
        dc.DrawColorMap(&map, 10, 20, 10, 0, 60, 40, opacity);
        ExpectPixels("map", screen.Pixels(), [&](int x, int y) {
            return x >= 10 && x < 70 && y >= 20 && y < 60 ? At(expected, x - 10, y - 20) : before(x, y);
        });
    }
}

TEST(ColourMapStripTest, OnASurfaceTheMapsStripIsCopiedSideBySide) {
    pixeltest::Screen screen(true);
    CColorMap map;
    map.SetThreeColorRamp(RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200), 60);
    CDIBDC* strip = map.GetStripImage();
    ASSERT_NE(strip, nullptr);
    CQMDC dc;
    dc.AttachSurface(g_pDisplay->GetPrimary());
    dc.SetOrigin(0, 10);
    dc.DrawColorMap(&map, 0, 0, 33, -5, 600, 30, 100);  // rows above the map's first move the area down
    // The area starts at row 10 and loses five rows, leaving 15 to 39. The columns repeat from the
    // strip's first one at x 0; the 33 does not shift them.
    ExpectPixels("strip", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
        return x < 600 && y >= 15 && y < 40 ? At(*strip, x % strip->m_width, y - 15) : 0;
    });
}

TEST_P(ImageTransferTest, ConstantAlphaTransfers) {
    const ScreenCopy before(screen.Pixels());
    auto image = Image(20, 10, 1);
    CQMDC dc;
    dc.SetOrigin(100, 100);
    EXPECT_EQ(dc.AlphaBltFrom(image.get(), 0, 0, 10, 10, 20, 10, 0x100), 1);  // alpha 0
    // The call reports success although it draws nothing. The copy is callable with x and y, so it
    // serves directly as the expectation.
    ExpectPixels("none", screen.Pixels(), before);
    EXPECT_EQ(dc.AlphaBltFrom(image.get(), 0, 0, 110, 110, 20, 10, 255), 1);  // screen coordinates
    ExpectPixels("opaque", screen.Pixels(), [&](int x, int y) {
        return x >= 110 && x < 130 && y >= 110 && y < 120 ? At(*image, x - 110, y - 110) : before(x, y);
    });
    // Blends need the surfaces of the display.
    dc.AttachSurface(g_pDisplay ? g_pDisplay->GetPrimary() : nullptr);
    EXPECT_EQ(dc.AlphaBltFrom(image.get(), 0, 0, 0, 0, 20, 10, 128), OnDisplay() ? 1 : 0);
    if (!OnDisplay()) return;
    CDIBDC expected(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) At(expected, x, y) = before(x, y);
    // The background can come from the first copy because the opaque image drawn since then lies
    // at 110, 110, clear of this area.
    expected.BltBlend(image.get(), 0, 0, 0, 0, 20, 10, 50);  // 128 is 50 percent
    ExpectPixels("blend", screen.Pixels(), [&](int x, int y) {
        if (x < 20 && y < 10) return At(expected, x, y);
        return x >= 110 && x < 130 && y >= 110 && y < 120 ? At(*image, x - 110, y - 110) : before(x, y);
    });
}

namespace {

// Where each screen column of a stretch reads from when the source goes in the given strips.
std::vector<int> StripColumns(const std::vector<int>& strips, int sourceWidth, int destWidth) {
    std::vector<int> columns;
    int sourceLeft = 0;
    for (std::size_t k = 0; k < strips.size(); ++k) {
        // The last strip takes whatever columns remain, so rounding down loses none. For 497 onto
        // 701, the first strip of 249 gets 351 columns; 248 would round to 349 and leave the total
        // one short, so it gets 350.
        const int dest = k + 1 == strips.size() ? destWidth - static_cast<int>(columns.size())
                                                : strips[k] * destWidth / sourceWidth;
        // Rounding starts afresh in each strip, which is what sets this apart from one stretch.
        // For 497 onto 701, column 351 opens the second strip and reads source column 249, where a
        // single stretch reads 248.
        for (int c = 0; c < dest; ++c) columns.push_back(sourceLeft + c * strips[k] / dest);
        sourceLeft += strips[k];
    }
    return columns;
}

// The strips must add up to the source width, or the last one reads from the wrong columns.
struct StripCase {
    int sourceWidth;
    std::vector<int> strips;
};

class StretchStripsTest : public ::testing::TestWithParam<StripCase> {
protected:
    pixeltest::Screen screen{true};
    platform::DebugCapture debug;
};

// The source width names the test, so it must be unique among the cases.
INSTANTIATE_TEST_SUITE_P(Widths, StretchStripsTest,
                         ::testing::Values(StripCase{497, {249, 248}}, StripCase{600, {249, 175, 176}},
                                           StripCase{300, {150, 150}}, StripCase{200, {200}}),
                         [](const auto& info) { return std::to_string(info.param.sourceWidth); });

}  // namespace

TEST_P(StretchStripsTest, ASplittingDisplayStretchesInStrips) {
    const StripCase& c = GetParam();
    constexpr int kDestWidth = 701;
    // Each source pixel names its column and row.
    CDIBDC image(c.sourceWidth + 3, 11, 0, 0, 2, 0);
    // The column fits the low ten bits, as the widest image has 603 columns. The three extra
    // columns reveal a read beyond the source rectangle, and the eleventh row keeps that rectangle
    // off the image's last row, which a stretch leaves out.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < c.sourceWidth + 3; ++x) At(image, x, y) = static_cast<std::uint16_t>(x | y << 10);
    std::vector<int> single(kDestWidth);
    for (int x = 0; x < kDestWidth; ++x) single[x] = x * c.sourceWidth / kDestWidth;
    CQMDC dc;
    for (bool splits : {true, false}) {
        g_pDisplay->SetHardwareScaling(splits ? 1 : 0);
        // No encoded source pixel equals 0xFFFF, so untouched screen pixels cannot be mistaken for
        // stretched ones.
        screen.Clear(0xFFFF);
        EXPECT_EQ(dc.StretchBltSurface(&image, CQMRect(0, 0, kDestWidth, 20), CQMRect(0, 0, c.sourceWidth, 10)), 1);
        const std::vector<int> columns = splits ? StripColumns(c.strips, c.sourceWidth, kDestWidth) : single;
        ExpectPixels(splits ? "strips" : "single", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
            return x < kDestWidth && y < 20 ? static_cast<std::uint16_t>(columns[x] | (y / 2) << 10) : 0xFFFF;
        });
    }
    // More than one strip must show in the pixels.
    if (c.strips.size() > 1) {
        // If both mappings were equal, the comparisons above could not tell a split stretch from a
        // single one.
        EXPECT_NE(StripColumns(c.strips, c.sourceWidth, kDestWidth), single);
    }
}

TEST(StretchSurfaceTest, NeedsBothSurfacesAndStopsShortOfTheLastRow) {
    pixeltest::Screen screen(true);
    CDIBDC system(10, 10);
    CQMDC dc;
    EXPECT_EQ(dc.StretchBltSurface(&system, CQMRect(0, 0, 20, 20), CQMRect(0, 0, 10, 10)), 0);
    // An empty target succeeds even with the image that was just refused, so the size is checked
    // before the surfaces.
    EXPECT_EQ(dc.StretchBltSurface(&system, CQMRect(0, 0, 0, 20), CQMRect(0, 0, 10, 10)), 1);
    CDIBDC image(4, 4, 0, 0, 2, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) At(image, x, y) = static_cast<std::uint16_t>(x | y << 8);
    EXPECT_EQ(dc.StretchBltSurface(&image, CQMRect(0, 0, 8, 8), CQMRect(0, 0, 4, 4)), 1);
    // The rows of the source stop at its third: 3 rows over 8.
    ExpectPixels("stretch", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
        if (x >= 8 || y >= 8) return 0;
        // Row 7 reads 7 * 3 / 8 = 2, so source row 3 does not appear, while the columns use the
        // full width of 4.
        return static_cast<std::uint16_t>(x / 2 | (y * 3 / 8) << 8);
    });
}
