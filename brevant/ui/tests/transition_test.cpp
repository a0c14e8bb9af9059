/*
 * Draws animated picture changes onto a test screen and compares the pixels with a formula
 * computed per position. A test puts an animation in a set, then either draws a single frame
 * through DrawAt or lets the set run to its end. The screen holds a marker colour beforehand, so
 * the comparison also catches drawing outside the expected rectangle. Each test runs twice, once
 * for either value of a boolean parameter that selects the display set-up.
 */
#include "brevant/ui/transition.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/tests/animationfixture.h"

namespace animationtest {
namespace {

constexpr std::uint16_t kBase = ToRGB565(RGB(200, 200, 200));
constexpr std::uint16_t kOut = ToRGB565(RGB(255, 0, 0));
constexpr std::uint16_t kIn = ToRGB565(RGB(0, 255, 0));
const CQMRect kScreen(0, 0, 800, 480);

// Left and top edges belong to the rectangle, right and bottom do not, so neighbouring rectangles
// share no pixel.
bool Inside(const CQMRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// One frame of an item drawn on the screen at progress, as a running set would draw it.
void DrawAt(CAnimation& item, int progress) {
    CQMDC dc;
    CRectList dirty;
    // Update comes first so that the item is at this progress when it draws. Progress runs from 0
    // to 1000, which makes 500 the half-way frame.
    item.Update(progress);
    item.Draw(&dc, &dirty, progress);
}

using Transitions = AnimationTest;

TEST_P(Transitions, CrossFadeHalfWayShowsBothPicturesHalfStrengthAnEighthAside) {
    struct Case {
        int direction;
        int outAt;  // columns of the rectangle where each picture starts
        int inAt;
    };
    // 160 wide: at progress 500 each picture is 20 pixels (an eighth) off its resting place.
    const Case cases[] = {{0, -20, 20}, {CCrossFadeAnimation::kSlideRight, 20, -20}};
    const CQMRect rect(40, 20, 160, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        screen.Clear(kMarker);
        CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
        // release() gives the three pictures up to the animation. The stretch tests pass get()
        // instead and keep ownership of theirs.
        auto* fade = new CCrossFadeAnimation(&set, Solid(200, 80, kBase, 0, 20).release(),
                                             Solid(160, 80, kOut).release(), Solid(160, 80, kIn).release(), c.direction,
                                             rect);
        set.Add(fade);
        DrawAt(*fade, 500);
        pixeltest::ExpectPixels("half", Pixels(), [&](int x, int y) {
            if (!Inside(rect, x, y)) return kMarker;
            const int column = x - rect.x;
            std::uint16_t p = kBase;
            // The order matters: the leaving picture is mixed into the base first and the arriving
            // one over the result. In the first case columns 0 to 19 show the leaving picture
            // alone, 20 to 139 both, and 140 to 159 the arriving one alone. Where both lie, the
            // arriving picture counts for a half and the other two for a quarter each.
            if (column >= c.outAt && column < c.outAt + 160) p = pixel565::Blend16(kOut, p, 8);
            if (column >= c.inAt && column < c.inAt + 160) p = pixel565::Blend16(kIn, p, 8);
            return p;
        });
    }
}

TEST_P(Transitions, CrossFadeRunEndsOnTheArrivingPicture) {
    const CQMRect rect(100, 60, 200, 120);
    auto arriving = pixeltest::PatternImage(200, 120, 0, 3);
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    set.Add(new CCrossFadeAnimation(&set, Solid(400, 120, kBase, 0, 60).release(), Solid(200, 120, kOut).release(),
                                    arriving->Clone(-1).release(), 0, rect));
    // The hook window has to be set before Run, which here goes through the whole animation before
    // returning.
    set.m_pHookWindow = hook.get();
    set.Run();
    // The base picture is 400 wide, but changes are allowed only in the 200 columns of rect, and
    // no trace of base or leaving picture may remain there.
    pixeltest::ExpectPixels("end", Pixels(), [&](int x, int y) {
        return Inside(rect, x, y) ? pixeltest::Pattern(x - rect.x, y - rect.y, 3) : kMarker;
    });
}

TEST_P(Transitions, EqualWidthStretchStepsThroughTheRowsInSoftware) {
    const int width = 100;
    auto a = pixeltest::PatternImage(width, 50, 0, 1);
    auto b = pixeltest::PatternImage(width, 100, 0, 2);
    const CQMRect first(10, 10, width, 50), second(10, 10, width, 100);
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    auto* stretch = new CStretchAnimation(&set, a.get(), b.get(), first, second, nullptr, nullptr);
    set.Add(stretch);
    DrawAt(*stretch, 500);
    // With equal widths the rows are mixed in memory under both parameter values, so neither
    // picture may have gained a surface.
    EXPECT_EQ(a->GetSurface(), nullptr) << "the pictures went to the display controller";
    EXPECT_EQ(b->GetSurface(), nullptr);
    // 75 rows at half way; each mixes the rows of A and B at its share of their heights.
    pixeltest::ExpectPixels("rows", Pixels(), [&](int x, int y) {
        const CQMRect now(10, 10, width, 75);
        if (!Inside(now, x, y)) return kMarker;
        const int row = y - now.y, column = x - now.x;
        // Both source rows are rounded down. Row 30 takes row 40 of the second picture and row 20
        // of the first; the last row, 74, takes 98 and 49, so neither picture is read past its
        // end.
        return pixel565::Blend16(pixeltest::Pattern(column, row * 100 / 75, 2), pixeltest::Pattern(column, row * 50 / 75, 1),
                                 8);
    });
}

TEST_P(Transitions, EqualWidthStretchFromRowsPastItsPictureDrawsNothing) {
    auto a = pixeltest::PatternImage(100, 50, 0, 1);
    auto b = pixeltest::PatternImage(100, 100, 0, 2);
    // Asks for rows 50 to 149, while even the taller picture ends at row 99. The frame is then
    // left out altogether, not clipped to the rows that exist.
    const CQMRect pastTheBottom(0, 50, 100, 100);
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    auto* stretch = new CStretchAnimation(&set, a.get(), b.get(), {10, 10, 100, 50}, {10, 10, 100, 100}, nullptr,
                                          &pastTheBottom);
    set.Add(stretch);
    DrawAt(*stretch, 500);
    pixeltest::ExpectPixels("untouched", Pixels(), [](int, int) { return kMarker; });
}

TEST_P(Transitions, StretchOfOtherSizesStartsOnTheFirstPictureAndEndsOnTheSecond) {
    struct Case {
        int progress;
        CQMRect rect;
        int seed;
    };
    const Case cases[] = {{0, {0, 0, 50, 50}, 1}, {1000, {0, 0, 100, 100}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The display controller shrinks the first picture from its work size by its own sampling.
        if (GetParam() && c.progress == 0) continue;
        // The previous case has left its picture on the screen, which would spoil the marker check
        // outside the new rectangle.
        screen.Clear(kMarker);
        auto a = pixeltest::PatternImage(50, 50, 0, 1);
        auto b = pixeltest::PatternImage(100, 100, 0, 2);
        CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
        auto* stretch = new CStretchAnimation(&set, a.get(), b.get(), {0, 0, 50, 50}, {0, 0, 100, 100}, nullptr, nullptr);
        set.Add(stretch);
        DrawAt(*stretch, c.progress);
        pixeltest::ExpectPixels("end", Pixels(), [&](int x, int y) {
            return Inside(c.rect, x, y) ? pixeltest::Pattern(x, y, c.seed) : kMarker;
        });
    }
}

TEST_P(Transitions, ZoomEndsShowingOnlyTheNewPicture) {
    auto oldPicture = pixeltest::PatternImage(800, 480, 0, 4);
    auto newPicture = pixeltest::PatternImage(200, 100, 0, 5);
    // The position is stored in the picture itself; the zoom takes no rectangle, so this is where
    // the result must end up.
    newPicture->m_posX = 300;
    newPicture->m_posY = 200;
    // The zoom runs its own set, without a hook window: the clock moves on from here meanwhile, for
    // its run and its waits for the display's sync.
    std::atomic<bool> done{false};
    std::thread zoom([&] {
        ZoomTransition(oldPicture.get(), newPicture.get());
        done = true;
    });
    // ZoomTransition blocks until it has finished, so this thread has to supply the time. Steps of
    // one millisecond with a yield let the other thread see the clock move gradually.
    while (!done) {
        clock.Advance(1);
        std::this_thread::yield();
    }
    // Joined before the comparison, so nothing is drawing any more while the pixels are read.
    zoom.join();
    pixeltest::ExpectPixels("zoomed", Pixels(), [&](int x, int y) {
        // Around the new picture the background colour is expected, not the marker: the old
        // picture covered the full 800 x 480 and must be gone.
        return Inside({300, 200, 200, 100}, x, y) ? pixeltest::Pattern(x - 300, y - 200, 5) : kBackground565;
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, Transitions, ::testing::Bool(), AnimationTest::DisplayName);

}  // namespace
}  // namespace animationtest
