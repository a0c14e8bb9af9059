/*
 * Checks the drawing context's fills, lines, frames, clips and origins by the pixels they leave.
 * The CQMDCTest cases run twice, once drawing on the display's primary surface and once through
 * the main window's device context, and where the two differ the expectation depends on
 * OnSurface(). The remaining tests cover attached surfaces, DIBs, the origin stack and a device
 * context supplied by the caller. Misuse, such as one pop too many, is checked through the
 * captured debug output.
 */
#include "brevant/graphics/qmdc.h"

#include <gtest/gtest.h>

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::Box;
using pixeltest::ExpectPixels;

// A window at a screen position, optionally asking for a part of itself to be painted.
struct FakeWindow : CDrawWindow {
    FakeWindow(int x, int y) : screenX(x), screenY(y) {}
    int ToScreenX(int x) const override { return screenX + x; }
    int ToScreenY(int y) const override { return screenY + y; }
    // Writes the rectangle in either case. Only the return value says whether it applies.
    bool GetClipRect(CQMRect& out) const override {
        out = clip;
        return hasClip;
    }
    int screenX, screenY;
    bool hasClip = false;
    CQMRect clip;
};

// Drawing on the display's primary surface (true) and through the main window's device context.
class CQMDCTest : public ::testing::TestWithParam<bool> {
protected:
    bool OnSurface() const { return GetParam(); }
    // Each test gets its own cleared screen, built before the debug capture below it.
    pixeltest::Screen screen{GetParam()};
    platform::DebugCapture debug;
};

INSTANTIATE_TEST_SUITE_P(Paths, CQMDCTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Display" : "Gdi"; });

}  // namespace

TEST(ToRGB565Test, PacksByTruncation) {
    // Red is the low byte of the colour value: 0x99, 0x66, 0x33 pack as 0x9800 | 0x0320 | 0x06.
    EXPECT_EQ(ToRGB565(0x00336699), 0x9B26);
    EXPECT_EQ(ToRGB565(0x0000FF), 0xF800);
    EXPECT_EQ(ToRGB565(0xFF0000), 0x001F);
    EXPECT_EQ(ToRGB565(0xFFFFFF), 0xFFFF);
}

TEST_P(CQMDCTest, FillsAreCutAtTheScreenAndTheActiveClip) {
    CQMDC dc;
    // The last two arguments are width and height, so 30 from -10 leaves 20 visible pixels each
    // way.
    dc.FillRect(RGB(255, 0, 0), -10, -10, 30, 30);
    dc.FillRect(RGB(255, 0, 0), 790, 470, 30, 30);
    // Zero width must draw nothing.
    dc.FillRect(0xFFFFFF, 50, 50, 0, 10);
    dc.PushClip(100, 100, 10, 10);
    // Reaches past the clip on all sides, so only the 10 x 10 clip turns blue.
    dc.FillRect(RGB(0, 0, 255), 95, 95, 100, 100);
    dc.FillRect(0xFFFFFF, 200, 200, 10, 10);  // outside the clip
    dc.PushClip(nullptr);                     // no active clip until popped
    dc.FillRect(RGB(0, 255, 0), 300, 0, 5, 5);
    dc.PopClip();
    dc.PopClip();
    ExpectPixels("clip", screen.Pixels(), [](int x, int y) -> std::uint16_t {
        if ((x < 20 && y < 20) || (x >= 790 && y >= 470)) return 0xF800;
        if (x >= 100 && x < 110 && y >= 100 && y < 110) return 0x001F;
        return x >= 300 && x < 305 && y < 5 ? 0x07E0 : 0;
    });
    // Both pushes are already popped. This extra pop must be reported in the debug output.
    dc.PopClip();
    EXPECT_TRUE(debug.Contains(u"qmdc(line 2329"));
}

TEST_P(CQMDCTest, TheThreeFillPathsGiveTheSamePixels) {
    // The origin (1, 1) moves the fill at (3, 2) of 17 x 5 to columns 4 to 20 and rows 3 to 7.
    // Right and bottom lie outside the box.
    const platform::Rect box{4, 3, 21, 8};
    CQMDC dc;
    dc.SetOrigin(1, 1);
    dc.FillRect(RGB(0x99, 0x66, 0x33), 3, 2, 17, 5);
    ExpectPixels("screen", screen.Pixels(), Box(box, 0x9B26, 0));

    CDIBDC dib(30, 10, 0, 0, OnSurface() ? 2 : 0, 0);
    // Cleared before the origin is set, so the whole bitmap starts as background.
    dib.FillRect(0, 0, 0, 30, 10);
    dib.SetOrigin(1, 1);
    dib.FillRect(RGB(0x99, 0x66, 0x33), 3, 2, 17, 5);
    ExpectPixels("dib", {dib.GetPixelAddress(0, 0), dib.m_stride, 30, 10}, Box(box, 0x9B26, 0));
}

