#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace striptest {

inline constexpr COLORREF kRim = RGB(64, 64, 64);
inline constexpr COLORREF kBody = RGB(80, 40, 120);
inline constexpr COLORREF kLitTop = RGB(200, 0, 0);
inline constexpr COLORREF kLitBottom = RGB(0, 0, 200);
inline constexpr COLORREF kFrame = RGB(0, 200, 0);
inline constexpr COLORREF kBack = RGB(16, 16, 16);
inline constexpr std::uint16_t kMarker = hosttest::kMarker;
inline constexpr int kBand = 20;  // theme metric 24: the band above the tabs

// The green channel of an RGB565 pixel, 0..63: enough to tell lighter from darker.
inline int Green(std::uint16_t pixel) { return (pixel >> 5) & 63; }

// The test kit of the tab strips and the selector bar: the button services, a flat body of
// kBody in a kRim rim, the highlight colours, no shadows unless a test asks for them, and an
// owner of back colour kBack.
class StripTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        ApplyTheme();
        owner->SetFaceColor(kBack);
        owner->SetBackColor(kBack);
    }
    // Again after a test has parsed a theme of its own.
    void ApplyTheme() {
        theme.SetMetric(2, 4);
        theme.SetMetric(9, 6);
        theme.SetMetric(12, 2);
        theme.SetMetric(13, 0);
        theme.SetMetric(14, 50);
        theme.SetMetric(24, kBand);
        theme.SetMetric(41, buttontest::kFontSize);
        for (int metric : {26, 27, 33}) theme.SetMetric(metric, 0);
        theme.SetColour(4, kRim);
        theme.SetColour(17, kFrame);
        theme.SetColour(24, kLitTop);
        theme.SetColour(25, kLitBottom);
        theme.SetColour(42, kBody);
        theme.SetColour(43, kBody);
    }

    // Idle passes of 10 ms until the window's glide has ended; the passes made.
    template <class Window>
    int RunGlide(Window* window) {
        int passes = 0;
        while (window->IsGliding() && passes < 100) {
            clock.Advance(10);
            host->OnIdle(0);
            ++passes;
        }
        return passes;
    }
    void FillScreen(std::uint16_t value) { Screen().Fill(nullptr, value); }
};

}  // namespace striptest
