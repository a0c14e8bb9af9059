/*
 * Checks copies and blends between images pixel by pixel, including the pixels around the target
 * that must stay as they were. Most tests run once per memory mode and follow one path: fill
 * source and target with different patterns, take snapshots, perform the operation, and compare
 * with a formula applied to the snapshots. The snapshots have to come first, because the operation
 * overwrites the target. The formulas use integer division, so they fix the rounding as well, and
 * both modes must meet it exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Pattern;
using pixeltest::PatternImage;
using pixeltest::PerChannel;
using pixeltest::Rows;
using pixeltest::Snapshot;

// Every operation on surfaces in system memory (software) and in video memory, where the
// display's controller takes the copies and blends it can do.
class CopiesAndBlendsTest : public pixeltest::MemoryTest {};

INSTANTIATE_TEST_SUITE_P(Memory, CopiesAndBlendsTest, ::testing::Values(0, 2), pixeltest::MemoryTest::MemoryName);

// An alpha surface as the copies see one: it answers GetAlphaDIB with itself.
struct AlphaImage : CDIBDC {
    using CDIBDC::CDIBDC;
    // Answering with itself marks the image as an alpha surface for both roles: as a source it
    // offers its plane, as a target it accepts one.
    CDIBDC* GetAlphaDIB() override { return this; }
};

}  // namespace

TEST_P(CopiesAndBlendsTest, OverlappingCopiesWithinOneSurface) {
    struct Move {
        int x, y, sx, sy;
    };
    // The moves go down and right, up and left, right within the same rows, and straight down.
    // With the third, a copy running left to right would overwrite column 2 before reading it for
    // column 4.
    for (const Move m : {Move{3, 2, 0, 0}, Move{0, 0, 3, 2}, Move{2, 0, 0, 0}, Move{0, 1, 0, 0}}) {
        auto dib = Image(20, 12, 1);
        const Snapshot before(*dib);
        for (int flags : {0, 1}) {
            // The same seed gives the same pixels, so the one snapshot serves both flags.
            dib = Image(20, 12, 1);
            dib->BltFrom(m.x, m.y, dib.get(), m.sx, m.sy, 14, 9, flags);
            ExpectPixels("move", Rows(*dib), [&](int x, int y) {
                const bool inside = x >= m.x && x < m.x + 14 && y >= m.y && y < m.y + 9;
                return inside ? before(x - m.x + m.sx, y - m.y + m.sy) : before(x, y);
            });
        }
    }
}

TEST_P(CopiesAndBlendsTest, CopiesAreClippedToBothSurfacesAndTheOrigin) {
    // flags bit 0 writes into the locked destination surface.
    for (int flags : {0, 1}) {
        auto source = Image(8, 6, 1);
        auto dib = Image(16, 10, 2, 0x20000);
        const Snapshot before(*dib), from(*source);
        dib->SetOrigin(1, 0);
        // With the origin the target starts at -3, so three columns are cut and reading starts at
        // source column 1 + 3 = 4. The source ends at column 8, which leaves four columns; rows 7
        // to 9 leave three.
        dib->BltFrom(-4, 7, source.get(), 1, 0, 20, 20, flags);  // left part cut at the surface, bottom at 10 rows
        ExpectPixels("clipped", Rows(*dib), [&](int x, int y) {
            return x < 4 && y >= 7 ? from(x + 4, y - 7) : before(x, y);
        });
        ASSERT_NE(dib->GetChangedRects(), nullptr);
        // The change list records the area after clipping, in surface coordinates without the
        // origin.
        EXPECT_EQ(dib->GetChangedRects()->RectAtIndex(0), CQMRect(0, 7, 4, 3));
    }
}

TEST(AlphaSurfaceBltTest, DisplayAlphaSurfacesBlendOntoVideoMemoryOnly) {
    pixeltest::Screen screen(true);
    std::shared_ptr<platform::Surface> overlay = g_pDisplay->CreateAlphaSurface(4, 4, 1);
    ASSERT_NE(overlay, nullptr);
    // Opaque pure red ("6666": red in bits 12-17, alpha in 18-23).
    platform::Surface::Bits bits;
    ASSERT_EQ(overlay->Lock(bits), platform::DisplayResult::Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Pixels take three bytes, lowest byte first. Rows are pitch bytes apart, which may be
            // more than the 12 bytes of four pixels.
            std::uint8_t* p = bits.pBits + static_cast<std::size_t>(y) * bits.pitch + 3 * x;
            const std::uint32_t v = 63u << 12 | 63u << 18;
            p[0] = static_cast<std::uint8_t>(v), p[1] = static_cast<std::uint8_t>(v >> 8), p[2] = static_cast<std::uint8_t>(v >> 16);
        }
    overlay->Unlock();
    for (int mode : {2, 0}) {
        CDIBDC dib(6, 6, 0, 0, mode, 0);
        dib.FillRect(0, 0, 0, 6, 6);
        dib.SetOrigin(1, 1);
        // The origin moves the target to (4, 4), so 2 by 2 pixels fit on the 6 by 6 surface. In
        // system memory the call leaves the image black.
        dib.AlphaBltSurface(overlay.get(), 3, 3, 0, 0, 4, 4);  // cut at the surface's edge
        ExpectPixels(mode == 2 ? "video" : "system", pixeltest::Rows(dib), [&](int x, int y) -> std::uint16_t {
            return mode == 2 && x >= 4 && y >= 4 ? 0xF800 : 0;
        });
    }
}

TEST_P(CopiesAndBlendsTest, AlphaSurfacesCopyTheirPlaneWithThePixels) {
    AlphaImage source(6, 4, 0, 0, 0, 0), dest(6, 4, 0, 0, 0, 0);
    source.FillAlpha(0);
    *source.GetAlphaAddress(2, 1) = 200;
    dest.BltFrom(1, 1, &source, 2, 1, 2, 2, 0);
    // The target had no plane before; the copy creates it and fills the copied part along with the
    // pixels.
    ASSERT_NE(dest.GetAlphaPlane(), nullptr);
    EXPECT_EQ(*dest.GetAlphaAddress(1, 1), 200);
    EXPECT_EQ(*dest.GetAlphaAddress(2, 2), 0);
    // A plain surface gets no plane.
    auto plain = Image(6, 4, 1);
    plain->BltFrom(0, 0, &source, 0, 0, 6, 4, 0);
    EXPECT_EQ(plain->GetAlphaPlane(), nullptr);
}

TEST_P(CopiesAndBlendsTest, DimmedCopies) {
    auto source = Image(9, 5, 1);
    const Snapshot from(*source);
    for (int level : {255, 128, 4}) {
        auto dib = Image(12, 6, 2);
        const Snapshot before(*dib);
        dib->BltDimmed(source.get(), 2, 1, 0, 0, 9, 5, level);
        // Pairs of pixels: the odd ninth column stays.
        ExpectPixels("dimmed", Rows(*dib), [&](int x, int y) -> std::uint16_t {
            if (x < 2 || x >= 10 || y < 1) return before(x, y);
            // Level 128 takes a full red of 31 to 31 * 128 / 255 = 15. At level 4 even a full
            // green gives 63 * 4 / 255 = 0, so the result is black there too.
            return PerChannel(from(x - 2, y - 1), 0, [&](int, int s, int) { return s * level / 255; });
        });
    }
    auto dib = Image(12, 6, 2);
    const Snapshot before(*dib);
    // At this level the requested 2 by 2 size is not used: the black area is the source's stride
    // wide and its 5 rows high.
    dib->BltDimmed(source.get(), 1, 0, 0, 0, 2, 2, 3);  // black over the source's whole size
    ExpectPixels("black", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        return x >= 1 && x < 1 + source->m_stride && y < 5 ? 0 : before(x, y);
    });
}

TEST_P(CopiesAndBlendsTest, PerPixelAlphaBlends) {
    auto source = Image(40, 3, 1);
    source->FillAlpha(0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x) *source->GetAlphaAddress(x, y) = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
    // A run of opaque and of clear pixels takes the quick way.
    for (int x = 8; x < 16; ++x) *source->GetAlphaAddress(x, 0) = 255;
    for (int x = 16; x < 24; ++x) *source->GetAlphaAddress(x, 0) = 0;
    auto dib = Image(44, 5, 2);
    const Snapshot before(*dib), from(*source);
    dib->BltWithAlpha(source.get(), 2, 1, 0, 0, 40, 3);
    ExpectPixels("alpha", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        if (x < 2 || x >= 42 || y < 1 || y >= 4) return before(x, y);
        const int a = *source->GetAlphaAddress(x - 2, y - 1);
        const std::uint16_t s = from(x - 2, y - 1), d = before(x, y);
        if (a == 0) return d;
        if (a == 255) return s;
        // Alpha is reduced to 64 steps: 128 becomes 32, an even mix. Values from 1 to 3 become 0
        // and leave the target as it is, and 254 becomes 63, so only 255 copies the source fully.
        const int a64 = a * 64 / 255;
        return PerChannel(s, d, [&](int, int sc, int dc) { return (dc * (64 - a64) + sc * a64) / 64; });
    });
}

TEST_P(CopiesAndBlendsTest, PremultipliedSources) {
    auto source = Image(17, 4, 1);
    source->FillAlpha(0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 17; ++x) *source->GetAlphaAddress(x, y) = static_cast<std::uint8_t>((x + y * 5) % 17);
    const Snapshot from(*source);
    for (int level : {16, 11, 1}) {
        auto dib = Image(17, 4, 2);
        const Snapshot before(*dib);
        dib->BltPremultiplied(source.get(), 0, 0, 0, 0, 17, 4, level);
        ExpectPixels("level", Rows(*dib), [&](int x, int y) {
            const int a = *source->GetAlphaAddress(x, y);
            // A lower level brings the remaining share closer to 16. With alpha 4 at level 11, 12
            // * 11 / 16 = 8, so k is 16 - 8 = 8.
            const int k = level == 16 ? a : 16 - (16 - a) * level / 16;
            return PerChannel(from(x, y), before(x, y), [&](int, int s, int d) {
                // PerChannel masks the sum to the channel's bits instead of limiting it: red 20
                // over 20 with alpha 16 is 40, which becomes 8.
                return (level == 16 ? s : s * level / 16) + d * k / 16;
            });
        });
    }
    auto dib = Image(17, 4, 2);
    const Snapshot before(*dib);
    dib->BltPremultiplied(source.get(), 0, 0, 0, 0, 17, 4, 0);
    ExpectPixels("level 0", Rows(*dib), before);

    // Flag 0x1000 makes the source additive: its pixels are added whole, the level of 5 has no
    // effect, and sums stop at the channel's maximum. It has the pattern of source, so the
    // snapshot from still applies, and the level 0 call left dib equal to before.
    auto additive = Image(17, 4, 1, 0x1000);
    dib->BltPremultiplied(additive.get(), 0, 0, 0, 0, 17, 4, 5);
    ExpectPixels("additive", Rows(*dib), [&](int x, int y) {
        return PerChannel(from(x, y), before(x, y), [](int c, int s, int d) { return std::min(c == 1 ? 63 : 31, s + d); });
    });
}

TEST_P(CopiesAndBlendsTest, ConstantOpacityBlendsAtEveryPercent) {
    auto source = Image(6, 3, 1);
    const Snapshot from(*source);
    for (int percent = 0; percent <= 99; ++percent) {
        auto dib = Image(8, 4, 2);
        const Snapshot before(*dib);
        dib->SetOrigin(5, 5);  // not applied below 100 percent
        // The source position comes before the target position here, the reverse of BltFrom.
        dib->BltBlend(source.get(), 0, 0, 1, 1, 6, 3, percent);
        // Percentages fall into 16 steps: 1 to 6 give 0 and change nothing, 7 gives 1, and 99
        // gives 15.
        const int a16 = percent * 16 / 100;
        ExpectPixels("percent " + std::to_string(percent), Rows(*dib), [&](int x, int y) -> std::uint16_t {
            if (x < 1 || x >= 7 || y < 1 || percent == 0) return before(x, y);
            return PerChannel(from(x - 1, y - 1), before(x, y),
                              [&](int, int s, int d) { return (s * a16 + d * (16 - a16)) / 16; });
        });
    }
    auto dib = Image(8, 4, 2);
    const Snapshot before(*dib);
    dib->SetOrigin(1, 0);
    dib->BltBlend(source.get(), 0, 0, 0, 1, 6, 3, 100);  // a plain copy, placed by the origin
    ExpectPixels("100", Rows(*dib), [&](int x, int y) {
        return x >= 1 && x < 7 && y >= 1 ? from(x - 1, y - 1) : before(x, y);
    });
}

TEST_P(CopiesAndBlendsTest, CrossFades) {
    auto a = Image(7, 3, 1), b = Image(9, 4, 2);
    const Snapshot fromA(*a), fromB(*b);
    for (int percent : {0, 37, 100}) {
        auto dib = Image(10, 5, 3, 0x20000);
        const Snapshot before(*dib);
        dib->SetOrigin(1, 1);
        dib->BltCrossFade(a.get(), b.get(), 0, 0, 2, 1, 0, 0, 7, 3, percent);
        const int a16 = percent * 16 / 100;
        ExpectPixels("fade " + std::to_string(percent), Rows(*dib), [&](int x, int y) -> std::uint16_t {
            if (x < 1 || x >= 8 || y < 1 || y >= 4) return before(x, y);
            // The second image is read from (2, 1), so x - 1 + 2 and y - 1 + 1 give (x + 1, y).
            const std::uint16_t pa = fromA(x - 1, y - 1), pb = fromB(x + 1, y);
            if (percent == 0) return pb;
            if (percent == 100) return pa;
            // The percentage is the share of the first image: 37 gives 5 of 16, leaving 11 of 16
            // for the second.
            return PerChannel(pa, pb, [&](int, int s, int d) { return (s * a16 + d * (16 - a16)) / 16; });
        });
        EXPECT_EQ(dib->GetChangedRects()->RectAtIndex(0), CQMRect(1, 1, 7, 3));
    }
}

TEST_P(CopiesAndBlendsTest, SpanCopiesAreCutToTheDrawableAreaAndTheSource) {
    auto source = Image(10, 6, 1);
    auto dib = Image(12, 8, 2, 0x20000);
    const Snapshot before(*dib), from(*source);
    CSpanList spans;
    spans.AddSpan(-3, 0, 6);  // starts left of the surface
    spans.AddSpan(2, 1, 20);  // runs past both right edges
    spans.AddSpan(0, 9, 4);   // below the source
    spans.AddSpan(1, 2, 0);   // empty: not added
    ASSERT_EQ(spans.count, 3);
    dib->SetOrigin(1, 1);
    // The origin moves the spans by (1, 1) on the target, and reading starts one source row down.
    // The first span reaches target columns -2 to 3, but source columns below 0 do not exist, so
    // only 1 to 3 are drawn. The second ends with the source's ten columns, at target column 10.
    dib->BltSpans(source.get(), 0, 0, 0, 1, spans);
    ExpectPixels("spans", Rows(*dib), [&](int x, int y) {
        if (y == 1 && x >= 1 && x < 4) return from(x - 1, 1);  // the cut moved it right again
        if (y == 2 && x >= 3 && x < 11) return from(x - 1, 2);
        return before(x, y);
    });
    // The recorded area is the bounding box of the spans before any cut: columns -3 to 21 and rows
    // 0 to 9, so 25 by 10, moved by the origin to (-2, 1). Even the span below the source counts.
    EXPECT_EQ(dib->GetChangedRects()->RectAtIndex(0), CQMRect(-2, 1, 25, 10));
}