TEST_P(CQMDCTest, RectangleListsFillInContextCoordinates) {
    CQMDC dc;
    dc.SetOrigin(10, 20);
    CRectList list;
    list.AddRect(0, 0, 3, 3);
    // With the origin at (10, 20) this rectangle covers x 15 and 16 on row 20.
    list.AddRect(5, 0, 2, 1);
    dc.FillRectList(0xFFFFFF, list);
    ExpectPixels("list", screen.Pixels(), [](int x, int y) -> std::uint16_t {
        return (x >= 10 && x < 13 && y >= 20 && y < 23) || (x >= 15 && x < 17 && y == 20) ? 0xFFFF : 0;
    });
}

TEST_P(CQMDCTest, AxisLines) {
    CQMDC dc;
    // A width of 3 is centred on the line, so y = 5 covers rows 4 to 6.
    dc.DrawLine(0xFFFFFF, 10, 5, 20, 5, 3);
    // Drawn upwards, to show that the order of the end points does not matter to a fill: it covers
    // rows 2 to 8.
    dc.DrawLine(RGB(255, 0, 0), 30, 9, 30, 2, 1);
    if (OnSurface()) {
        // Fills that leave out the larger end.
        ExpectPixels("lines", screen.Pixels(), [](int x, int y) -> std::uint16_t {
            if (x >= 10 && x < 20 && y >= 4 && y < 7) return 0xFFFF;
            return x == 30 && y >= 2 && y < 9 ? 0xF800 : 0;
        });
        return;
    }
    // A square pen of 3 up to the end, whose pixel is then set in the current colour.
    ExpectPixels("lines", screen.Pixels(), [](int x, int y) -> std::uint16_t {
        // The pen reaches one pixel to each side of its path, so the line starts at 9. The path
        // stops at 19, and the pen there covers 20.
        if (x >= 9 && x <= 20 && y >= 4 && y < 7) return 0xFFFF;
        return x == 30 && y >= 2 && y <= 9 ? 0xF800 : 0;
    });
}

TEST_P(CQMDCTest, DiagonalLinesGoThroughTheDeviceContext) {
    CQMDC dc;
    dc.SetOrigin(100, 100);
    // Two rows over four columns: at x = 1 the exact height is 0.5, a tie that goes to row 1.
    dc.DrawLine(0xFFFFFF, 0, 0, 4, 2, 1);
    ExpectPixels("diagonal", screen.Pixels(), [](int x, int y) -> std::uint16_t {
        // Bresenham steps; ties go to the next row.
        const bool on = (x == 100 && y == 100) || (x == 101 && y == 101) || (x == 102 && y == 101) ||
                        (x == 103 && y == 102) || (x == 104 && y == 102);
        return on ? 0xFFFF : 0;
    });
}

TEST_P(CQMDCTest, Frames) {
    CQMDC dc;
    dc.DrawFrame(0xFFFFFF, CQMRect(10, 10, 5, 4));
    ExpectPixels("frame", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
        // The rectangle is 5 x 4, so its last column is 14 and its last row 13.
        const bool edge = (x == 10 || x == 14 || y == 10 || y == 13) && x >= 10 && x <= 14 && y >= 10 && y <= 13;
        // Lines as fills leave out the bottom right corner.
        return edge && !(OnSurface() && x == 14 && y == 13) ? 0xFFFF : 0;
    });
}

TEST(CQMDCSurfaceTest, FramesOnAnAttachedSurfaceAreFourFills) {
    pixeltest::Screen screen(true);
    auto surface = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, 20, 20);
    CQMDC dc;
    dc.AttachSurface(surface);
    // Unlike the frames made of lines, this one includes its bottom right corner, (5, 5).
    dc.DrawFrame(0xFFFFFF, 2, 3, 4, 3);
    // All four edges fall on a single pixel.
    dc.DrawFrame(RGB(255, 0, 0), 10, 10, 1, 1);
    ExpectPixels("frame", *surface, [](int x, int y) -> std::uint16_t {
        if (x == 10 && y == 10) return 0xF800;
        const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 5;
        return inside && (x == 2 || x == 5 || y == 3 || y == 5) ? 0xFFFF : 0;
    });
    // Capturing starts after the drawing, so the message found below comes from GetHDC.
    platform::DebugCapture debug;
    EXPECT_NE(dc.GetHDC(), nullptr) << "a surface context still hands out a device context";
    EXPECT_TRUE(debug.Contains(u"qmdc(line 847"));
}

