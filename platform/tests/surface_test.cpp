/*
 * Checks surfaces by writing known pixels, running one operation and reading single pixels back
 * from the raw rows. Fill prepares the pictures, and Blt, AlphaBlt and Flip then move them within
 * or between surfaces. Lock and lost states are checked as well, since they make the drawing calls
 * refuse their work.
 */
#include "platform/surface.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using platform::DisplayResult;
using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

// Row gives the start of the padded row and the pixel lies 2 * x bytes further on, so this fits
// 16-bit formats only. The memcpy reads the value without any demand on alignment.
std::uint16_t Pixel(Surface& s, int x, int y) {
    std::uint16_t v;
    std::memcpy(&v, s.Row(y) + 2 * x, 2);
    return v;
}

// Each pixel holds its own position, so a copy shows where every pixel came from.
void Number(Surface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // Right and bottom edges are exclusive, so this rectangle covers exactly one pixel.
            Rect r{x, y, x + 1, y + 1};
            // Column 2 of row 1 becomes 102. The values stay distinct while a surface is at most
            // 100 pixels wide.
            s.Fill(&r, static_cast<std::uint32_t>(y * 100 + x));
        }
}

// Packs four 6-bit fields with blue lowest, then green, red and alpha. Opaque red is 63 << 12 | 63
// << 18, or 0xFFF000. A component above 63 would spill into its neighbour.
void Store6666(Surface& s, int x, int y, int r6, int g6, int b6, int a6) {
    Rect at{x, y, x + 1, y + 1};
    s.Fill(&at, static_cast<std::uint32_t>(b6 | g6 << 6 | r6 << 12 | a6 << 18));
}

TEST(Surface, RowsArePaddedAndFillsStayInTheirRectangle) {
    Surface s(PixelFormat::Rgb565, 15, 4);
    EXPECT_EQ(s.Pitch(), 32);  // 30 bytes of pixels, a 32-byte row
    // Covers columns 2 to 4 and rows 1 to 2. The checks take two opposite corners inside and the
    // nearest pixels outside on the right, below and on the left.
    Rect r{2, 1, 5, 3};
    ASSERT_EQ(s.Fill(&r, 0xF800), DisplayResult::Ok);
    EXPECT_EQ(Pixel(s, 2, 1), 0xF800);
    EXPECT_EQ(Pixel(s, 4, 2), 0xF800);
    EXPECT_EQ(Pixel(s, 5, 2), 0);
    EXPECT_EQ(Pixel(s, 2, 3), 0);
    EXPECT_EQ(Pixel(s, 1, 1), 0);
}

TEST(Surface, CopyAndStretchTakeTheRightSourcePixels) {
    Surface src(PixelFormat::Rgb565, 4, 4);
    Number(src);
    Surface dst(PixelFormat::Rgb565, 8, 8);
    // Selects the four pixels 101, 102, 201 and 202.
    Rect from{1, 1, 3, 3};
    Rect to{5, 6, 7, 8};
    ASSERT_EQ(dst.Blt(&to, src, &from), DisplayResult::Ok);
    EXPECT_EQ(Pixel(dst, 5, 6), 101);
    EXPECT_EQ(Pixel(dst, 6, 7), 202);

    // Each source pixel now fills a 2 by 2 block. Target (2, 1) maps back to column 1 + 2 / 2 and
    // row 1 + 1 / 2, which is pixel 102, and no blended values appear.
    Rect doubled{0, 0, 4, 4};
    ASSERT_EQ(dst.Blt(&doubled, src, &from), DisplayResult::Ok);
    EXPECT_EQ(Pixel(dst, 0, 0), 101);
    EXPECT_EQ(Pixel(dst, 1, 1), 101);
    EXPECT_EQ(Pixel(dst, 2, 1), 102);
    EXPECT_EQ(Pixel(dst, 3, 3), 202);
}

TEST(Surface, OverlappingMovesWithinOneSurfaceKeepThePicture) {
    struct Case {
        Rect from, to;
    } cases[] = {
        {{0, 0, 4, 4}, {1, 1, 5, 5}},  // down and right
        {{1, 1, 5, 5}, {0, 0, 4, 4}},  // up and left
        {{0, 0, 3, 3}, {0, 0, 6, 6}},  // a stretch over its own source
    };
    for (const Case& c : cases) {
        Surface s(PixelFormat::Rgb565, 6, 6);
        Number(s);
        // The expected picture is made by the same blit from a separate copy, where source and
        // target can't overlap. In the first case a plain forward copy would overwrite (1, 1)
        // before reading it.
        Surface before(PixelFormat::Rgb565, 6, 6);
        Number(before);
        ASSERT_EQ(s.Blt(&c.to, s, &c.from), DisplayResult::Ok);
        Surface expected(PixelFormat::Rgb565, 6, 6);
        Number(expected);
        expected.Blt(&c.to, before, &c.from);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) ASSERT_EQ(Pixel(s, x, y), Pixel(expected, x, y)) << x << "," << y;
    }
}

