#include "brevant/ui/animationset.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "brevant/core/perftimer.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/ui/tests/animationfixture.h"

namespace animationtest {
namespace {

constexpr std::uint16_t kRed = ToRGB565(RGB(255, 0, 0));
constexpr std::uint16_t kGreen = ToRGB565(RGB(0, 255, 0));
const CQMRect kScreen(0, 0, 800, 480);

bool Inside(const CQMRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// An item that notes the milliseconds since the motion began and the progress of each update.
class ProgressProbe : public CAnimation {
public:
    ProgressProbe(CAnimationSet* set, const ClockHook& hook)
        : CAnimation(set, nullptr, {0, 0, 10, 10}, {100, 0, 10, 10}, 0, {0, 0, 10, 10}, 100, 100), m_hook(hook) {}

    int Update(int progress) override {
        seen.emplace_back(m_hook.passes - 1, progress);
        return CAnimation::Update(progress);
    }
    // The progress of the last update at or before ms.
    int At(int ms) const {
        int progress = 0;
        for (const auto& [when, value] : seen)
            if (when <= ms) progress = value;
        return progress;
    }

    std::vector<std::pair<int, int>> seen;

private:
    const ClockHook& m_hook;
};

struct Pace {
    int mode;
    int progressAt100;
    int turnMs;  // the last millisecond below progress 500
    int endMs;
};

TEST(AnimationMotion, ProgressFollowsTheAcceleratedMotionOfTheMode) {
    const Pace paces[] = {{0, 150, 182, 364}, {1, 275, 134, 268}, {5, 150, 182, 364}};
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.mode);
        platform::FakeClock clock;
        InitPerfFrequency();
        pixeltest::Screen screen(false);
        ClockHook hook(clock);
        CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
        auto* probe = new ProgressProbe(&set, hook);
        set.Add(probe);
        set.m_pHookWindow = &hook;
        set.m_nMode = pace.mode;
        set.Run();
        EXPECT_EQ(probe->At(100), pace.progressAt100);
        EXPECT_LT(probe->At(pace.turnMs), 500);
        EXPECT_GE(probe->At(pace.turnMs + 1), 500);
        EXPECT_EQ(probe->At(pace.endMs), 1000);
        EXPECT_EQ(hook.passes, pace.endMs + 1) << "the run lasts the motion's whole time";
        EXPECT_EQ(hook.starts, 1);
        EXPECT_EQ(hook.ends, 1);
    }
}

using Frames = AnimationTest;

TEST_P(Frames, AStaticItemIsDrawnOnlyWhenTheSetOrItsFlagsForceIt) {
    struct Case {
        std::uint32_t itemFlags;
        std::uint32_t setFlags;
        bool drawn;
    };
    const Case cases[] = {{0, 0, false},
                          {CAnimation::kAlwaysRedraw, 0, true},
                          {CAnimation::kAlwaysChanged, 0, true},
                          {0, CAnimationSet::kOffscreen, true}};
    const CQMRect still(300, 300, 50, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item flags " << c.itemFlags << ", set flags " << c.setFlags);
        screen.Clear(kMarker);
        CAnimationSet set(kScreen, nullptr, nullptr, kScreen, c.setFlags);
        set.m_pHookWindow = hook.get();
        auto moving = Solid(20, 20, kRed);
        auto green = Solid(still.width, still.height, kGreen);
        set.AddMove(moving.get(), {0, 0, 20, 20}, {100, 0, 20, 20}, 0, 0, 0, 100, 100);
        set.AddMove(green.get(), still, still, 1, 0, 0, 100, 100)->m_dwFlags = c.itemFlags;
        set.Run();
        pixeltest::ExpectPixels("still", Pixels(), [&](int x, int y) -> std::uint16_t {
            if (Inside(still, x, y)) return c.drawn ? kGreen : kMarker;
            if (Inside({100, 0, 20, 20}, x, y)) return kRed;
            return Inside({0, 0, 100, 20}, x, y) ? kBackground565 : kMarker;
        });
    }
}

TEST_P(Frames, AMovingItemLeavesBackgroundWhereItWasAndTouchesNothingElse) {
    const CQMRect from(10, 100, 40, 30);
    auto red = Solid(40, 30, kRed);
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    CAnimation* item = set.AddMove(red.get(), from, {410, 100, 40, 30}, 0, 0, 0, 100, 100);
    set.m_pHookWindow = hook.get();
    const auto expectAt = [&](const char* name, const CQMRect& now) {
        pixeltest::ExpectPixels(name, Pixels(), [&](int x, int y) {
            if (Inside(now, x, y)) return kRed;
            return Inside({from.x, from.y, now.x + now.width - from.x, from.height}, x, y) ? kBackground565 : kMarker;
        });
    };
    hook->onPass = [&](int pass) {
        if (pass != 100) return;
        // The frame on screen is the one of 99 ms: progress 147.
        EXPECT_EQ(item->GetCurrentRect(), CQMRect(10 + 400 * 147 / 1000, 100, 40, 30));
        expectAt("99ms", item->GetCurrentRect());
    };
    set.Run();
    expectAt("end", {410, 100, 40, 30});
}

TEST_P(Frames, JumpModeShowsTheEndAtOnceAndAVanishedItemLeavesBackground) {
    auto red = Solid(40, 30, kRed);
    auto green = Solid(60, 60, kGreen);
    const CQMRect fading(500, 300, 60, 60);
    screen.Clear(kMarker);
    {
        CQMDC dc;
        dc.BltFrom(fading.x, fading.y, green.get(), 0, 0, fading.width, fading.height, 0);
    }
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    set.AddMove(red.get(), {10, 10, 40, 30}, {200, 200, 40, 30}, 0, 0, 0, 100, 100);
    set.AddMove(green.get(), fading, fading, 1, 0, 0, 100, 0);
    set.m_pHookWindow = hook.get();
    set.m_nMode = CAnimationSet::kModeJump;
    set.Run();
    EXPECT_EQ(hook->passes, 0) << "an intermediate frame was drawn";
    EXPECT_EQ(hook->starts, 0);
    pixeltest::ExpectPixels("jump", Pixels(), [&](int x, int y) {
        if (Inside({200, 200, 40, 30}, x, y)) return kRed;
        if (Inside({10, 10, 40, 30}, x, y) || Inside(fading, x, y)) return kBackground565;
        return kMarker;
    });
}

TEST_P(Frames, APartlyTransparentItemBlendsOverWhatItsFlagsPutBeneath) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint16_t overLower;  // where the item covers the lower one
        std::uint16_t alone;      // where it covers only the background
    };
    const std::uint16_t overGreen = pixel565::Blend16(kRed, kGreen, 8);
    const std::uint16_t overBackground = pixel565::Blend16(kRed, kBackground565, 8);
    const Case cases[] = {{"lower", CAnimation::kBlendOverLower, overGreen, overBackground},
                          {"background", CAnimation::kAlwaysRedraw, overBackground, overBackground},
                          {"copied", 0, kRed, kRed}};
    const CQMRect lower(100, 100, 100, 100), upper(150, 150, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.Clear(kMarker);
        auto green = Solid(100, 100, kGreen);
        auto red = Solid(100, 100, kRed);
        CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
        set.AddMove(green.get(), lower, lower, 0, 0, 0, 100, 100)->m_dwFlags = CAnimation::kAlwaysRedraw;
        set.AddMove(red.get(), upper, upper, 1, 0, 0, 100, 50)->m_dwFlags = c.flags;
        set.m_nMode = CAnimationSet::kModeJump;
        set.Run();
        pixeltest::ExpectPixels(c.name, Pixels(), [&](int x, int y) {
            if (Inside(upper, x, y)) return Inside(lower, x, y) ? c.overLower : c.alone;
            return Inside(lower, x, y) ? kGreen : kMarker;
        });
    }
}

