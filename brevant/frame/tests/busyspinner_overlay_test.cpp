/*
 * Reads screen pixels to check which busy spinners show over a page, a plain connecting screen and
 * the connecting notice. The tests set up their windows on the fixture's main window, call Repaint
 * and look at the result with ScreenAt, so a change to the windows counts only after another
 * Repaint.
 */
#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/connectingwnd.h"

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

// ScreenAt gives 565 pixels, so the dot's colour is converted once before it is compared.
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
    // Both spinners are locals, so they are gone before the fixture's TearDown runs.
    CBusySpinner low({100, 100, 40, 40}, page, 0);
    CBusySpinner high({200, 100, 40, 40}, page, 10);
    Repaint();
    EXPECT_EQ(ScreenAt(134, 120), ToRGB565(kGreen));
    EXPECT_EQ(ScreenAt(234, 120), kDot565);
}

TEST_F(SpinnerOverlay, TheConnectingNoticesSpinnerDrawsOverTheConnectingScreen) {
    auto notice = std::make_unique<CConnectingWnd>(wnd, CQMRect{0, 0, 320, 240});
    // No font here: the box is the spinner's 52 and the gap, centred.
    const CQMRect spinner = notice->GetSpinner()->GetScreenRect();
    // With a gap of 32 the box is 84 wide: x is (320 - 84) / 2 = 118 and y is (240 - 52) / 2 = 94.
    EXPECT_EQ(spinner, CQMRect(118, 94, 52, 52));
    wnd->SetConnectingWnd(std::move(notice));
    Repaint();
    int dots = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (ScreenAt(x, y) != kDot565) continue;
            ++dots;
            EXPECT_TRUE(spinner.IsPointInside(x, y)) << x << "," << y;
        }
    // Without this the scan would also pass on a screen with no dots.
    EXPECT_GT(dots, 0);
    wnd->SetConnectingWnd(nullptr);
}

}  // namespace
}  // namespace mainwndtest
