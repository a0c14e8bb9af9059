/*
 * Checks flipped, halved, scaled and stretched copies of 16-bit images against formulas written
 * out in the tests. Most tests draw a pattern image, make a copy and give ExpectPixels the copy's
 * rows with a function for the colour expected at x and y. That colour is worked out from source
 * pixels read with At, except for area copies, which are compared with SampleArea after a few of
 * its results have been checked by hand. The last test draws nothing and checks by numbers how a
 * pair of rectangles is cut.
 */
#include <gtest/gtest.h>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::Channel;
using pixeltest::ExpectPixels;
using pixeltest::Pattern;
using pixeltest::PatternImage;
using pixeltest::Rows;

// Channels must already be in range, 0 to 31 for red and blue and 0 to 63 for green; nothing is
// masked, so a larger value would spill into its neighbour.
std::uint16_t Rgb(int r, int g, int b) { return static_cast<std::uint16_t>(r << 11 | g << 5 | b); }

// The bilinear scale worked out channel by channel in 8 bits and hundredths.
std::uint16_t Bilinear(CDIBDC& source, int i, int j, int newWidth, int newHeight) {
    const auto steps = [](int size, int k, int newSize, int& near, int& next, int& share) {
        // Integer division rounds down: size 7, newSize 9 and k 1 give near 0, next 1 and share
        // 700 / 9 = 77. The share stays within 0 to 99.
        near = k * size / newSize;
        // The last pixel has no neighbour, so it is blended with itself instead of reading past
        // the edge.
        next = near + 1 < size ? near + 1 : near;
        share = k * size * 100 / newSize - 100 * near;
    };
    int x0, x1, fx, y0, y1, fy;
    steps(source.m_width, i, newWidth, x0, x1, fx);
    steps(source.m_height, j, newHeight, y0, y1, fy);
    int out[3];
    for (int c = 0; c < 3; ++c) {
        const int max = c == 1 ? 63 : 31;
        const auto wide = [&](int x, int y) { return Channel(At(source, x, y), c) * 255 / max; };
        // The four weights add up to 100 x 100, and the division comes last, so the blend is
        // rounded down just once.
        const int v = ((wide(x0, y1) * (100 - fx) + wide(x1, y1) * fx) * fy +
                       (wide(x0, y0) * (100 - fx) + wide(x1, y0) * fx) * (100 - fy)) / 10000;
        out[c] = c == 1 ? v >> 2 : v >> 3;
    }
    return Rgb(out[0], out[1], out[2]);
}

class ImageCopiesTest : public pixeltest::MemoryTest {};

INSTANTIATE_TEST_SUITE_P(Memory, ImageCopiesTest, ::testing::Values(0, 2), pixeltest::MemoryTest::MemoryName);

}  // namespace

TEST_P(ImageCopiesTest, MirroredAndFlippedCopies) {
    auto row = Image(3, 1, 1, 0x20);
    auto mirrored = row->CreateFlippedCopy(true, false);
    // The copy keeps the source's 0x20 and gains 0x400.
    EXPECT_EQ(mirrored->GetFlags(), 0x420u);
    EXPECT_EQ(At(*mirrored, 0, 0), At(*row, 2, 0));
    EXPECT_EQ(At(*mirrored, 1, 0), At(*row, 1, 0));
    EXPECT_EQ(At(*mirrored, 2, 0), At(*row, 0, 0));

    auto image = Image(5, 4, 2);
    auto turned = image->CreateFlippedCopy(true, true);
    ExpectPixels("half turn", Rows(*turned), [&](int x, int y) { return At(*image, 4 - x, 3 - y); });
    auto flipped = image->CreateFlippedCopy(false, true);
    ExpectPixels("flip", Rows(*flipped), [&](int x, int y) { return At(*image, x, 3 - y); });
    EXPECT_EQ(image->CreateFlippedCopy(false, false)->m_width, 5);
}

TEST_P(ImageCopiesTest, HalfSizeCopiesAverageFourPixelsAndDropAnOddEdge) {
    auto image = Image(5, 3, 1, 0x20);
    auto half = image->CreateHalfSizeCopy();
    ASSERT_EQ(half->m_width, 2);
    ASSERT_EQ(half->m_height, 1);
    EXPECT_EQ(half->GetFlags(), 0u);
    ExpectPixels("half", Rows(*half), [&](int x, int y) {
        int out[3];
        // Channels are summed apart, so no carry crosses between them, and the shift rounds down:
        // 31, 31, 30 and 30 give 122 >> 2 = 30.
        for (int c = 0; c < 3; ++c)
            out[c] = (Channel(At(*image, 2 * x, 2 * y), c) + Channel(At(*image, 2 * x + 1, 2 * y), c) +
                      Channel(At(*image, 2 * x, 2 * y + 1), c) + Channel(At(*image, 2 * x + 1, 2 * y + 1), c)) >> 2;
        return Rgb(out[0], out[1], out[2]);
    });
}

TEST_P(ImageCopiesTest, NearestPixelCopies) {
    auto image = Image(7, 5, 1, 0x20);
    auto same = image->CreateScaledCopy(7, 5, 0x1000);
    EXPECT_EQ(same->GetFlags(), 0x20u);  // a clone: the flags asked for do not count
    ExpectPixels("same", Rows(*same), [&](int x, int y) { return At(*image, x, y); });
    struct Size {
        int width, height;
    };
    // Shrinks both sides, grows both, then changes one side alone. For width 3 the source columns
    // x * 7 / 3 are 0, 2 and 4.
    for (const Size s : {Size{3, 2}, Size{13, 9}, Size{7, 11}, Size{4, 5}}) {
        auto scaled = image->CreateScaledCopy(s.width, s.height, 0x1000);
        EXPECT_EQ(scaled->GetFlags(), 0x1000u);
        ExpectPixels("nearest", Rows(*scaled),
                     [&](int x, int y) { return At(*image, x * 7 / s.width, y * 5 / s.height); });
    }
}

