/*
 * Drives the plain volume bar with pen, key and clock input and checks its layout, level, popup
 * and what its owner hears. The owner records the commands and keys passed up to it, so
 * notifications can be counted as well as levels. Holding a button works through idle passes: a
 * test presses, lets Run advance time, and reads the level the ramp has reached. Timing tests
 * therefore depend on the spacing of those passes, not just on the total time.
 */
#include "brevant/frame/sidecontrols/volumebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/infopopup.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kChange = 1234;
const CQMRect kPlace{20, 30, 240, 60};

class VolumeBarTest : public sidetest::SideControlTest {
protected:
    CVolumeBar* Make(int flags) { return bar = Place(new CVolumeBar(owner, kPlace, kChange, flags)); }
    // Counts just the change command, so pass-on commands in the same record do not disturb the
    // total.
    int Changes() const { return static_cast<int>(std::count(owner->commands.begin(), owner->commands.end(), kChange)); }
    // The up (or down) button pressed and held from now.
    void Hold(CQM3DButton* button) { PenDown(button); }

    CVolumeBar* bar = nullptr;
};

std::string Icon(const CQM3DButton* button) {
    // The conversion works on this local name, and the returned std::string copies the characters
    // before the local goes away.
    CQMString name = button->GetIconName();
    name.ConvertTochar();
    return static_cast<const char*>(name);
}

TEST_F(VolumeBarTest, TheFlagsChooseTheMuteButtonAndTheStripOrSeparateButtons) {
    // Bit 1 of the flags asks for the mute button and bit 2 for separate buttons, so 3 gives a
    // mute button and no strip.
    const struct {
        int flags;
        bool mute;
        bool strip;
    } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        Make(c.flags);
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(bar->GetMuteButton() != nullptr, c.mute);
        EXPECT_EQ(Icon(bar->GetDownButton()), "MAIN\\96PT\\SIDEBAR\\VOL_DN");
        EXPECT_EQ(Icon(bar->GetUpButton()), "MAIN\\96PT\\SIDEBAR\\VOL_UP");
        if (c.mute) {
            EXPECT_EQ(Icon(bar->GetMuteButton()), "MAIN\\96PT\\SIDEBAR\\VOL_MUTE");
            EXPECT_EQ(bar->GetMuteButton()->GetCommandId(), CVolumeBar::kCmdMute);
        }
        // Up and down have no click command of their own; they report through the pressed and
        // released pair set in the bar's constructor.
        EXPECT_EQ(bar->GetUpButton()->GetCommandId(), CQMWindow::kNoCommand);
        auto* strip = dynamic_cast<CButtonStrip*>(bar->GetUpButton()->GetParent());
        EXPECT_EQ(strip != nullptr, c.strip);
        if (strip) {
            const int count = c.mute ? 3 : 2;
            EXPECT_EQ(strip->GetButtonCount(), count);
            // The up button is the last in the strip, at index 2 of 3 with mute or 1 of 2 without.
            // Its rectangle is relative to the strip, so it is moved to screen coordinates for the
            // comparison.
            const CQMRect last = strip->GetButtonRect(count - 1, count);
            EXPECT_EQ(bar->GetUpButton()->GetScreenRect(),
                      CQMRect(strip->ToScreenX(last.x), strip->ToScreenY(last.y), last.width, last.height));
        } else {
            // 240 wide: a mute third of 79 (80 less the gap), then 80 and 80; else 120 and 120.
            const int left = c.mute ? 80 : 0;
            // With mute (240 - 80) / 2 = 80, without it 240 / 2 = 120.
            const int half = (240 - left) / 2;
            if (c.mute) {
                EXPECT_EQ(bar->GetMuteButton()->GetScreenRect(), CQMRect(bar->ToScreenX(0), bar->ToScreenY(0), 79, 60));
            }
            EXPECT_EQ(bar->GetDownButton()->GetScreenRect(), CQMRect(bar->ToScreenX(left), bar->ToScreenY(0), half, 60));
            EXPECT_EQ(bar->GetUpButton()->GetScreenRect(), CQMRect(bar->ToScreenX(left + half), bar->ToScreenY(0), half, 60));
        }
        Remove(bar);
    }
}

