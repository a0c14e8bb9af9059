/*
 * Checks the fills, lines, gradients and colour maps of CDIBDC, in places down to the padding of
 * the rows. The usual test gives the surface a known value with Clear, draws, and compares every
 * pixel with a function of its coordinates, so a pixel written outside the target shows as well as
 * a missing one. Expectations for dithered gradients come from running CDitherPattern separately
 * over the same colours in the same order.
 */
#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

platform::PixelRows RowsOf(CDIBDC& dib) { return {dib.GetPixelAddress(0, 0), dib.m_stride, dib.m_width, dib.m_height}; }

// A surface cleared to one value, padding included.
void Clear(CDIBDC& dib, std::uint16_t value) {
    std::uint16_t* p = dib.GetPixelAddress(0, 0);
    std::fill(p, p + dib.m_stride * dib.m_height, value);
}

int Red(std::uint16_t p) { return p >> 11; }
int Green(std::uint16_t p) { return (p >> 5) & 63; }

}  // namespace

TEST(DIBFillTest, EveryFillPathWritesExactlyTheRectangle) {
    struct Case {
        COLORREF colour;
        int x, w;
    };
    // byte fill (white, black), runs below 9 pixels, pairs after an odd or even start
    for (const Case& c : {Case{0xFFFFFF, 3, 7}, Case{0, 1, 30}, Case{RGB(0x99, 0x66, 0x33), 3, 5},
                          Case{RGB(0x99, 0x66, 0x33), 3, 20}, Case{RGB(0x99, 0x66, 0x33), 4, 20},
                          Case{RGB(0x99, 0x66, 0x33), 5, 21}}) {
        CDIBDC dib(40, 4);
        Clear(dib, 0x1111);
        dib.FillRect(c.colour, c.x, 1, c.w, 2);
        // Box takes edges, right and bottom exclusive, where FillRect takes sizes: row 1 with
        // height 2 ends at 3.
        pixeltest::ExpectPixels("fill", RowsOf(dib), pixeltest::Box({c.x, 1, c.x + c.w, 3}, ToRGB565(c.colour), 0x1111));
    }
}

TEST(DIBFillTest, FillsStopAtTheClipAndTheSurface) {
    CDIBDC dib(20, 10);
    Clear(dib, 0);
    dib.FillRect(0xFFFFFF, 5, 5, 0, 3);
    dib.FillRect(0xFFFFFF, 5, 5, 3, 0);
    dib.PushClip(2, 2, 4, 4);
    dib.FillRect(0xFFFFFF, 10, 0, 5, 5);  // outside the clip
    // x and y from -5 to 3 meet the clip 2 to 5 in the pixels 2 and 3, so a 2 x 2 square is left.
    dib.FillRect(RGB(255, 0, 0), -5, -5, 9, 9);
    dib.PopClip();
    dib.SetOrigin(15, 8);
    dib.FillRect(RGB(0, 0, 255), 0, 0, 10, 10);
    pixeltest::ExpectPixels("clip", RowsOf(dib), [](int x, int y) -> std::uint16_t {
        if (x >= 15 && y >= 8) return 0x001F;
        return x >= 2 && x < 4 && y >= 2 && y < 4 ? 0xF800 : 0;
    });
}

TEST(DIBFillTest, RectangleListsFillEachEntry) {
    CDIBDC dib(10, 4);
    Clear(dib, 0);
    CRectList list;
    list.AddRect(0, 0, 2, 2);
    list.AddRect(5, 2, 3, 2);
    dib.FillRectList(0xFFFFFF, list);
    pixeltest::ExpectPixels("list", RowsOf(dib), [](int x, int y) -> std::uint16_t {
        return (x < 2 && y < 2) || (x >= 5 && x < 8 && y >= 2) ? 0xFFFF : 0;
    });
}

TEST(DIBFillTest, LinesOnTheSurface) {
    CDIBDC dib(20, 12);
    Clear(dib, 0);
    dib.DrawLine(0xFFFFFF, 10, 5, 10, 9, 3);   // x 9..11, y 5..9
    dib.DrawLine(RGB(255, 0, 0), 0, 1, 25, 1, 1);  // cut at the right edge
    dib.DrawLine(RGB(0, 0, 255), 2, 11, 2, 3, 1);
    pixeltest::ExpectPixels("lines", RowsOf(dib), [](int x, int y) -> std::uint16_t {
        if (y == 1) return 0xF800;
        if (x >= 9 && x <= 11 && y >= 5 && y <= 9) return 0xFFFF;
        return x == 2 && y >= 3 ? 0x001F : 0;
    });
}

