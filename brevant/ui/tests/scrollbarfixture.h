#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace scrolltest {

// The window whose content a bar scrolls: it notes what the bar asks of it.
class Owner : public CQMWindow {
public:
    Owner(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindList) {}

    void ScrollTo(CQMDC* dc, int position) override {
        EXPECT_NE(dc, nullptr);
        scrolls.push_back(position);
    }
    void SetReady(int ready) override { ready_.push_back(ready); }
    void StopFling() override { ++flingStops; }

    std::vector<int> scrolls;
    std::vector<int> ready_;
    int flingStops = 0;
};

inline constexpr std::uint16_t kWhite565 = 0xFFFF;
inline constexpr std::uint16_t kBlue565 = ToRGB565(hosttest::kBlue);

// A host with an owner at the left and its bar of the given height (and the theme's width) beside it.
class ScrollBarTest : public hosttest::HostTest {
protected:
    void MakeBar(int height) {
        MakeHost(320, 320);
        owner = new Owner(host.get(), {0, 0, 200, height});
        host->AddChild(owner);
        bar = owner->CreateScrollBar(nullptr, 0);
        bar->SetBackColor(hosttest::kBlue);
    }
    // Time passes in idle passes of 10 ms, as the main loop gives them.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            host->OnIdle(0);
        }
    }
    // The rows of the bar's middle column where the outlines are white.
    std::vector<int> WhiteRows() {
        std::vector<int> rows;
        const int x = bar->ToScreenX(bar->GetWidth() / 2);
        for (int y = 0; y < bar->GetHeight(); ++y)
            if (ScreenAt(x, bar->ToScreenY(y)) == kWhite565) rows.push_back(y);
        return rows;
    }
    int X() const { return bar->ToScreenX(bar->GetWidth() / 2); }

    Owner* owner = nullptr;
    CQMScrollBar* bar = nullptr;
};

}  // namespace scrolltest