TEST_P(ImageCopiesTest, AreaSamples) {
    auto image = Image(8, 8, 1);
    image->FillRect(RGB(0x99, 0x66, 0x33), 0, 0, 4, 4);
    // The box covers exactly the filled 4 x 4 corner; 0x99 >> 3, 0x66 >> 2 and 0x33 >> 3 are 19,
    // 25 and 6, which pack to 0x9B26.
    EXPECT_EQ(image->SampleArea(0, 0, 2, 2), 0x9B26);  // one colour comes back exactly
    // Three columns into two: the middle column counts half for each side.
    CDIBDC row(3, 1);
    At(row, 0, 0) = Rgb(31, 63, 31);
    At(row, 1, 0) = 0;
    At(row, 2, 0) = Rgb(0, 30, 3);
    // Each box is 1.5 columns wide: red is 31 / 1.5 = 20.67, cut to 20, and green is 63 / 1.5 =
    // 42.
    EXPECT_EQ(row.SampleArea(0, 0, 2, 1), Rgb(20, 42, 20));
    EXPECT_EQ(row.SampleArea(1, 0, 2, 1), Rgb(0, 20, 2));
    // Growing: a box within one source pixel is that pixel.
    EXPECT_EQ(row.SampleArea(4, 0, 5, 3), Rgb(0, 30, 3));
    auto area = image->CreateAreaScaledCopy(3, 5, 0x20);
    EXPECT_EQ(area->GetFlags(), 0x20u);
    ExpectPixels("area", Rows(*area), [&](int x, int y) { return image->SampleArea(x, y, 3, 5); });
}

TEST_P(ImageCopiesTest, SmoothCopiesAreBilinearUnlessASideHalves) {
    auto image = Image(100, 7, 1);
    // Width 51 is just over half of 100 and stays bilinear; 50 further down is exactly half and
    // switches to area sampling, though the height does not change.
    auto bilinear = image->CreateSmoothScaledCopy(51, 9, 0x20);
    EXPECT_EQ(bilinear->GetFlags(), 0x20u);
    ExpectPixels("bilinear", Rows(*bilinear), [&](int x, int y) { return Bilinear(*image, x, y, 51, 9); });
    auto grown = image->CreateSmoothScaledCopy(173, 16, 0);
    ExpectPixels("grown", Rows(*grown), [&](int x, int y) { return Bilinear(*image, x, y, 173, 16); });
    auto area = image->CreateSmoothScaledCopy(50, 7, 0);
    ExpectPixels("area", Rows(*area), [&](int x, int y) { return image->SampleArea(x, y, 50, 7); });
    EXPECT_EQ(image->CreateSmoothScaledCopy(0, 7, 0), nullptr);
    EXPECT_TRUE(debug.Contains(u"dibscale"));
}

TEST_P(ImageCopiesTest, StretchesBetweenImages) {
    auto source = Image(6, 4, 1);
    auto dest = Image(10, 8, 2);
    // The snapshot has to be taken before the blit changes dest; the lambda owns it.
    const auto before = [&, snapshot = dest->Clone(-1)](int x, int y) { return At(*snapshot, x, y); };
    // The target moves to columns 1 to 3. The source rectangle also starts at column 1, so x is
    // the same on both sides and only y shifts.
    dest->SetOrigin(1, 0);
    // Equal sizes: a plain copy, placed by the origin.
    CDIBDC::StretchBlt(CQMRect(1, 1, 3, 2), CQMRect(0, 0, 3, 2), source.get(), dest.get());
    ExpectPixels("copy", Rows(*dest), [&](int x, int y) {
        return x >= 1 && x < 4 && y < 2 ? At(*source, x, y + 1) : before(x, y);
    });
    // Twice the size, reaching past the bottom: the pair is cut in proportion.
    auto stretched = Image(10, 8, 2);
    CDIBDC::StretchBlt(CQMRect(0, 0, 4, 4), CQMRect(0, 2, 8, 8), source.get(), stretched.get());
    // The same arguments give the same pattern, so a fresh image stands for the pixels before the
    // stretch. Of the 8 target rows 6 fit, so the source is cut from 4 rows to 3 and the factor
    // stays 2.
    const auto untouched = Image(10, 8, 2);
    ExpectPixels("double", Rows(*stretched), [&](int x, int y) {
        return x < 8 && y >= 2 ? At(*source, x / 2, (y - 2) / 2) : At(*untouched, x, y);
    });
}

TEST(ClipScaledRectsTest, CutsEitherRectangleAndTheOtherInProportion) {
    CDIBDC image(10, 10);
    CQMRect a(-2, 0, 8, 4), b(0, 0, 16, 8);
    // The scale is 2: a loses its 2 columns left of the image, so b loses 4 on the same side and
    // starts at 4.
    CDIBDC::ClipScaledRects(&image, 100, 100, a, b);
    EXPECT_EQ(a, CQMRect(0, 0, 6, 4));
    EXPECT_EQ(b, CQMRect(4, 0, 12, 8));
    // Two rows past the image take 10 of d; d then reaches 5 rows past 100, which take 1 of c.
    CQMRect c(5, 8, 4, 4), d(0, 95, 8, 20);
    CDIBDC::ClipScaledRects(&image, 100, 100, c, d);
    EXPECT_EQ(c, CQMRect(5, 8, 4, 1));
    EXPECT_EQ(d, CQMRect(0, 95, 8, 5));
}
