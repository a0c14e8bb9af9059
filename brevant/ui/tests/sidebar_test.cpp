/*
 * Drives a CSideBar through its calls and pen events and checks the outcome in button rectangles,
 * in commands recorded by the owner and in screen pixels. A test builds a bar with Make or by
 * hand, usually selects a button, then paints or touches it and advances the fake clock to move
 * the glide. Selection has two routes: Select changes the highlight silently, while a touch on
 * another button also sends the bar's command and plays the click sound. Where a test asks which
 * pixels were painted, it first fills the screen with a marker colour, so a pixel that still has
 * it was left alone.
 */
#include "brevant/ui/sidebar.h"

#include <gtest/gtest.h>

#include <vector>

#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/stripfixture.h"
#include "brevant/ui/themesound.h"
#include "common/qmmsg.h"
#include "tests/support/waituntil.h"

namespace {

using striptest::kMarker;

constexpr int kCommand = 777;
// The ten columns to the left of the bar let column 9 reveal painting outside it. The middle row
// is 100 + 50 / 2 = 125, which the pixel checks sample.
const CQMRect kPlace(10, 100, 300, 50);

// The top five bits of an RGB565 pixel, so 0 to 31; a difference of 10 is about a third of the
// full range.
int Red(std::uint16_t p) { return p >> 11; }
int Blue(std::uint16_t p) { return p & 31; }

class SideBar : public striptest::StripTest {
protected:
    // Button i carries 10 * (i + 1), so three buttons get 10, 20 and 30. Zero is not among them,
    // which keeps it free for a button added without a value.
    CSideBar* Make(int buttons, const CQMRect& place = kPlace) {
        auto* bar = new CSideBar(owner, owner, place, kCommand);
        owner->AddChild(bar);
        for (int i = 0; i < buttons; ++i) bar->AddButtonWithValue(CQMString(""), CQMString(""), 10 * (i + 1));
        return bar;
    }
    void Paint(CQMWindow* window) {
        CQMDC dc(window);
        window->Paint(&dc, 1);
    }
    // A touch in the middle of button i.
    static int Touch(CSideBar* bar, int i) {
        // Button rectangles are relative to the bar but OnPenDown takes screen coordinates, so the
        // middle must be converted first.
        const CQMRect r = bar->GetButtonRect(i);
        return bar->OnPenDown(bar->ToScreenX(r.x + r.width / 2), bar->ToScreenY(r.height / 2), 0);
    }
    std::vector<std::uint16_t> Row(int y) {
        std::vector<std::uint16_t> row;
        for (int x = 0; x < 320; ++x) row.push_back(ScreenAt(x, y));
        return row;
    }
};

TEST_F(SideBar, ButtonsAreEqualColumnsAndCarryTheirValues) {
    CSideBar* bar = Make(4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(bar->GetButtonRect(i) == CQMRect(75 * i, 0, 75, 50)) << i;
    // The text comes back in capitals while the icon name is kept exactly as given.
    CQM3DButton* button = bar->AddButton(CQMString("heat"), CQMString("CLIMATE\\HEAT"));
    EXPECT_TRUE(button->GetText() == CQMString("HEAT"));
    EXPECT_TRUE(button->GetIconName() == CQMString("CLIMATE\\HEAT"));
    EXPECT_EQ(button->GetLayoutCode(), CSideBar::kIconLayout);
    // A button has no command of its own; the bar reports a touch with its single command, and the
    // selected index or value tells which button it was.
    EXPECT_EQ(button->GetCommandId(), -1);
    EXPECT_EQ(button->GetFontSize(), buttontest::kFontSize);
    EXPECT_EQ(button->GetCornerRadius() + button->GetEdgeWidth() + button->GetBevelWidth(), 0);
    EXPECT_EQ(button->GetFirstChild(), nullptr);
    EXPECT_EQ(bar->GetFirstChild(), nullptr);  // the bar's own, not children

    EXPECT_EQ(bar->FindValue(30), 2);
    EXPECT_EQ(bar->FindValue(0), 4);  // the button added without a value
    EXPECT_EQ(bar->FindValue(99), -1);
    EXPECT_EQ(Make(0)->FindValue(0), -1);
    bar->Select(1, 0);
    EXPECT_EQ(bar->GetSelectedValue(), 20);
}

TEST_F(SideBar, OnlyTheFirstThirtyTwoButtonsKeepAValue) {
    // Values run from 10 to 340 and index 31, with 320, is the last one stored. Buttons 32 and 33
    // exist and can be selected, but 330 and 340 are not found and the selected value reads 0.
    CSideBar* bar = Make(34);
    EXPECT_EQ(bar->GetButtonCount(), 34);
    EXPECT_EQ(bar->FindValue(320), 31);
    EXPECT_EQ(bar->FindValue(330), -1);
    EXPECT_EQ(bar->FindValue(340), -1);
    bar->Select(33, 0);
    EXPECT_EQ(bar->GetSelectedValue(), 0);
    bar->Select(31, 0);
    EXPECT_EQ(bar->GetSelectedValue(), 320);
}

TEST_F(SideBar, SelectPlacesOrGlidesTheHighlightAndSendsNothing) {
    CSideBar* bar = Make(4);
    EXPECT_TRUE(bar->GetHighlightRect() == CQMRect(0, 0, 300, 50));
    // Before any selection the selected index is placed all the same.
    bar->Select(0, 0);
    EXPECT_TRUE(bar->GetHighlightRect() == bar->GetButtonRect(0));
    // With 1 as second argument the index changes at once and the rectangle follows over the next
    // passes; with 0 both change immediately.
    bar->Select(2, 1);
    EXPECT_TRUE(bar->IsGliding());
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
    const int passes = RunGlide(bar);
    // The lower bound would catch a highlight that jumps straight to its target.
    EXPECT_GE(passes, 25);
    EXPECT_LE(passes, 27);
    EXPECT_TRUE(bar->GetHighlightRect() == bar->GetButtonRect(2));
    // The same index again does nothing.
    bar->Select(2, 1);
    EXPECT_FALSE(bar->IsGliding());
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(SideBar, ATouchOnAnotherButtonGlidesAndTellsTheOwnerOnce) {
    CSideBar* bar = Make(4);
    bar->Select(0, 0);
    EXPECT_EQ(Touch(bar, 3), 1);
    EXPECT_EQ(owner->sent, (std::vector<int>{kCommand}));
    EXPECT_EQ(bar->GetSelectedIndex(), 3);
    EXPECT_TRUE(bar->IsGliding());
    RunGlide(bar);
    EXPECT_TRUE(bar->GetHighlightRect() == bar->GetButtonRect(3));
    // The selected button answers but sends nothing; outside the bar and disabled: not taken.
    EXPECT_EQ(Touch(bar, 3), 1);
    EXPECT_FALSE(bar->IsGliding());
    EXPECT_EQ(bar->OnPenDown(5, 5, 0), 0);
    bar->Enable(0, 0);
    EXPECT_EQ(Touch(bar, 1), 0);
    // Still the command of the first touch: the three later ones added nothing.
    EXPECT_EQ(owner->sent.size(), 1u);
}

TEST_F(SideBar, ATouchOnAnotherButtonPlaysTheClickSound) {
    // A theme naming the press sound, and a controller that has it.
    CQMMSG reply(0, CTheme::kMsgThemeRequest + 1);
    reply.PutInt(1);
    reply.PutInt(0);
    // The strings are packed one after another, so the blank ones must stay to keep the sound's
    // name in eighth place.
    for (const char* text : {"panel.font", "Tahoma", "", "", "", "", "", "press.wav"}) reply.PutString(CQMString(text));
    CQMMSG received(reply.Header());
    theme.ParseReply(&received);
    ApplyTheme();
    // A WAV header in little-endian order: PCM, one channel, 0x1F40 = 8000 samples a second, 8
    // bits each, then 80 bytes of data. 0x80 is silence for 8-bit samples, and 80 of them last 10
    // ms.
    std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                      'd', 'a', 't', 'a', 80, 0, 0, 0};
    wave.resize(wave.size() + 80, 0x80);
    controller.OnRequest(CThemeSound::kMsgSoundRequest, [wave](const qmtest::WireRecord& request) {
        return std::vector<qmtest::WireRecord>{{request.senderId, CThemeSound::kMsgSound, wave}};
    });
    CStreamWavDevice device{platform::WaveBackEnd::Null};
    // The global points at a local object, so it has to be cleared again before that object goes
    // out of scope.
    g_pWaveDevice = &device;
    LogInToController();
    CThemeSound* press = theme.GetSound(CQMString("press.wav"));
    // The sound's data comes from the controller, so the touches wait until it has arrived.
    ASSERT_TRUE(PumpUntil([&] { return press->IsLoaded() != 0; }));

    CSideBar* bar = Make(3);
    bar->Select(0, 0);
    Touch(bar, 0);  // the selected one: no sound
    Touch(bar, 2);
    clock.Advance(100);
    // 80 bytes are one complete play of the data.
    EXPECT_TRUE(qmtest::WaitUntil([&] { device.OnIdle();
        return static_cast<std::size_t>(device.GetBytesPlayed()) == 80; }));
    g_pWaveDevice = nullptr;
}

TEST_F(SideBar, TheHighlightShowsTheLitPictureAndTheRestTheNormalOne) {
    CSideBar* bar = Make(4);
    bar->Select(1, 0);
    FillScreen(kMarker);
    Paint(bar);
    const std::uint16_t back = ToRGB565(striptest::kBack);
    // Button 1 covers the bar's columns 75 to 149. Columns 30 and 270 therefore lie in buttons 0
    // and 3, and column 112 is the middle of the highlighted one.
    EXPECT_EQ(ScreenAt(10 + 30, 125), back);
    EXPECT_EQ(ScreenAt(10 + 300 - 30, 125), back);
    EXPECT_EQ(ScreenAt(9, 125), kMarker);
    // Inside: the gradient from colour 24 at the top to colour 25 at the bottom over the back.
    const std::uint16_t top = ScreenAt(10 + 112, 100 + 6), bottom = ScreenAt(10 + 112, 100 + 43);
    EXPECT_GT(Red(top), Red(bottom) + 10);
    EXPECT_GT(Blue(bottom), Blue(top) + 10);
    EXPECT_NE(ScreenAt(10 + 112, 125), back);
}

TEST_F(SideBar, EachGlideStepRepaintsOnlyTheSpanOfTheOldAndNewHighlight) {
    CSideBar* bar = Make(4);
    bar->Select(0, 0);
    Paint(bar);
    FillScreen(kMarker);
    Touch(bar, 2);
    host->OnIdle(0);  // the glide's clock starts
    clock.Advance(30);
    host->OnIdle(0);
    // The highlight began on columns 0 to 74, so an edge beyond 74 proves that it moved. Right()
    // is the last column inside, which makes right + 1 the first that must keep the marker.
    const int right = 10 + bar->GetHighlightRect().Right();
    EXPECT_GT(right, 10 + 74);
    EXPECT_NE(ScreenAt(10, 125), kMarker);
    EXPECT_NE(ScreenAt(right, 125), kMarker);
    EXPECT_EQ(ScreenAt(right + 1, 125), kMarker);
    EXPECT_EQ(ScreenAt(9, 125), kMarker);

    // Through the running animation set's context when one plays.
    FillScreen(kMarker);
    CDIBDC frame(320, 240, 0, 0, 0, 0);
    frame.Clear(kMarker);
    // While this is set the step has to land in the frame, at the same coordinates as on the
    // screen, and leave the screen's marker untouched.
    g_pAnimationDC = &frame;
    clock.Advance(30);
    EXPECT_EQ(bar->OnIdle(0), 1);
    g_pAnimationDC = nullptr;
    const int now = 10 + bar->GetHighlightRect().Right();
    EXPECT_NE(*frame.GetPixelAddress(now, 125), kMarker);
    EXPECT_EQ(*frame.GetPixelAddress(now + 1, 125), kMarker);
    EXPECT_EQ(ScreenAt(now, 125), kMarker);
}

TEST_F(SideBar, ButtonsAddedAfterTheFirstDrawingDoNotShow) {
    auto* bar = new CSideBar(owner, owner, kPlace, kCommand);
    owner->AddChild(bar);
    bar->AddButton(CQMString("a"), CQMString(""));
    bar->AddButton(CQMString("b"), CQMString(""));
    bar->Select(0, 0);
    Paint(bar);
    const std::vector<std::uint16_t> before = Row(125);
    EXPECT_NE(before[10 + 75], ToRGB565(striptest::kBack));  // "A" in the middle of the first half
    // Two buttons are 150 columns wide each; a third would narrow them to 100 and shift the
    // letters. The unchanged row shows that the pictures of the first drawing are reused.
    bar->AddButton(CQMString("c"), CQMString(""));
    Paint(bar);
    EXPECT_EQ(Row(125), before);
}

TEST_F(SideBar, EmptyAndZeroSizedBarsDrawWithinTheirPictures) {
    CSideBar* empty = Make(0);
    empty->Select(0, 0);
    Paint(empty);
    EXPECT_TRUE(empty->GetHighlightRect().IsEmpty());
    EXPECT_EQ(ScreenAt(10 + 150, 125), ToRGB565(striptest::kBack));
    // No height here, and below eight buttons in five columns, less than a pixel each. Nothing is
    // compared afterwards: the calls only have to get through such sizes.
    CSideBar* flat = Make(2, {10, 10, 300, 0});
    Paint(flat);
    Touch(flat, 1);
    RunGlide(flat);
    CSideBar* narrow = Make(8, {10, 10, 5, 3});
    narrow->Select(7, 0);
    Paint(narrow);
}

}  // namespace
