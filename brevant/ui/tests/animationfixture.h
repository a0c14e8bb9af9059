#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/namedevent.h"

namespace animationtest {

inline constexpr COLORREF kBackground = RGB(0, 0, 128);
inline constexpr std::uint16_t kBackground565 = ToRGB565(kBackground);
// What the screen holds before a set runs: a value no picture of the tests has.
inline constexpr std::uint16_t kMarker = 0x1234;

// A picture of one colour at a screen position.
inline std::unique_ptr<CDIBDC> Solid(int width, int height, std::uint16_t colour, int x = 0, int y = 0) {
    auto dib = std::make_unique<CDIBDC>(width, height, x, y, 0, 0);
    dib->Clear(colour);
    return dib;
}

// The hook window the sets of the tests run with: the fake performance counter moves on by one
// millisecond between idle passes, the display (when there is one) gives its frame signal at each
// pass, and the test looks at the screen at each pass.
class ClockHook : public CQMWindow {
public:
    explicit ClockHook(platform::FakeClock& clock)
        : CQMWindow(nullptr, {0, 0, 800, 480}, kKindPlain),
          m_clock(clock),
          m_pFrameSignal(platform::NamedEvent::Open(platform::kSyncEventName)) {}

    int OnIdle(int) override {
        if (passes > 0) m_clock.AdvanceCounts(platform::FakeClock::kFrequency / 1000);
        if (m_pFrameSignal) m_pFrameSignal->Set();
        if (onPass) onPass(passes);
        ++passes;
        return 0;
    }
    void OnAnimationStart() override { ++starts; }
    void OnAnimationEnd() override { ++ends; }

    int passes = 0;
    int starts = 0;
    int ends = 0;
    // Called at each pass with its number, which is also the milliseconds since the motion began.
    std::function<void(int)> onPass;

private:
    platform::FakeClock& m_clock;
    std::unique_ptr<platform::NamedEvent> m_pFrameSignal;
};

// A screen of 800 x 480 reached through the display (true) or the main window's device context,
// a theme whose background colour is kBackground, and a fake performance counter.
class AnimationTest : public ::testing::TestWithParam<bool> {
public:
    static std::string DisplayName(const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "Display" : "Window";
    }

protected:
    AnimationTest() {
        theme.SetColour(2, kBackground);
        g_pTheme = &theme;
        hook = std::make_unique<ClockHook>(clock);
        screen.Clear(kMarker);
    }
    ~AnimationTest() override { g_pTheme = nullptr; }

    platform::Surface& Pixels() { return screen.Pixels(); }

    platform::FakeClock clock;
    pixeltest::Screen screen{GetParam()};
    CTheme theme;
    std::unique_ptr<ClockHook> hook;
};

}  // namespace animationtest
