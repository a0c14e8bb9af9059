/*
 * Checks the arithmetic CDIBDC does on 5-6-5 pixels. Tests draw on images from the fixture, take a
 * Snapshot first where the old pixels matter, and let ExpectPixels compare the result with a
 * function that computes the wanted pixel from its coordinates. PerChannel hands those functions
 * one channel at a time, index 1 being green with six bits. The expectations repeat truncation and
 * clipping exactly, so a different rounding in the drawing code fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::Channel;
using pixeltest::ExpectPixels;
using pixeltest::PerChannel;
using pixeltest::Rows;
using pixeltest::Snapshot;

int Max(int c) { return c == 1 ? 63 : 31; }

// Arithmetic on surfaces in system and in video memory (locked for the software).
class ColourArithmeticTest : public pixeltest::MemoryTest {};

INSTANTIATE_TEST_SUITE_P(Memory, ColourArithmeticTest, ::testing::Values(0, 2), pixeltest::MemoryTest::MemoryName);

}  // namespace

TEST_P(ColourArithmeticTest, OffsetsOnRectanglesAndSpans) {
    auto dib = Image(10, 6, 1);
    At(*dib, 0, 0) = 0xFFFF;
    const Snapshot before(*dib);
    dib->AddColorRect(0, 0, 0, CQMRect(0, 0, 10, 6));
    ExpectPixels("zero", Rows(*dib), before);

    dib->SetOrigin(4, 4);  // not applied
    // Offsets on a 0 to 255 scale shrink to the channel's range, truncated: red gains 100 * 31 /
    // 255 = 12, green loses 60 * 63 / 255 = 14, and blue gains 31, which always ends at the
    // maximum.
    dib->AddColorRect(100, -60, 255, CQMRect(-2, 3, 5, 9));  // cut to (0, 3, 3, 3)
    ExpectPixels("rect", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        if (x >= 3 || y < 3) return before(x, y);
        return PerChannel(before(x, y), 0, [](int c, int p, int) {
            return c == 0 ? std::min(31, p + 100 * 31 / 255) : c == 1 ? std::max(0, p - 60 * 63 / 255) : 31;
        });
    });

    auto spans = Image(10, 6, 2);
    const Snapshot fromSpans(*spans);
    CSpanList list;
    list.AddSpan(1, 1, 3);
    list.AddSpan(0, 4, 10);
    spans->AddColorSpans(-255, 0, 0, &list);
    ExpectPixels("spans", Rows(*spans), [&](int x, int y) -> std::uint16_t {
        const bool in = (y == 1 && x >= 1 && x < 4) || y == 4;
        return in ? static_cast<std::uint16_t>(fromSpans(x, y) & 0x07FF) : fromSpans(x, y);
    });
    spans->AddColorSpans(0, 0, -255, nullptr);  // the whole image
    ExpectPixels("whole", Rows(*spans), [&](int x, int y) -> std::uint16_t {
        const bool in = (y == 1 && x >= 1 && x < 4) || y == 4;
        return static_cast<std::uint16_t>(fromSpans(x, y) & (in ? 0x07E0 : 0xFFE0));
    });
}

TEST_P(ColourArithmeticTest, DarkenFloorsEveryChannel) {
    auto dib = Image(5, 2, 1);
    At(*dib, 0, 0) = 0xFFFF;
    At(*dib, 1, 0) = 0x0000;
    const Snapshot before(*dib);
    // 64 comes to 7 steps for red and blue and 15 for green, so white becomes (24, 48, 24), packed
    // 0xC618, while black stays at 0 instead of wrapping.
    dib->Darken(64);
    EXPECT_EQ(At(*dib, 0, 0), 0xC618);
    ExpectPixels("darken", Rows(*dib), [&](int x, int y) {
        return PerChannel(before(x, y), 0, [](int c, int p, int) { return std::max(0, p - (c == 1 ? 15 : 7)); });
    });
}

TEST_P(ColourArithmeticTest, RoundedOffsetsFollowTheQuarterCircle) {
    auto dib = Image(12, 10, 1);
    dib->Clear(0);
    dib->SetOrigin(1, 1);
    dib->AddColorRoundRect(255, 255, 255, 3, CQMRect(0, 0, 8, 8));
    std::vector<CQMPoint> corner;
    CDIBDC::BuildQuarterCircle(corner, 3, true);
    ExpectPixels("round", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        const int j = y - 1, i = x - 1;
        if (i < 0 || i >= 8 || j < 0 || j >= 8) return 0;
        // corner has one point per row from the top, so the insets are 2, 1 and 0, and row 0 fills
        // i from 2 to 5. The last three rows read the list backwards.
        const int d = j < 3 ? 3 - corner[j].x : j >= 5 ? 3 - corner[7 - j].x : 0;
        return i >= d && i <= 7 - d ? 0xFFFF : 0;
    });
}

TEST_P(ColourArithmeticTest, AddingImages) {
    auto source = Image(6, 4, 1);
    source->Clear(pixel565::Pack(20, 40, 20));
    for (int percent : {100, 50}) {
        for (bool saturate : {false, true}) {
            auto dib = Image(8, 5, 2, 0x20000);
            dib->Clear(pixel565::Pack(20, 30, 5));
            dib->SetOrigin(-1, 0);
            dib->BltAdd(0, 1, source.get(), 0, 0, 6, 4, saturate, percent);
            const int k = percent * 16 / 100;
            ExpectPixels("add", Rows(*dib), [&](int x, int y) -> std::uint16_t {
                const std::uint16_t d = pixel565::Pack(20, 30, 5);
                if (x >= 5 || y < 1) return d;
                return PerChannel(pixel565::Pack(20, 40, 20), d, [&](int c, int s, int v) {
                    // At 50 percent k is 8, so red becomes 20 + 10 = 30. At 100 saturate decides:
                    // green 40 + 30 = 70 stops at 63 or wraps to 6 inside its own channel.
                    if (percent < 100) return std::min(Max(c), v + (s * k >> 4));
                    return saturate ? std::min(Max(c), s + v) : (s + v) % (Max(c) + 1);  // red 40 -> 8
                });
            });
            EXPECT_EQ(dib->GetChangedRects()->RectAtIndex(0), CQMRect(0, 1, 5, 4));
        }
    }
}

TEST_P(ColourArithmeticTest, AddingACrossFade) {
    auto a = Image(5, 3, 1), b = Image(7, 4, 2);
    const Snapshot fromA(*a), fromB(*b);
    for (int percent : {0, 30, 100}) {
        auto dib = Image(8, 5, 3);
        const Snapshot before(*dib);
        // The cut left column and the start of b at (1, 1) make target x read a at x + 1 and b at
        // x + 2. The two are mixed before the saturating add; 30 percent gives k = 9 of 32, and 0
        // leaves b alone.
        dib->BltAddCrossFade(-1, 1, a.get(), b.get(), 0, 0, 1, 1, 5, 3, percent);
        const int k = percent * 32 / 100;
        ExpectPixels("cross-fade add", Rows(*dib), [&](int x, int y) -> std::uint16_t {
            if (x >= 4 || y < 1 || y >= 4) return before(x, y);
            const std::uint16_t pa = fromA(x + 1, y - 1), pb = fromB(x + 2, y);
            const std::uint16_t mix = PerChannel(pa, pb, [&](int, int s, int t) { return (s * k + t * (32 - k)) >> 5; });
            return PerChannel(mix, before(x, y), [](int c, int m, int d) { return std::min(Max(c), m + d); });
        });
    }
}

TEST_P(ColourArithmeticTest, MasksTintsAndBevels) {
    auto dib = Image(4, 3, 1);
    dib->Clear(pixel565::Pack(30, 60, 30));
    const std::uint8_t mask[] = {1, 2, 3, 4, 5, 6, 7, 8};  // 4 x 2
    // Green rises by the mask byte and red by half of it, so the byte 2 turns 60 into 62 and 30
    // into 31.
    dib->AddMask(-1, 2, mask, 4, 2);  // one column and one row cut off
    EXPECT_EQ(At(*dib, 0, 2), pixel565::Pack(31, 62, 31));  // mask byte 2
    EXPECT_EQ(At(*dib, 0, 1), pixel565::Pack(30, 60, 30));
    At(*dib, 1, 0) = 0;
    dib->Clear(pixel565::Pack(30, 60, 30));
    At(*dib, 0, 0) = pixel565::Pack(10, 10, 10);
    const std::uint8_t one[] = {1};
    dib->AddMask(0, 0, one, 1, 1);  // red not raised by half of 1
    EXPECT_EQ(At(*dib, 0, 0), pixel565::Pack(10, 11, 11));

    auto grey = Image(4, 1, 1);
    At(*grey, 0, 0) = pixel565::Pack(16, 32, 16);
    At(*grey, 1, 0) = 0;
    At(*grey, 2, 0) = 0xFFFF;
    grey->TintToColor(RGB(255, 255, 255));
    // Red, half of green and blue add up to at most 93. For 48, white gives 48 * 31 / 93 = 16 and
    // 48 * 63 / 93 = 32, the grey it started as.
    const int s = 16 + 16 + 16;
    EXPECT_EQ(At(*grey, 0, 0), pixel565::Pack(s * 31 / 93, s * 63 / 93, s * 31 / 93));
    EXPECT_EQ(At(*grey, 1, 0), 0);
    EXPECT_EQ(At(*grey, 2, 0), 0xFFFF);

    auto bevel = Image(4, 3, 2);
    const Snapshot before(*bevel);
    bevel->DrawBevelEdge();
    const auto light = [](std::uint16_t p) {
        return PerChannel(p, 0, [](int c, int v, int) { return std::min(Max(c), v + (c == 1 ? 21 : 10)); });
    };
    // Clearing the lowest bit of red and of green before the shift keeps it from sliding into the
    // top of the next channel; blue's lowest bit simply falls out.
    const auto halve = [](std::uint16_t p) { return static_cast<std::uint16_t>((p & 0xF7DF) >> 1); };
    ExpectPixels("bevel", Rows(*bevel), [&](int x, int y) -> std::uint16_t {
        std::uint16_t p = before(x, y);
        // The order shows at the corners: the top right pixel is halved and then lightened, the
        // bottom left one the other way round.
        if (x == 0) p = light(p);
        if (x == 3) p = halve(p);
        if (y == 0) p = light(p);
        if (y == 2) p = halve(p);
        return p;
    });
    auto single = Image(1, 1, 1);
    const std::uint16_t p = At(*single, 0, 0);
    single->DrawBevelEdge();
    EXPECT_EQ(At(*single, 0, 0), halve(light(halve(light(p)))));
}

TEST_P(ColourArithmeticTest, SpanFillsClearsAndBlends) {
    auto dib = Image(8, 4, 1);
    const Snapshot before(*dib);
    CSpanList spans;
    spans.AddSpan(-3, 0, 5);  // left of the image
    spans.AddSpan(5, 1, 10);  // cut at the width
    spans.AddSpan(0, 7, 3);   // below
    dib->SetOrigin(1, 1);
    // The origin moves the spans by (1, 1) before they are cut: x -3 to 1 becomes -2 to 2 on row
    // 1, and the second span keeps only x 6 and 7 of row 2.
    dib->FillSpansAt(RGB(255, 0, 0), 0, 0, spans);
    ExpectPixels("spans", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        if ((y == 1 && x < 3) || (y == 2 && x >= 6)) return 0xF800;
        return before(x, y);
    });
    for (std::uint16_t v : {0x0000, 0xFFFF, 0x1234}) {
        dib->Clear(v);
        ExpectPixels("clear", Rows(*dib), [v](int, int) { return v; });
    }
    auto image = Image(4, 2, 2);
    const Snapshot from(*image);
    dib->Clear(0);
    // The image lands at (2, 1) itself, not shifted by the origin set for the spans. Half strength
    // is 8 of 16, so 31 over black becomes 15.
    dib->DrawImageBlend(image.get(), 2, 1, 50);
    ExpectPixels("blend", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        if (x < 2 || x >= 6 || y < 1 || y >= 3) return 0;
        return PerChannel(from(x - 2, y - 1), 0, [](int, int s, int) { return s * 8 / 16; });
    });
}