TEST(DIBFillTest, DiagonalLinesDrawThroughTheDeviceContext) {
    CDIBDC dib(8, 8);
    Clear(dib, 0);
    // Both ends count, so (6, 6) must be set, though GDI's LineTo leaves out its end point.
    dib.DrawLine(0xFFFFFF, 1, 1, 6, 6, 1);
    pixeltest::ExpectPixels("diagonal", RowsOf(dib), [](int x, int y) -> std::uint16_t {
        return x == y && x >= 1 && x <= 6 ? 0xFFFF : 0;
    });
}

TEST(DIBFillTest, TranslucentFills) {
    CDIBDC dib(4, 1);
    Clear(dib, 0xFFFF);
    dib.FillRectAlpha(CQMRect(0, 0, 1, 1), 0, 128);  // darken: a32 = 16 on every channel
    // These colours are 5-6-5 values, unlike the COLORREF of FillRect. Opacity 0 changes nothing,
    // and 300 counts as opaque and gives exactly 0xF800.
    dib.FillRectAlpha(CQMRect(1, 0, 1, 1), 0xF800, 0);
    dib.FillRectAlpha(CQMRect(2, 0, 1, 1), 0xF800, 300);
    dib.FillRectAlpha(CQMRect(3, 0, 1, 1), 0x0000 + 0x001F, 128);  // a64 = 32 for green
    const std::uint16_t* p = dib.GetPixelAddress(0, 0);
    EXPECT_EQ(Red(p[0]), 15);
    EXPECT_EQ(Green(p[0]), 31) << "black darkens green with 32 levels";
    EXPECT_EQ(p[1], 0xFFFF);
    EXPECT_EQ(p[2], 0xF800);
    EXPECT_EQ(Green(p[3]), 31);
    EXPECT_EQ(p[3] & 31, 31);
    EXPECT_EQ(Red(p[3]), 15);
}

TEST(DIBFillTest, RampedOpacityRunsAcrossTheWidth) {
    CDIBDC dib(256, 1);
    Clear(dib, 0);
    // The end value 255 is not reached inside the rectangle: the last column has 254, which is 31
    // of 32 levels for red and leaves 31 * 31 / 32 = 30 rather than 31.
    dib.FillRectAlphaRamp(CQMRect(0, 0, 256, 1), 0xFFFF, 0, 255);
    const std::uint16_t* p = dib.GetPixelAddress(0, 0);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(Red(p[255]), 254 * 32 / 255 * 31 / 32) << "column 255 has opacity 254";
    EXPECT_EQ(Green(p[255]), 254 * 64 / 255 * 63 / 64);
}

TEST(DIBFillTest, GradientsDitherOneColourPerLine) {
    CDIBDC dib(4, 4);
    dib.FillGradient(CQMRect(0, 0, 4, 4), RGB(0, 0, 0), RGB(255, 255, 255), 1, nullptr);
    const int greys[4] = {0, 63, 127, 191};
    for (int y = 0; y < 4; ++y) {
        CDitherPattern d;
        // The pattern replays all colours up to line y in one object, so that anything Build
        // carries from one line to the next matches the gradient.
        for (int i = 0; i <= y; ++i) d.Build(greys[i], greys[i], greys[i]);
        std::vector<std::uint16_t> row(4);
        d.WriteRun(row.data(), 4, 0);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(*dib.GetPixelAddress(x, y), row[x]) << x << "," << y;
    }

    CDIBDC columns(3, 2);
    // Column 0 shows the pure start colour although the rectangle begins at -1.
    columns.FillGradient(CQMRect(-1, 0, 4, 2), RGB(255, 0, 0), RGB(0, 0, 255), 3, nullptr);  // clipped to 3 columns
    EXPECT_EQ(*columns.GetPixelAddress(0, 1), 0xF800);

    CDIBDC untouched(2, 1);
    Clear(untouched, 0x1234);
    untouched.FillGradient(CQMRect(0, 0, 2, 1), 0, 0xFFFFFF, 5, nullptr);
    EXPECT_EQ(*untouched.GetPixelAddress(1, 0), 0x1234);
}

TEST(DIBFillTest, GradientColoursMayComeFromASource) {
    struct Stripes : CGradientSource {
        COLORREF GetLineColor(int i) override { return i % 2 ? 0xFFFFFF : 0; }
    } stripes;
    CDIBDC dib(3, 2);
    // With a source the two colours passed are ignored, and with 2 the line index runs along x.
    dib.FillGradient(CQMRect(0, 0, 3, 2), 0, 0, 2, &stripes);
    pixeltest::ExpectPixels("source", RowsOf(dib), [](int x, int) -> std::uint16_t { return x % 2 ? 0xFFFF : 0; });
}

