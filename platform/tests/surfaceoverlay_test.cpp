// Video overlays: YV16 colours, the converting blit and the overlay shown over the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/display.h"
#include "platform/headlessoutput.h"
#include "platform/screenpixels.h"
#include "platform/surface.h"

namespace {

using platform::DisplayResult;
using platform::PixelFormat;
using platform::Rect;
using platform::Surface;
using platform::Yuv;

// Fields are in the order y, u, v. Studio range puts black at luma 16 and white at 235, and a
// chroma value of 128 means no colour.
constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kWhite{235, 128, 128};

// Only right for 16-bit surfaces. Planar ones keep y, u and v apart and are read through YuvAt.
std::uint16_t Pixel(const Surface& s, int x, int y) {
    std::uint16_t v;
    std::memcpy(&v, s.Row(y) + 2 * x, 2);
    return v;
}

// Builds the fill colour for a planar surface, with y in bits 16 to 23, u in 8 to 15 and v in 0 to
// 7. kRed becomes 0x515AF0.
std::uint32_t Packed(Yuv c) { return static_cast<std::uint32_t>(c.y << 16 | c.u << 8 | c.v); }

TEST(SurfaceOverlay, StudioRangeColoursConvertToTheirScreenPixels) {
    // Black, white and the three full primaries are the ends of the range, where a small rounding
    // error or a missing clamp would show as a wrong bit. The match is therefore exact.
    const struct {
        Yuv in;
        std::uint16_t out;
    } table[] = {{{16, 128, 128}, 0x0000}, {kWhite, 0xFFFF}, {kRed, 0xF800}, {{145, 54, 34}, 0x07E0},
                 {{41, 240, 110}, 0x001F}};
    for (const auto& c : table) EXPECT_EQ(platform::YuvToRgb565(c.in), c.out) << int(c.in.y);
}

TEST(SurfaceOverlay, PlanarFillsKeepEachPixelAndTheBlitConvertsWhileItStretches) {
    Surface video(PixelFormat::Yv16, 6, 2);
    // YV16 shares one u and v pair between two neighbouring columns, so the colour edge at column
    // 2 falls between two pairs.
    const Rect left{0, 0, 2, 2}, right{2, 0, 6, 2};
    ASSERT_EQ(video.Fill(&left, Packed(kRed)), DisplayResult::Ok);
    ASSERT_EQ(video.Fill(&right, Packed(kWhite)), DisplayResult::Ok);
    EXPECT_EQ(video.YuvAt(1, 1), kRed);
    EXPECT_EQ(video.YuvAt(2, 0), kWhite);
    EXPECT_EQ(video.YuvAt(5, 1), kWhite);

    Surface screen(PixelFormat::Rgb565, 12, 4);
    // 6 by 2 pixels become 12 by 4, so the edge between source columns 1 and 2 must land exactly
    // between target columns 3 and 4.
    ASSERT_EQ(screen.Blt(nullptr, video, nullptr), DisplayResult::Ok);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(Pixel(screen, 3, y), 0xF800);
        EXPECT_EQ(Pixel(screen, 4, y), 0xFFFF);
    }
    Surface larger(PixelFormat::Yv16, 12, 4);
    // Between two YV16 surfaces the same stretch works without conversion, and the y, u and v
    // values arrive unchanged.
    ASSERT_EQ(larger.Blt(nullptr, video, nullptr), DisplayResult::Ok);
    EXPECT_EQ(larger.YuvAt(3, 3), kRed);
    EXPECT_EQ(larger.YuvAt(4, 0), kWhite);
    // Only into the screen's own format.
    Surface alpha(PixelFormat::Alpha6666, 6, 2);
    EXPECT_EQ(alpha.Blt(nullptr, video, nullptr), DisplayResult::Unsupported);
}

