#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/busyspinner.h"

namespace mainwndtest {
namespace {

class SpinnerOverlay : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 0, 320, 240}, kGrey, log, "page");
        wnd->SetPage(page);
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 320, 240}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
};

constexpr std::uint16_t kDot565 = ToRGB565(CBusySpinner::kDotColour);

TEST_F(SpinnerOverlay, TheSpinnerDrawsOverThePageUntilItIsDeleted) {
    auto* spinner = new CBusySpinner({100, 100, 40, 40}, page, 0);
    Repaint();
    EXPECT_EQ(ScreenAt(134, 120), kDot565);  // the leading dot, 14 pixels right of the centre
    clock.Advance(25);
    EXPECT_TRUE(spinner->Step());
    Repaint();
    EXPECT_NE(ScreenAt(134, 120), kDot565) << "the ring turned";
    delete spinner;
    Repaint();
    EXPECT_EQ(ScreenAt(134, 120), ToRGB565(kGrey));
}

TEST_F(SpinnerOverlay, OnlyAHighLevelShowsOverTheConnectingScreen) {
    wnd->SetConnectingWnd(std::make_unique<Probe>(nullptr, CQMRect{0, 0, 320, 240}, kGreen, log, "connecting"));
    CBusySpinner low({100, 100, 40, 40}, page, 0);
    CBusySpinner high({200, 100, 40, 40}, page, 10);
    Repaint();
    EXPECT_EQ(ScreenAt(134, 120), ToRGB565(kGreen));
    EXPECT_EQ(ScreenAt(234, 120), kDot565);
}

}  // namespace
}  // namespace mainwndtest