// Each column runs its pattern down every row, whether the rows come round to repeat within the
// rectangle (one colour: copies) or not (many colours), over widths and heights that leave parts
// of the eight-pixel blocks, inside a wider surface that keeps its other pixels.
TEST(DIBFillTest, ColumnGradientsRunEachColumnsPatternDownEveryRow) {
    struct Colours : CGradientSource {
        explicit Colours(bool varied) : varied(varied) {}
        COLORREF GetLineColor(int i) override { return varied ? RGB(100 + i, 150 - i, 7 * i % 256) : RGB(100, 150, 200); }
        bool varied;
    };
    struct Case {
        bool varied;
        int x, w, h;
    };
    for (const Case& c : {Case{false, 0, 40, 150}, Case{true, 0, 40, 150}, Case{true, 3, 37, 131},
                          Case{true, 1, 7, 5}, Case{true, 5, 9, 17}, Case{false, 2, 43, 1}}) {
        CDIBDC dib(50, 150);
        Clear(dib, 0x1111);
        Colours colours(c.varied);
        dib.FillGradient(CQMRect(c.x, 0, c.w, c.h), 0, 0, 2, &colours);
        std::vector<CDitherPattern> patterns(static_cast<std::size_t>(c.w));
        CDitherPattern d;
        for (int i = 0; i < c.w; ++i) {
            const COLORREF colour = colours.GetLineColor(i);
            d.Build(GetRValue(colour), GetGValue(colour), GetBValue(colour));
            // d goes on from column to column and is copied after each Build; a fresh object per
            // column would lose anything Build carries over.
            patterns[static_cast<std::size_t>(i)] = d;
        }
        pixeltest::ExpectPixels("columns", RowsOf(dib), [&](int x, int y) -> std::uint16_t {
            if (x < c.x || x >= c.x + c.w || y >= c.h) return 0x1111;
            const CDitherPattern& p = patterns[static_cast<std::size_t>(x - c.x)];
            // y is also the row within the rectangle because every case starts at row 0; a case
            // with another top would have to subtract it.
            return p.pattern[y % p.count];
        });
    }
}

TEST(DIBFillTest, ColourMapsRenderIntoTheClippedArea) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(255, 255, 255), RGB(0, 0, 0), 4);
    CDIBDC dib(8, 4);
    Clear(dib, 0x1111);
    dib.DrawColorMap(&map, -2, 1, 0, 0, 6, 10, 100);
    pixeltest::ExpectPixels("map", RowsOf(dib), [&](int x, int y) -> std::uint16_t {
        if (x >= 4 || y < 1) return 0x1111;
        const int row = y - 1;
        // Clipping does not shift the pattern: column 0 is the third of the map, so it shows entry
        // 2 % rowLengths[row]. Only rows 0 to 2 of the map fit on the surface.
        return map.rowPatterns[row][(x + 2) % map.rowLengths[row]];
    });
}

TEST(DIBFillTest, ReplaceAndFlipEditTheWholeSurface) {
    CDIBDC dib(5, 2);
    Clear(dib, 0x1111);
    dib.FillRect(0xFFFFFF, 0, 0, 5, 1);
    // The fill 5 pixels wide leaves columns 5 to 7 at 0x1111, so index 7 shows that the
    // replacement runs over the stride rather than the width.
    dib.ReplaceColor(0x1111, 0x2222);
    EXPECT_EQ(dib.GetPixelAddress(0, 0)[4], 0xFFFF);
    EXPECT_EQ(dib.GetPixelAddress(0, 0)[7], 0x2222) << "padding changes too";
    dib.FlipVertical(CQMRect(0, 0, 5, 2));
    EXPECT_EQ(*dib.GetPixelAddress(4, 1), 0xFFFF);
    EXPECT_EQ(*dib.GetPixelAddress(4, 0), 0x2222);
}

TEST(DIBFillTest, AnEmptyRunWritesNothingEvenOffAPairBoundary) {
    alignas(4) std::uint16_t row[4] = {1, 1, 1, 1};
    // With the array aligned to 4 bytes, row + 1 is off a pair boundary and row + 2 is on one. A
    // lone leading pixel written before the count is checked would show in the first case.
    CDIBDC::Fill16(0x1234, row + 1, 0);
    CDIBDC::Fill16(0x1234, row + 2, 0);
    EXPECT_EQ(std::vector<std::uint16_t>(row, row + 4), std::vector<std::uint16_t>(4, 1));
}
