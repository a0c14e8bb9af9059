/*
 * Checks how CDIBDC sets up and moves its pixel storage, and the geometry around it: clip
 * rectangles, origins, quarter circles, overlapping copies, change records and clones. Drawing
 * tests put plain colours on small surfaces and read single pixels back through GetPixelAddress.
 * The video memory test sets up a Screen first; without a display the same kind of request ends on
 * the heap.
 */
#include "brevant/graphics/dibdc.h"

#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/tests/pixelcheck.h"

namespace {

std::vector<std::pair<int, int>> Pairs(const std::vector<CQMPoint>& points) {
    std::vector<std::pair<int, int>> out;
    for (const CQMPoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

using Points = std::vector<std::pair<int, int>>;

}  // namespace

TEST(CDIBDCTest, RowsArePaddedToFourPixels) {
    struct Case {
        int width, height, stride, rows;
    };
    // A row is padded to a multiple of four pixels, 5 to 8, and GetWidth returns this stride, not
    // the width. An empty image still gets one row and a stride of 1, while m_width stays 0.
    for (const Case& c : {Case{5, 3, 8, 3}, Case{8, 1, 8, 1}, Case{0, 0, 1, 1}}) {
        CDIBDC dib(c.width, c.height);
        EXPECT_EQ(dib.m_width, c.width);
        EXPECT_EQ(dib.m_stride, c.stride) << c.width;
        EXPECT_EQ(dib.GetWidth(), c.stride);
        EXPECT_EQ(dib.m_height, c.rows);
        EXPECT_EQ(dib.GetDrawableRect(), CQMRect(0, 0, c.width, c.rows));
    }
}

TEST(CDIBDCTest, FirstDeviceContextKeepsThePixels) {
    CDIBDC dib(5, 2);
    dib.FillRect(RGB(0x99, 0x66, 0x33), 0, 0, 5, 2);
    // The context is first asked for after the fill, so pixel (4, 1) proves that the drawing
    // survived: 0x99, 0x66, 0x33 shorten to 19, 25, 6, packed 0x9B26.
    HDC dc = dib.GetHDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(dc->IsTransparent());
    EXPECT_EQ(dib.GetHDC(), dc);
    EXPECT_EQ(*dib.GetPixelAddress(4, 1), 0x9B26);
    dc->SetPixel(1, 1, 0x1234);
    EXPECT_EQ(*dib.GetPixelAddress(1, 1), 0x1234) << "GDI and the surface share the pixels";
}

TEST(CDIBDCTest, VideoMemorySurfaceTakesThePitchOfTheDisplay) {
    // Declared before dib, so the display outlives the surface.
    pixeltest::Screen screen(true);
    CDIBDC dib(5, 3, 0, 0, 2, 0x400);
    ASSERT_NE(dib.GetSurface(), nullptr);
    EXPECT_EQ(dib.GetFlags(), 0u);
    EXPECT_EQ(dib.m_stride, dib.GetSurface()->Pitch() / 2);
    EXPECT_NE(dib.m_stride, 8) << "the display's pitch is wider than the padded row";
    EXPECT_EQ(CDIBDC::SurfaceMode(&dib), 2);

    dib.FillRect(RGB(255, 0, 0), 0, 0, 5, 3);  // by the controller
    dib.FillRect(RGB(0, 0, 255), 1, 1, 3, 1);
    dib.DrawLine(RGB(0, 255, 0), 0, 2, 4, 2, 1);  // in software, through a lock
    pixeltest::ExpectPixels("video", *dib.GetSurface(), [](int x, int y) -> std::uint16_t {
        if (x >= 5) return 0;
        if (y == 2) return 0x07E0;
        return y == 1 && x >= 1 && x <= 3 ? 0x001F : 0xF800;
    });

    // Each move changes where the pixels live, so the address is asked for anew instead of being
    // kept in a pointer.
    dib.MoveToSystemMemory();
    EXPECT_EQ(dib.GetSurface(), nullptr);
    EXPECT_EQ(*dib.GetPixelAddress(2, 1), 0x001F);
    EXPECT_EQ(*dib.GetPixelAddress(4, 2), 0x07E0);
    dib.MoveToVideoMemory();
    ASSERT_NE(dib.GetSurface(), nullptr);
    EXPECT_EQ(*dib.GetPixelAddress(0, 0), 0xF800);
}

TEST(CDIBDCTest, WithoutDisplayVideoMemoryFallsBackToTheHeap) {
    CDIBDC dib(5, 3, 10, 20, 2, 0);
    EXPECT_EQ(dib.GetSurface(), nullptr);
    EXPECT_EQ(dib.m_stride, 8);
    EXPECT_NE(dib.GetPixelAddress(0, 0), nullptr);
}

TEST(CDIBDCTest, ClipRectangleIsTheSurfaceOnTheScreen) {
    CDIBDC dib(100, 50, 10, 20, 1, 0);
    EXPECT_EQ(dib.GetFlags(), 0x400000u);
    dib.SetFlags(0);
    EXPECT_EQ(dib.GetFlags(), 0x400000u);
    EXPECT_TRUE(dib.IsVisible(CQMRect(0, 0, 5, 5)));
    EXPECT_FALSE(dib.IsVisible(CQMRect(100, 0, 5, 5)));
    // The surface lies at (10, 20) on the screen, so a screen origin of x = 30 gives 30 - 10 = 20
    // as the origin within the surface.
    dib.SetScreenOrigin(30, 40);
    EXPECT_EQ(dib.GetOrigin().x, 20);
    EXPECT_EQ(dib.GetScreenOrigin().y, 40);

    dib.SetOrigin(0, 0);
    dib.PushClip(90, -5, 50, 20);
    EXPECT_EQ(dib.GetDrawableRect(), CQMRect(90, 0, 10, 15));
    dib.PopClip();
    EXPECT_EQ(dib.GetDrawableRect(), CQMRect(0, 0, 100, 50));
}

TEST(CDIBDCTest, QuarterCirclesAndInsetCorners) {
    std::vector<CQMPoint> points;
    CDIBDC::BuildQuarterCircle(points, 3, false);
    EXPECT_EQ(Pairs(points), (Points{{0, 3}, {1, 3}, {2, 2}, {3, 1}, {3, 0}}));
    // One point per row drops (0, 3), which shares row 3 with (1, 3), and keeps the outer one. The
    // list then runs from y = radius down to 0, which lets callers index it by row.
    CDIBDC::BuildQuarterCircle(points, 3, true);
    EXPECT_EQ(Pairs(points), (Points{{1, 3}, {2, 2}, {3, 1}, {3, 0}}));
    CDIBDC::InsetCornerPoints(points);
    EXPECT_EQ(Pairs(points), (Points{{1, 2}, {2, 1}, {2, 0}}));
    CDIBDC::BuildQuarterCircle(points, 0, false);
    EXPECT_EQ(Pairs(points), (Points{{0, 0}}));
}

TEST(CDIBDCTest, ClipToImageMovesTheSourceAlong) {
    CDIBDC dest(100, 10);
    CDIBDC source(6, 10);
    int x = -3, y = 0, w = 10, h = 5, sx = 5, sy = 0;
    // Position, size and source offset are changed in place: cutting 3 columns at the left leaves
    // width 7 and moves sx from 5 to 8. The second call goes on from these values, and column 8
    // lies beyond a source 6 wide.
    EXPECT_TRUE(CDIBDC::ClipToImage(&dest, x, y, w, h, sx, sy, nullptr));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(sx, 8);
    EXPECT_FALSE(CDIBDC::ClipToImage(&dest, x, y, w, h, sx, sy, &source));
}

TEST(CDIBDCTest, BltFromItselfOneRowDownCopiesBottomUp) {
    CDIBDC dib(4, 4);
    for (int y = 0; y < 4; ++y) dib.FillRect(RGB(y * 80, 0, 0), 0, y, 4, 1);
    const std::uint16_t row0 = *dib.GetPixelAddress(0, 0);
    const std::uint16_t row1 = *dib.GetPixelAddress(0, 1);
    const std::uint16_t row2 = *dib.GetPixelAddress(0, 2);
    // Going top down would overwrite row 1 before it is copied to row 2, and row 0 would fill the
    // whole image.
    dib.BltFrom(0, 1, &dib, 0, 0, 4, 3, 0);
    EXPECT_EQ(*dib.GetPixelAddress(3, 0), row0);
    EXPECT_EQ(*dib.GetPixelAddress(3, 1), row0);
    EXPECT_EQ(*dib.GetPixelAddress(3, 2), row1);
    EXPECT_EQ(*dib.GetPixelAddress(3, 3), row2);
}

TEST(CDIBDCTest, ChangedAreasAreRecordedWhenAsked) {
    CDIBDC image(4, 4);
    CDIBDC dib(10, 10, 0, 0, 0, 0x20000);
    dib.BltFrom(-2, 0, &image, 0, 0, 4, 4, 0);
    ASSERT_NE(dib.GetChangedRects(), nullptr);
    EXPECT_EQ(dib.GetChangedRects()->RectAtIndex(0), CQMRect(0, 0, 2, 4));
    dib.ClearChangedRects();
    dib.BltFrom(20, 0, &image, 0, 0, 4, 4, 0);
    EXPECT_EQ(dib.GetChangedRects()->count, 0);
}

TEST(CDIBDCTest, ClonesAndPartialCopies) {
    CDIBDC dib(6, 3, 0, 0, 0, 0x200);
    dib.FillRect(RGB(255, 0, 0), 0, 0, 6, 3);
    dib.FillRect(RGB(0, 0, 255), 4, 1, 2, 2);
    std::unique_ptr<CDIBDC> clone = dib.Clone(-1);
    EXPECT_EQ(clone->GetFlags(), 0x200u);
    EXPECT_EQ(dib.Clone(0)->GetFlags(), 0u);
    EXPECT_EQ(*clone->GetPixelAddress(5, 2), 0x001F);
    EXPECT_EQ(*clone->GetPixelAddress(0, 0), 0xF800);
    // Columns 3 to 7 are asked for and the image ends at 5; the copy is 5 wide all the same, and
    // its pixel (2, 1) is (5, 2) of the source.
    std::unique_ptr<CDIBDC> part = dib.CopyRect(CQMRect(3, 1, 5, 2));  // reaches past the right edge
    EXPECT_EQ(part->m_width, 5);
    EXPECT_EQ(*part->GetPixelAddress(0, 0), 0xF800);
    EXPECT_EQ(*part->GetPixelAddress(2, 1), 0x001F);
}
