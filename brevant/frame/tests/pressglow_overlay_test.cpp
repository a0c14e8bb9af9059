/*
 * Drives a held button's press glow on a fake clock and samples the screen to see its ring and
 * hint painted over the page, then gone. SetUp puts a grey page with one hold-to-activate button
 * into the window. Run moves the clock in small idle steps and repaints last, so pixels read
 * afterwards show the state at the end of that time.
 */
#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/pressglow.h"
#include "brevant/ui/qm3dbutton.h"

namespace mainwndtest {
namespace {

class GlowOverlay : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 0, 320, 240}, kGrey, log, "page");
        wnd->SetPage(page);
        button = new CQM3DButton(page, {100, 100, 80, 40}, 100);
        page->AddChild(button);
        button->SetFlags(CQMButton::kHoldToActivate);
        theme.SetColour(17, kBlue);
        Repaint();
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 320, 240}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    // Run(600) gives the page 60 idle passes; the closing Repaint adds 20 ms of its own.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            page->OnIdle(0);
        }
        Repaint();
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
    CQM3DButton* button = nullptr;
};

TEST_F(GlowOverlay, TheRingAndTheHintAreDrawnOverThePageUntilTheGlowGoes) {
    const std::uint16_t grey = ToRGB565(kGrey);
    button->OnPenDown(140, 120, 0);
    CPressGlow* glow = button->GetPressGlow();
    ASSERT_NE(glow, nullptr);
    Run(600);
    // The path starts at the top edge, 5 pixels above the button: its first dots are lit.
    const CQMRect glowRect = glow->GetGlowRect();
    const int ringY = glowRect.y + 15;
    // Green sits in bits 5 to 10 of an RGB565 pixel, so the shift and mask compare green alone.
    EXPECT_GT((ScreenAt(120, ringY) >> 5) & 63, (grey >> 5) & 63);
    // A copy, like glowRect: the same points are read again after the glow object has gone.
    const CQMRect hint = glow->GetHintRect();
    EXPECT_NE(ScreenAt(hint.x + hint.width / 2, hint.y + 1), grey);
    button->OnPenUp(140, 120, 0);
    Run(1200);
    EXPECT_EQ(button->GetPressGlow(), nullptr);  // gone from the overlays with it
    EXPECT_EQ(ScreenAt(120, ringY), grey);
    EXPECT_EQ(ScreenAt(hint.x + hint.width / 2, hint.y + 1), grey);
}

}  // namespace
}  // namespace mainwndtest