TEST_F(VolumeBarTest, APressStepsByOneTellsTheOwnerAndOpensTheLevelPopupAtFullOpacity) {
    Make(1);
    bar->SetLevel(40, 1, 0);
    PenDown(bar->GetDownButton());
    EXPECT_EQ(bar->GetLevel(), 39);
    EXPECT_EQ(bar->IsMuted(), 1);  // only the up button unmutes
    EXPECT_EQ(owner->commands, std::vector<int>{kChange});
    CInfoPopup* popup = bar->GetLevelPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    EXPECT_EQ(popup->GetScreenRect(), CQMRect(0, 0, 800, CTopBar::Height()));
    EXPECT_EQ(popup->GetOpacity(), 100);
    EXPECT_EQ(popup->GetValue(), 39);
    EXPECT_EQ(IsCameraVolumeHeld(), 1);
    PenUp(bar->GetDownButton());
    EXPECT_EQ(IsCameraVolumeHeld(), 0);

    PenDown(bar->GetUpButton());
    PenUp(bar->GetUpButton());
    EXPECT_EQ(bar->GetLevel(), 40);
    EXPECT_EQ(bar->IsMuted(), 0);
    EXPECT_EQ(bar->GetLevelPopup(), popup);  // the same popup, shown again
    EXPECT_EQ(popup->GetValue(), 40);
    // One change for each of the two presses; the releases tell the owner nothing.
    EXPECT_EQ(Changes(), 2);

    // After the release it fades out and the main window's close deletes it.
    Run(1500);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(bar->GetLevelPopup(), nullptr);
}

TEST_F(VolumeBarTest, HeldTheLevelFollowsTheRampFromItsBaseAndStopsAtTheLimit) {
    Make(0);
    bar->SetLevel(40, 0, 0);
    Hold(bar->GetUpButton());
    EXPECT_EQ(bar->GetLevel(), 41);
    // ms since the press -> level
    const struct {
        // The ramp is added to 41, not 40, because the press itself has already made one step. At
        // 100 ms the repeat has not begun; at 300 ms the ramp gives 3, so 44; at 1700 ms it gives
        // 10 + 48 = 58, so 99.
        int at;
        int level;
    } expected[] = {{100, 41}, {200, 42}, {300, 44}, {400, 47}, {500, 51}, {1000, 71}, {1700, 99}, {1725, 100}, {2000, 100}};
    int now = 0;
    for (const auto& e : expected) {
        // Run gets the time since the previous entry, as the hold carries on between entries. The
        // ramp's top speed is 0.04 levels per ms, or one level in 25 ms; wider steps would skip
        // levels and spoil the count of 60 below.
        Run(e.at - now, 25);
        now = e.at;
        EXPECT_EQ(bar->GetLevel(), e.level) << e.at;
    }
    // The owner heard of every level from 41 to 100, each once.
    EXPECT_EQ(Changes(), 60);
    PenUp(bar->GetUpButton());
    EXPECT_EQ(bar->GetHeldCommand(), -1);

    // The press leaves 2, and the ramp passes that within half a second, so the rest of the hold
    // tests the lower limit.
    bar->SetLevel(3, 0, 0);
    Hold(bar->GetDownButton());
    Run(1000, 25);
    EXPECT_EQ(bar->GetLevel(), 0);
    PenUp(bar->GetDownButton());
}

TEST_F(VolumeBarTest, RampValuesAcrossTheBend) {
    // The curve changes form at 500 ms. Its first part gives 10.25 there, cut to 10, and the
    // second starts from 10, so 501 still gives 10 and 525 gives 11.
    const struct {
        std::uint32_t t;
        int r;
    } cases[] = {{0, 0}, {100, 0}, {200, 1}, {300, 3}, {400, 6}, {500, 10}, {501, 10}, {525, 11}, {1000, 30}};
    for (const auto& c : cases) EXPECT_EQ(CVolumeBar::Ramp(c.t), c.r) << c.t;
}

