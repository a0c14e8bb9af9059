/*
 * Checks the still pictures a region window gives of itself and its three animations: cross slide,
 * flip and slide. Each animation gets a hook tied to a fake clock, and the hook's onPass callback
 * samples a few screen pixels into a vector while the animation runs. Once the call returns, the
 * test checks that the samples moved one way and that the screen ended in the right state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "brevant/ui/rregion.h"
#include "brevant/ui/tests/animationfixture.h"
#include "brevant/ui/tests/regionfixture.h"
#include "platform/clock.h"

namespace regiontest {
namespace {

using pixeltest::At;

constexpr std::uint16_t kRed565 = ToRGB565(hosttest::kRed);
constexpr std::uint16_t kGreen565 = ToRGB565(hosttest::kGreen);

class RegionMotion : public RegionTest {
protected:
    void SetUp() override {
        RegionTest::SetUp();
        theme.SetColour(2, RGB(0, 0, 0));  // what the sets show where nothing is
        // The hook is built on *clock, so the clock has to exist first; TearDown drops the two in
        // the opposite order.
        clock.emplace();
        hook = std::make_unique<animationtest::ClockHook>(*clock);
        Screen().Fill(nullptr, kMarker);
    }
    void TearDown() override {
        hook.reset();
        clock.reset();
        RegionTest::TearDown();
    }

    std::optional<platform::FakeClock> clock;
    std::unique_ptr<animationtest::ClockHook> hook;
};

TEST_F(RegionMotion, SnapshotsTakeTheInnerOrTheClientRectangle) {
    theme.SetMetric(26, 2);
    CRRegionWnd* region = MakeRegion(4);
    CDIBDC body(320, 240, 0, 0, 0, 0);
    region->Paint(&body, 1);
    const struct {
        int mode;
        CQMRect place;
    } cases[] = {{0, {25, 35, 90, 50}}, {3, {25, 35, 90, 50}}, {4, kPlace}, {5, kPlace}, {6, kPlace}, {7, {25, 35, 90, 50}}};
    // Modes 0, 3 and 7 take 90 by 50 pixels at (25, 35), modes 4, 5 and 6 the whole of kPlace. The
    // pixel check shifts by that origin: for mode 0, snapshot pixel (0, 0) must equal body pixel
    // (25, 35).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto shot = region->CreateSnapshot(c.mode);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(CQMRect(shot->m_posX, shot->m_posY, shot->m_width, shot->m_height), c.place);
        EXPECT_EQ(CDIBDC::SurfaceMode(shot.get()), 0);
        pixeltest::ExpectPixels("snapshot", pixeltest::Rows(*shot),
                                [&](int x, int y) { return At(body, x + c.place.x, y + c.place.y); });
    }
}

TEST_F(RegionMotion, VideoSnapshotLivesInDisplayMemory) {
    // With this display in place mode 5 gives surface mode 2, while mode 4 stays at 0. The test
    // above sets up no such display and expects 0 for mode 5 too.
    pixeltest::Screen display(true);
    CRRegionWnd* region = MakeRegion(4);
    auto shot = region->CreateSnapshot(5);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(CDIBDC::SurfaceMode(shot.get()), 2);
    EXPECT_EQ(CQMRect(shot->m_posX, shot->m_posY, shot->m_width, shot->m_height), kPlace);
    EXPECT_EQ(CDIBDC::SurfaceMode(region->CreateSnapshot(4).get()), 0);
}

TEST_F(RegionMotion, CrossSlideBringsBInFromAboveOrBelow) {
    CRRegionWnd* region = MakeRegion(4);
    for (int mode : {0, CRRegionWnd::kSlideUp}) {
        SCOPED_TRACE(mode);
        Screen().Fill(nullptr, kMarker);
        auto a = animationtest::Solid(100, 60, kRed565, kPlace.x, kPlace.y);
        auto b = animationtest::Solid(100, 60, kGreen565, kPlace.x, kPlace.y);
        // The rows of B, faded or not, showing in column 70, frame by frame.
        std::vector<int> greenRows;
        // The callback refers to locals of this loop pass, so it is cleared before they go out of
        // scope. 0x07E0 masks the green bits of an RGB565 pixel: a half-faded B counts, and pixels
        // still showing the marker are left out.
        hook->onPass = [&](int) {
            int rows = 0, first = -1;
            for (int y = kPlace.y; y < kPlace.y + 60; ++y)
                if (ScreenAt(70, y) != kMarker && (ScreenAt(70, y) & 0x07E0)) {
                    ++rows;
                    if (first < 0) first = y;
                }
            // Passes before B appears are skipped, so the first sample is B's first visible strip.
            // With 15 rows showing, the strip must start at kPlace.y for mode 0 and at kPlace.y +
            // 45 for the slide up.
            if (rows == 0) return;
            greenRows.push_back(rows);
            // B comes in from the side it slides from.
            EXPECT_EQ(first, mode == 0 ? kPlace.y : kPlace.y + 60 - rows);
        };
        region->AnimateCrossSlide(a.get(), b.get(), kPlace, mode, hook.get());
        ASSERT_GE(greenRows.size(), 3u);
        EXPECT_LT(greenRows.front(), 60);
        for (std::size_t i = 1; i < greenRows.size(); ++i) EXPECT_GE(greenRows[i], greenRows[i - 1]);
        for (int y = kPlace.y; y < kPlace.y + 60; ++y)
            for (int x = kPlace.x; x < kPlace.x + 100; ++x) ASSERT_EQ(ScreenAt(x, y), kGreen565) << x << "," << y;
        hook->onPass = nullptr;
    }
}

TEST_F(RegionMotion, FlipPushesAOutAndLeavesExactCorners) {
    CRRegionWnd* region = MakeRegion(4);
    for (int mode : {0, CRRegionWnd::kFlipRight}) {
        SCOPED_TRACE(mode);
        Screen().Fill(nullptr, kMarker);
        auto a = animationtest::Solid(100, 60, kRed565);
        auto b = pixeltest::PatternImage(100, 60, 0, 2);
        for (CDIBDC* image : {a.get(), b.get()}) {
            image->m_posX = kPlace.x;
            image->m_posY = kPlace.y;
        }
        // Recomputes the pattern from window coordinates, so a B that comes to rest displaced
        // fails as well as one with wrong colours.
        const auto isB = [&](int x, int y) { return ScreenAt(x, y) == pixeltest::Pattern(x - kPlace.x, y - kPlace.y, 2); };
        std::vector<int> counts;
        hook->onPass = [&](int) {
            int n = 0;
            for (int x = kPlace.x + 1; x < kPlace.x + 99; ++x) n += ScreenAt(x, 60) != kRed565;
            // Only the frames in between count: 0 means the inner columns are still all red, 98
            // that none of them is red.
            if (n == 0 || n == 98) return;
            counts.push_back(n);
            // B enters on the side it comes from.
            EXPECT_NE(ScreenAt(mode == 0 ? kPlace.x + 98 : kPlace.x + 1, 60), kRed565);
        };
        region->AnimateFlip(a.get(), b.get(), mode, hook.get());
        ASSERT_GE(counts.size(), 3u);
        for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i], counts[i - 1]);
        // The whole window less its outermost ring is B, the bottom corner squares included.
        for (int y = kPlace.y + 1; y < kPlace.y + 59; ++y)
            for (int x = kPlace.x + 1; x < kPlace.x + 99; ++x) ASSERT_TRUE(isB(x, y)) << x << "," << y;
        // The loop above leaves out the outermost columns; here columns 0 and 99 are checked too,
        // in row 51.
        for (int x : {kPlace.x, kPlace.x + 7, kPlace.x + 92, kPlace.x + 99}) EXPECT_TRUE(isB(x, kPlace.y + 51)) << x;
        // The pictures moving out and in stay within the window: its neighbours keep their faces.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (!kPlace.IsPointInside(x, y)) ASSERT_EQ(ScreenAt(x, y), kMarker) << x << "," << y;
        hook->onPass = nullptr;
    }
}

TEST_F(RegionMotion, SlideMovesBothWindowsAndTracesTheFrameRate) {
    for (int mode : {0, CRRegionWnd::kSlideUp}) {
        SCOPED_TRACE(mode);
        debug.Clear();
        Screen().Fill(nullptr, kMarker);
        CRRegionWnd* region = MakeRegion(4);
        auto* a = new hosttest::Probe(region, {10, 10, 80, 20}, hosttest::kRed, log, "a");
        auto* b = new hosttest::Probe(region, {10, 10, 80, 20}, hosttest::kGreen, log, "b");
        region->AddChild(a);
        region->AddChild(b);
        // B's top row on the screen, frame by frame.
        std::vector<int> tops;
        // Scans column 50 downwards and stops at the first green row, so a frame adds at most one
        // entry.
        hook->onPass = [&](int) {
            for (int y = kPlace.y + 1; y < kPlace.y + 59; ++y)
                if (ScreenAt(50, y) == kGreen565) {
                    tops.push_back(y);
                    return;
                }
        };
        region->AnimateSlide(a, b, mode, hook.get());
        // A travels the window's full 60 rows from its top of 10: down to 70, or up to -50.
        EXPECT_EQ(a->GetTop(), mode == 0 ? 70 : -50);
        EXPECT_EQ(b->GetTop(), 10);
        ASSERT_GE(tops.size(), 3u);
        for (std::size_t i = 1; i < tops.size(); ++i)
            EXPECT_TRUE(mode == 0 ? tops[i] >= tops[i - 1] : tops[i] <= tops[i - 1]) << i;
        EXPECT_EQ(tops.back(), kPlace.y + 10);
        // A has left the body; B rests where it began, drawn in the last frame.
        for (int y = kPlace.y + 1; y < kPlace.y + 59; ++y) EXPECT_NE(ScreenAt(50, y), kRed565) << y;
        EXPECT_EQ(ScreenAt(50, kPlace.y + 29), kGreen565);
        // The rate is frames per elapsed millisecond of the performance counter.
        bool traced = false;
        for (const std::u16string& line : debug.Lines())
            if (line.find(u" FPS") != std::u16string::npos) {
                traced = true;
                // std::stoi reads a leading number, so the traced line has to begin with the rate.
                EXPECT_GT(std::stoi(std::string(line.begin(), line.end())), 0);
            }
        EXPECT_TRUE(traced);
        EXPECT_EQ(region->GetFirstChild(), a);
        // The next mode builds its own region and probes, so this set goes first; a is compared
        // above while it still exists.
        host->DestroyChildren();
        hook->onPass = nullptr;
    }
}

}  // namespace
}  // namespace regiontest