TEST(SurfaceOverlay, AShownOverlayComposesOverTheScreenUntilHiddenOrGone) {
    Surface screen(PixelFormat::Rgb565, 20, 10);
    screen.Fill(nullptr, 0x1234);
    // Held by pointer so that the overlay can be destroyed further down while the screen lives on.
    auto video = std::make_unique<Surface>(PixelFormat::Yv16, 8, 8);
    video->Fill(nullptr, Packed(kRed));
    // Covers columns 4 to 11 and rows 2 to 5. The checks below take the corners inside and the
    // first pixels beyond them.
    const Rect at{4, 2, 12, 6};
    ASSERT_EQ(video->UpdateOverlay(nullptr, &screen, &at, Surface::kOverlayShow), DisplayResult::Ok);
    // Composing gives a new surface, so an overlay can move or vanish without the screen having to
    // repaint what lay under it.
    std::unique_ptr<Surface> shown = screen.Composed();
    EXPECT_EQ(Pixel(*shown, 4, 2), 0xF800);
    EXPECT_EQ(Pixel(*shown, 11, 5), 0xF800);
    EXPECT_EQ(Pixel(*shown, 12, 5), 0x1234);
    EXPECT_EQ(Pixel(*shown, 3, 2), 0x1234);
    EXPECT_EQ(Pixel(screen, 4, 2), 0x1234);  // the screen's own pixels stay
    // Screenshots show what the screen shows.
    const std::vector<std::uint8_t> rgb = platform::SurfaceToRgb(screen);
    // Three bytes per pixel, 20 pixels per row: row 2, column 4 starts at byte 132 with red, and
    // blue follows two bytes later.
    EXPECT_EQ(rgb[(2 * 20 + 4) * 3], 0xFF);
    EXPECT_EQ(rgb[(2 * 20 + 4) * 3 + 2], 0x00);

    // Hiding needs neither a target nor a rectangle.
    ASSERT_EQ(video->UpdateOverlay(nullptr, nullptr, nullptr, Surface::kOverlayHide), DisplayResult::Ok);
    EXPECT_TRUE(screen.ShownOverlays().empty());
    // Shown once more, so that the overlay is destroyed while still on the screen. A screen that
    // kept listing it would compose from a surface that no longer exists.
    ASSERT_EQ(video->UpdateOverlay(nullptr, &screen, &at, Surface::kOverlayShow), DisplayResult::Ok);
    video.reset();
    EXPECT_TRUE(screen.ShownOverlays().empty());
}

TEST(SurfaceOverlay, BadOverlayUpdatesAreRefused) {
    Surface screen(PixelFormat::Rgb565, 20, 10);
    Surface video(PixelFormat::Yv16, 8, 8);
    Surface plain(PixelFormat::Rgb565, 8, 8);
    const Rect outside{10, 5, 30, 9};
    // An Rgb565 surface can't serve as an overlay, even with a valid target.
    EXPECT_EQ(plain.UpdateOverlay(nullptr, &screen, nullptr, Surface::kOverlayShow), DisplayResult::Unsupported);
    EXPECT_EQ(video.UpdateOverlay(nullptr, &screen, &outside, Surface::kOverlayShow), DisplayResult::InvalidRect);
    EXPECT_EQ(video.UpdateOverlay(nullptr, nullptr, nullptr, Surface::kOverlayShow), DisplayResult::Unsupported);
    // A refused update must leave no trace in the screen's list.
    EXPECT_TRUE(screen.ShownOverlays().empty());
}

TEST(SurfaceOverlay, TheDisplayFindsItsSurfacesByTheirPhysicalAddress) {
    platform::Display display({}, std::make_shared<platform::HeadlessOutput>());
    std::shared_ptr<Surface> a, b;
    ASSERT_EQ(display.CreateSurface({.format = PixelFormat::Yv16, .width = 704, .height = 480}, a), DisplayResult::Ok);
    ASSERT_EQ(display.CreateSurface({.width = 16, .height = 16}, b), DisplayResult::Ok);
    EXPECT_NE(a->PhysicalAddress(), b->PhysicalAddress());
    // The lookup gives back the same object that was created, not a copy.
    EXPECT_EQ(display.FindSurfaceAt(a->PhysicalAddress()), a);
    EXPECT_EQ(display.FindSurfaceAt(b->PhysicalAddress()), b);
    // The address has to be saved first, because a is null after the reset.
    const std::uint32_t gone = a->PhysicalAddress();
    a.reset();
    // The display must not keep a surface alive by itself: once the last outside owner lets go,
    // its address finds nothing.
    EXPECT_EQ(display.FindSurfaceAt(gone), nullptr);
}

}  // namespace