TEST_F(VolumeBarTest, AGapInTheIdlePassesEndsTheHoldWithoutARelease) {
    Make(0);
    bar->SetLevel(40, 0, 0);
    Hold(bar->GetUpButton());
    Run(200, 25);
    const int level = bar->GetLevel();
    // 600 ms without an idle pass is more than the 500 ms gap a hold survives, so the next pass
    // drops the hold before computing a level.
    clock.Advance(600);
    wnd->OnIdle(0);
    EXPECT_EQ(bar->GetHeldCommand(), -1);
    EXPECT_EQ(bar->GetLevel(), level);
    // Regular passes resume, but with no held command they must leave the level alone.
    Run(500, 25);
    EXPECT_EQ(bar->GetLevel(), level);
}

TEST_F(VolumeBarTest, OwnerLevelsDuringAHoldWaitForTheReleaseAndOnlyAbove0) {
    Make(1);
    bar->SetLevel(40, 0, 0);
    Hold(bar->GetUpButton());
    // The 70 is set aside while the button is down, and its muted argument is dropped, which is
    // why the release leaves the bar unmuted.
    bar->SetLevel(70, 1, 0);
    EXPECT_EQ(bar->GetLevel(), 41);
    PenUp(bar->GetUpButton());
    EXPECT_EQ(bar->GetLevel(), 70);
    EXPECT_EQ(bar->IsMuted(), 0);  // applied unmuted

    Hold(bar->GetUpButton());
    // The press has made the level 71. A deferred 0 is ignored at the release, so 71 stays.
    bar->SetLevel(0, 0, 0);
    bar->OnKeyUp(0);  // a key-up ends the hold as the release would
    EXPECT_EQ(bar->GetHeldCommand(), -1);
    EXPECT_EQ(bar->GetLevel(), 71);
}

TEST_F(VolumeBarTest, VolumeKeysStepByFiveAndReachTheOwnerOnlyWhenTheLevelChanged) {
    Make(0);
    EXPECT_EQ(GetFocusWnd(), bar);
    bar->SetLevel(98, 0, 0);
    GetFocusWnd()->OnKeyDown(CVolumeBar::kKeyVolumeUp);
    EXPECT_EQ(bar->GetLevel(), 100);
    GetFocusWnd()->OnKeyDown(CVolumeBar::kKeyVolumeUp);
    GetFocusWnd()->OnKeyDown(CVolumeBar::kKeyVolumeDown);
    EXPECT_EQ(bar->GetLevel(), 95);
    GetFocusWnd()->OnKeyDown('A');
    // The second volume-up found the level already at 100 and was swallowed, so volume-up appears
    // once. Keys the bar does not use, such as 'A', go to the owner regardless.
    EXPECT_EQ(owner->keys, (std::vector<int>{CVolumeBar::kKeyVolumeUp, CVolumeBar::kKeyVolumeDown, 'A'}));
    EXPECT_EQ(Changes(), 2);
    EXPECT_EQ(bar->GetLevelPopup(), nullptr);  // keys open no popup

    bar->Show(0, 0);
    EXPECT_EQ(GetFocusWnd(), nullptr);
    bar->Show(1, 0);
    EXPECT_EQ(GetFocusWnd(), bar);
    Remove(bar);
    EXPECT_EQ(GetFocusWnd(), nullptr);
}

TEST_F(VolumeBarTest, MuteAndPassOnCommandsReachTheOwnerAndOthersDoNot) {
    Make(3);
    Tap(bar->GetMuteButton());
    EXPECT_EQ(bar->IsMuted(), 1);
    bar->SendCommand(CVolumeBar::kCmdPassOn);
    // An id the bar does not know ends in its own switch and is missing from the owner's list.
    bar->SendCommand(4242);
    EXPECT_EQ(owner->commands, (std::vector<int>{kChange, CVolumeBar::kCmdPassOn}));
    bar->SetLevel(30, 0, 0);
    EXPECT_EQ(bar->IsMuted(), 0);

    Make(0);
    bar->SetLevel(30, 1, 0);  // no mute button: the muted argument is of no account
    EXPECT_EQ(bar->IsMuted(), 0);
}

TEST_F(VolumeBarTest, ABarGoingWithItsPopupOpenTakesThePopupWithIt) {
    Make(0);
    // The pen stays down, so the bar is removed in mid-hold with its popup still open.
    PenDown(bar->GetUpButton());
    ASSERT_NE(wnd->GetPopupContent(), nullptr);
    Remove(bar);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    Run(100);  // nothing left to call the bar
}

}  // namespace