TEST(Surface, RefusesWhatTheDriverWouldRefuse) {
    Surface a(PixelFormat::Rgb565, 4, 4);
    Surface b(PixelFormat::Rgb565, 4, 4);
    Surface alpha(PixelFormat::Alpha6666, 4, 4);
    // The right edge 5 lies beyond the width of 4, and such a rectangle is refused, not clipped.
    Rect outside{2, 2, 5, 4};
    Rect inverted{3, 0, 1, 2};
    EXPECT_EQ(a.Fill(&outside, 1), DisplayResult::InvalidRect);
    EXPECT_EQ(a.Blt(&inverted, b, nullptr), DisplayResult::InvalidRect);
    EXPECT_EQ(a.Blt(nullptr, alpha, nullptr), DisplayResult::Unsupported);
    // There is no attached buffer to flip to.
    EXPECT_EQ(a.Flip(), DisplayResult::Unsupported);
    EXPECT_EQ(a.Unlock(), DisplayResult::NotLocked);

    Surface::Bits bits;
    ASSERT_EQ(b.Lock(bits), DisplayResult::Ok);
    EXPECT_EQ(bits.pitch, b.Pitch());
    // A lock blocks a surface even when it is only read as the source, so callers must unlock
    // before they blit.
    EXPECT_EQ(a.Blt(nullptr, b, nullptr), DisplayResult::SurfaceBusy);
    EXPECT_EQ(b.Lock(bits), DisplayResult::SurfaceBusy);
    EXPECT_EQ(b.Unlock(), DisplayResult::Ok);
}

TEST(Surface, ALostSurfaceRefusesEverythingUntilRestored) {
    Surface a(PixelFormat::Rgb565, 4, 4);
    Surface b(PixelFormat::Rgb565, 4, 4);
    b.MarkLost();
    Surface::Bits bits;
    EXPECT_EQ(b.Lock(bits), DisplayResult::SurfaceLost);
    EXPECT_EQ(b.Fill(nullptr, 1), DisplayResult::SurfaceLost);
    // The target is intact here; a lost source alone is enough to refuse the blit.
    EXPECT_EQ(a.Blt(nullptr, b, nullptr), DisplayResult::SurfaceLost);
    EXPECT_EQ(b.Restore(), DisplayResult::Ok);
    EXPECT_EQ(a.Blt(nullptr, b, nullptr), DisplayResult::Ok);
}

TEST(Surface, AlphaBlitWeighsEachSourcePixelByItsAlphaAndTheGivenOpacity) {
    Surface dst(PixelFormat::Rgb565, 4, 1);
    dst.Fill(nullptr, 0x001F);  // blue
    Surface src(PixelFormat::Alpha6666, 4, 1);
    Store6666(src, 0, 0, 63, 0, 0, 63);  // opaque red
    Store6666(src, 1, 0, 63, 0, 0, 0);   // transparent
    Store6666(src, 2, 0, 63, 63, 63, 63);
    Store6666(src, 3, 0, 63, 63, 63, 63);
    // Leaves the fourth pixel blue for the opacity checks that follow.
    Rect left{0, 0, 3, 1};
    ASSERT_EQ(dst.AlphaBlt(&left, src, &left, 255), DisplayResult::Ok);
    EXPECT_EQ(Pixel(dst, 0, 0), 0xF800);
    EXPECT_EQ(Pixel(dst, 1, 0), 0x001F);
    EXPECT_EQ(Pixel(dst, 2, 0), 0xFFFF);
    Rect last{3, 0, 4, 1};
    ASSERT_EQ(dst.AlphaBlt(&last, src, &last, 0), DisplayResult::Ok);
    EXPECT_EQ(Pixel(dst, 3, 0), 0x001F);  // opacity 0 leaves the destination
    ASSERT_EQ(dst.AlphaBlt(&last, src, &last, 128), DisplayResult::Ok);
    // White over blue at a half: red and green about half way, blue stays full.
    std::uint16_t half = Pixel(dst, 3, 0);
    // Red goes from 0 towards 31 and green from 0 towards 63, so at 128 of 255 they reach about
    // 15.6 and 31.6. The tolerance of 1 admits either rounding.
    EXPECT_NEAR(half >> 11, 15, 1);
    EXPECT_NEAR((half >> 5) & 63, 31, 1);
    EXPECT_EQ(half & 31, 31);

    // Null rectangles mean the whole surfaces, here 8 pixels onto 4, and an alpha blit does not
    // stretch.
    Surface big(PixelFormat::Alpha6666, 8, 1);
    EXPECT_EQ(dst.AlphaBlt(nullptr, big, nullptr, 255), DisplayResult::Unsupported);
}

TEST(Surface, FlipMovesEveryBufferOneStepForward) {
    auto front = std::make_shared<Surface>(PixelFormat::Rgb565, 2, 2);
    for (std::uint32_t i = 1; i <= 2; ++i) {
        auto back = std::make_shared<Surface>(PixelFormat::Rgb565, 2, 2);
        back->Fill(nullptr, i);
        front->Attach(back);
    }
    ASSERT_EQ(front->Flip(), DisplayResult::Ok);
    // The buffers held 0, 1 and 2 from front to back and now hold 1, 2 and 0. The Surface objects
    // keep their places while the contents move, and the old front picture goes to the end.
    EXPECT_EQ(Pixel(*front, 0, 0), 1);
    EXPECT_EQ(Pixel(*front->Attached()[0], 0, 0), 2);
    EXPECT_EQ(Pixel(*front->Attached()[1], 0, 0), 0);
    // One lost buffer anywhere in the chain, even the last, makes the whole flip fail.
    front->Attached()[1]->MarkLost();
    EXPECT_EQ(front->Flip(), DisplayResult::SurfaceLost);
}

}  // namespace