TEST_P(CQMDCTest, WindowContextsDrawAtTheWindowAndInsideItsClip) {
    FakeWindow window(200, 100);
    window.hasClip = true;
    // The window gives its clip in screen coordinates.
    window.clip = CQMRect(205, 105, 10, 10);
    CQMDC dc(&window);
    EXPECT_EQ(dc.GetOrigin().x, 200);
    dc.FillRect(0xFFFFFF, 0, 0, 100, 100);
    ExpectPixels("window", screen.Pixels(), Box({205, 105, 215, 115}, 0xFFFF, 0));
    // The caller owns the returned rectangle. It is relative to the window: 205 - 200 = 5.
    std::unique_ptr<CQMRect> local(dc.GetLocalClip());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(*local, CQMRect(5, 5, 10, 10));
    // The rectangle ends at 8 and the clip starts at 5, which leaves 3 pixels each way.
    EXPECT_EQ(dc.GetVisibleRect(CQMRect(0, 0, 8, 8)), CQMRect(5, 5, 3, 3));
}

TEST(CQMDCOriginTest, OriginStackKeepsTheLastOrigin) {
    platform::DebugCapture debug;
    FakeWindow outer(10, 20);
    FakeWindow inner(30, 40);
    CQMDC dc;
    dc.PushOrigin(&outer);
    dc.PushOrigin(&inner);
    EXPECT_EQ(dc.GetOrigin().x, 30);
    dc.PopOrigin();
    EXPECT_EQ(dc.GetOrigin().y, 20);
    dc.PopOrigin();
    EXPECT_EQ(dc.GetOrigin().x, 10) << "the last pop leaves the origin where it was";
    // The stack is empty by now, so this pop is the one that gets reported.
    dc.PopOrigin();
    EXPECT_TRUE(debug.Contains(u"qmdc(line 2270"));
    // Without a clip even a rectangle off the screen counts as visible.
    EXPECT_TRUE(dc.IsVisible(CQMRect(-100, -100, 1, 1)));
}

TEST(CQMDCExceptTest, ExceptFillsPlaceTheirOutputByTheOriginOnce) {
    CColorMap map;
    // The ramp has two rows, so the lower two rows of the filled area fall outside the map and
    // take the plain colour.
    map.SetTwoColorRamp(RGB(0, 0, 255), RGB(0, 255, 0), 2);
    CDIBDC image(3, 3);
    image.FillRect(RGB(255, 0, 0), 0, 0, 3, 3);
    CRectList list;
    list.AddRect(0, 0, 6, 4);
    for (bool withImage : {false, true}) {
        CDIBDC dib(12, 8);
        dib.FillRect(0, 0, 0, 12, 8);
        // The 6 x 4 list must land on x 2 to 7 and y 1 to 4. Adding the origin twice, to the list
        // or to the image, would shift part of the output.
        dib.SetOrigin(2, 1);
        if (withImage)
            dib.FillRectListExceptImage(0xFFFFFF, list, &image, 0, 0);
        else
            dib.FillRectListExceptColorMap(0xFFFFFF, list, &map, 0, 0);
        dib.SetOrigin(0, 0);
        ExpectPixels(withImage ? "image" : "map", {dib.GetPixelAddress(0, 0), dib.m_stride, 12, 8},
                     [&](int x, int y) -> std::uint16_t {
                         if (x < 2 || x >= 8 || y < 1 || y >= 5) return 0;
                         // The 3 x 3 image keeps its red at x 2 to 4 and y 1 to 3, and the rest of
                         // the list is white.
                         if (withImage) return x < 5 && y < 4 ? 0xF800 : 0xFFFF;
                         // Each map row repeats its own pattern, counted from the origin's column.
                         return y < 3 ? map.rowPatterns[y - 1][(x - 2) % map.rowLengths[y - 1]] : 0xFFFF;
                     });
    }
}

TEST(CQMDCHdcTest, AGivenDeviceContextIsDrawnOnTransparently) {
    pixeltest::Screen screen(false);
    std::unique_ptr<platform::Canvas> canvas = platform::OpenWindowCanvas(g_hMainWnd);
    ASSERT_NE(canvas, nullptr);
    FakeWindow window(40, 30);
    window.hasClip = true;  // not asked for: the caller paints what it owns
    // If this 1 x 1 clip at the screen's corner were applied, nothing of the fill at (40, 30)
    // would show.
    window.clip = CQMRect(0, 0, 1, 1);
    CQMDC dc(&window, canvas.get());
    EXPECT_TRUE(canvas->IsTransparent());
    // The context hands back the caller's canvas itself.
    EXPECT_EQ(dc.GetHDC(), canvas.get());
    dc.FillRect(0xFFFFFF, 0, 0, 3, 2);
    ExpectPixels("hdc", screen.Pixels(), Box({40, 30, 43, 32}, 0xFFFF, 0));
}