TEST_P(Frames, AGrowingItemIsScaledToItsRectangle) {
    auto quarters = std::make_unique<CDIBDC>(20, 20, 0, 0, 0, 0);
    const std::uint16_t colours[4] = {kRed, kGreen, 0x001F, 0xFFE0};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) *quarters->GetPixelAddress(x, y) = colours[(y / 10) * 2 + x / 10];
    const CQMRect to(200, 100, 40, 40);
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    set.AddMove(quarters.get(), {0, 0, 20, 20}, to, 0, 0, 0, 100, 100);
    set.m_nMode = CAnimationSet::kModeJump;
    set.Run();
    pixeltest::ExpectPixels("scaled", Pixels(), [&](int x, int y) {
        if (Inside(to, x, y)) return colours[((y - to.y) / 20) * 2 + (x - to.x) / 20];
        return Inside({0, 0, 20, 20}, x, y) ? kBackground565 : kMarker;
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, Frames, ::testing::Bool(), AnimationTest::DisplayName);

TEST(AnimationValue, OpacityIsLinearOrGoesThroughTheMiddleInTwoHalves) {
    struct Case {
        std::uint32_t flags;
        int start, mid, end, progress, value;
    };
    const Case cases[] = {{CAnimation::kTwoHalves, 0, 100, 0, 250, 50}, {CAnimation::kTwoHalves, 0, 100, 0, 500, 100},
                          {CAnimation::kTwoHalves, 0, 100, 0, 750, 50}, {CAnimation::kTwoHalves, 0, 100, 0, 1000, 0},
                          {CAnimation::kTwoHalves, 20, 80, 40, 333, 59}, {0, 20, 80, 80, 500, 50},
                          {0, 100, 0, 0, 999, 1}};
    CAnimationSet set(kScreen, nullptr, nullptr, kScreen, 0);
    for (const Case& c : cases) {
        CAnimation* item = set.AddMove(nullptr, {0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 0, c.start, c.end);
        item->m_dwFlags = c.flags;
        item->m_nMidValue = c.mid;
        item->Update(c.progress);
        EXPECT_EQ(item->GetCurrentValue(), c.value) << c.start << " " << c.mid << " " << c.end << " at " << c.progress;
    }
}

}  // namespace
}  // namespace animationtest
