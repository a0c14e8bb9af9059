/*
 * Tests CSpinEditWnd as a slider: how pen positions become values, which commands reach the owner,
 * and how track, text, icons and end buttons are laid out. MakeSlider places it in the owner,
 * PressAt takes hold of the thumb and DragTo moves it; a drag lasts until the pen is released or a
 * move arrives without it. Commands are read back from the calls the owner recorded, so their
 * order counts as well as their number. The drawing tests compare pixels after PaintNow.
 */
#include "brevant/ui/spineditwnd.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/tests/iconfixture.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kCommand = 1000;

class SpinEditTest : public buttontest::ButtonTest {
protected:
    // At (10, 100); bevel 2: a horizontal 200-pixel slider has a thumb of 49 and a track of 143.
    CSpinEditWnd* MakeSlider(CQMRect size, int minimum, int maximum, int mode, std::uint32_t flags) {
        // Only the width and height of size are used; the position is fixed. The lengths add up as
        // 4 + 49 + 143 + 4 = 200, with a margin of 4 at either end.
        auto* slider = new CSpinEditWnd(owner, {10, 100, size.width, size.height}, kCommand, minimum, maximum, 4, 0, 2,
                                        mode, flags, nullptr);
        owner->AddChild(slider);
        return slider;
    }
    std::vector<int> Commands() const {
        std::vector<int> ids;
        for (const auto& call : owner->onCommand) ids.push_back(call.id);
        return ids;
    }
    // A pen move with the pen down at a point along the slider's track.
    static void DragTo(CSpinEditWnd* s, int at) {
        s->OnPenMove(s->ToScreenX(0) + at, s->ToScreenY(0) + s->GetHeight() / 2, 1);
    }
    static void PressAt(CSpinEditWnd* s, int at) {
        s->OnPenDown(s->ToScreenX(0) + at, s->ToScreenY(0) + s->GetHeight() / 2, 1);
    }
};

TEST_F(SpinEditTest, TheThumbFollowsTheDragAndStopsAtTheEnds) {
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    EXPECT_EQ(slider->ThumbLength(), 49);
    EXPECT_EQ(slider->TrackLength(), 143);
    slider->SetValue(0, 0, 0, 0);
    EXPECT_EQ(slider->ThumbStart(), 4);
    // At value 0 the thumb covers 4 to 52, so 60 misses it and 14 takes it ten pixels from its
    // start. The drag keeps that grip.
    PressAt(slider, 60);
    EXPECT_FALSE(slider->IsDragging()) << "beside the thumb";
    PressAt(slider, 14);
    ASSERT_TRUE(slider->IsDragging());
    // Moving 71 pixels gives 71 * 100 / 143 = 49.6, cut to 49. The thumb then sits where that
    // value belongs, at 4 + 70 = 74, not under the exact pen position.
    DragTo(slider, 14 + 71);
    EXPECT_EQ(slider->GetValue(), 49);
    EXPECT_EQ(slider->ThumbStart(), 4 + 49 * 143 / 100);
    // The thumb would start at 180, past its last place of 4 + 143 = 147, so the value is clamped
    // to 100. At 199 the value stays the same and no command is sent.
    DragTo(slider, 190);
    EXPECT_EQ(slider->GetValue(), 100);
    DragTo(slider, 199);
    EXPECT_EQ(Commands(), (std::vector<int>{kCommand, kCommand})) << "no further command once clamped";
    DragTo(slider, -50);
    EXPECT_EQ(slider->GetValue(), 0);
    slider->OnPenUp(0, 0, 0);
    EXPECT_FALSE(slider->IsDragging());
    // Three changes, to 49, 100 and 0, and the release.
    EXPECT_EQ(Commands().size(), 4u) << "and once more on release";
}

TEST_F(SpinEditTest, DraggingSendsCommandPlusTwoWithItsFlag) {
    // The flag separates the two kinds of news: changes during the drag come as 1002 and the final
    // release as 1000. Without it both carry the plain command.
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, CSpinEditWnd::kDragCommandPlus2);
    slider->SetValue(0, 0, 0, 0);
    PressAt(slider, 10);
    DragTo(slider, 40);
    slider->OnPenUp(0, 0, 0);
    EXPECT_EQ(Commands(), (std::vector<int>{kCommand + 2, kCommand}));
}

TEST_F(SpinEditTest, AMoveWithoutThePenEndsTheDrag) {
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    slider->SetValue(0, 0, 0, 0);
    PressAt(slider, 10);
    // The move reports the pen as up, so it ends the drag and its position is not used.
    slider->OnPenMove(slider->ToScreenX(0) + 80, 120, 0);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(SpinEditTest, AVerticalSliderHasItsMaximumAtTheTop) {
    auto* slider = new CSpinEditWnd(owner, {10, 10, 40, 200}, kCommand, 0, 100, 4, 0, 2, CSpinEditWnd::kPlain,
                                    CSpinEditWnd::kVertical, nullptr);
    owner->AddChild(slider);
    slider->SetValue(100, 0, 0, 0);
    EXPECT_EQ(slider->ThumbStart(), 4);
    EXPECT_EQ(slider->GetValue(), 100);
    // Screen row 20 is ten pixels into the slider, inside the thumb that covers 4 to 52 while the
    // value is 100. Both moves then go far past the ends to show the clamping, downwards to the
    // minimum and upwards to the maximum.
    slider->OnPenDown(30, 20, 1);
    ASSERT_TRUE(slider->IsDragging());
    slider->OnPenMove(30, 300, 1);
    EXPECT_EQ(slider->GetValue(), 0);
    slider->OnPenMove(30, -100, 1);
    EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(SpinEditTest, AValueSetDuringADragWaitsForItsEnd) {
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    slider->SetValue(0, 0, 0, 0);
    PressAt(slider, 10);
    // Applied at once, this would pull the thumb from under the pen. It is held back and takes
    // effect on release, over the value the drag had.
    slider->SetValue(30, 1, 0, 0);
    EXPECT_EQ(slider->GetValue(), 0);
    slider->OnPenUp(0, 0, 0);
    EXPECT_EQ(slider->GetValue(), 30);
    slider->SetValue(130, 1, 0, 0);
    EXPECT_EQ(slider->GetValue(), 100) << "clamped";
}

TEST_F(SpinEditTest, ASliderWithoutARangeHoldsItsMinimumAtTheStart) {
    // Equal limits make the range zero, which cannot serve as a divisor between pixels and values.
    // The slider has to stay at 5 with its thumb at the start through setting, dragging and
    // painting.
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 5, 5, CSpinEditWnd::kPlain, 0);
    slider->SetValue(9, 0, 0, 0);
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(slider->ThumbStart(), 4);
    PressAt(slider, 10);
    DragTo(slider, 150);
    EXPECT_EQ(slider->GetValue(), 5);
    slider->PaintNow(0);
}

TEST_F(SpinEditTest, EndButtonsTakeTheirTouchAndShortenTheTrack) {
    for (int mode : {CSpinEditWnd::k3DButtons, CSpinEditWnd::kPushButtons}) {
        owner->onCommand.clear();
        CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, mode, 0);
        CQM3DButton* minus = slider->GetMinusButton();
        CQM3DButton* plus = slider->GetPlusButton();
        ASSERT_TRUE(minus && plus);
        EXPECT_EQ(dynamic_cast<CQMPushButton*>(minus) != nullptr, mode == CSpinEditWnd::kPushButtons);
        // Each button is a square of 40 - 2 * 4 = 32, set in by the margin: 10 + 4 = 14 on the
        // left and 10 + 200 - 4 - 32 = 174 on the right.
        EXPECT_EQ(minus->GetScreenRect(), CQMRect(14, 104, 32, 32));
        EXPECT_EQ(plus->GetScreenRect(), CQMRect(174, 104, 32, 32));
        // A button takes 32 pixels and a gap of 2, so the track loses 34 at each end and the thumb
        // starts at 4 + 34 = 38.
        EXPECT_EQ(slider->TrackLength(), 143 - 2 * 34);
        slider->SetValue(0, 0, 0, 0);
        EXPECT_EQ(slider->ThumbStart(), 38);
        minus->SetCommandId(1001);
        plus->SetCommandId(1002);
        Tap(minus);
        Tap(plus);
        // Just the buttons' own commands arrive, so the slider did not react to the taps as well.
        EXPECT_EQ(Commands(), (std::vector<int>{1001, 1002})) << mode;
        // The next mode puts its slider in the same place, so this one has to go first.
        delete slider;
    }
}

// Drawn into its page's picture, whose origin is the slider's place while it draws, the slider's
// track lies where the screen shows it, not at twice its place.
TEST_F(SpinEditTest, InItsPagesPictureTheTrackLiesAtTheSlidersPlace) {
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    slider->PaintNow(0);
    const int left = owner->ToScreenX(0), top = owner->ToScreenY(0);
    CDIBDC page(owner->GetWidth(), owner->GetHeight(), left, top, 0, 0u);
    owner->Paint(&page, 1);
    int same = 0, doubled = 0;
    for (int x = 0; x < 200; ++x) {
        // Row 105 lies five pixels below the slider's top. Adding its place (10, 100) a second
        // time would move that row to (20, 205), which the second count looks for.
        same += *page.GetPixelAddress(10 + x, 105) == ScreenAt(left + 10 + x, top + 105);
        doubled += *page.GetPixelAddress(20 + x, 205) == ScreenAt(left + 10 + x, top + 105);
    }
    EXPECT_GT(same, 180);
    EXPECT_LT(doubled, 20);
}

TEST_F(SpinEditTest, ATabSplitsTheTextIntoALeftAndARightPart) {
    CSpinEditWnd* slider = MakeSlider({0, 0, 300, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    slider->SetText(CQMString("AB\tCD"), 0, 0);
    slider->PaintNow(0);
    // Half white and half colour 4 is the text colour; an exact match finds pixels that a letter
    // covers fully and passes over blended edges.
    const std::uint16_t text = ToRGB565(BlendColorPercent(RGB(255, 255, 255), CTheme::CurrentColour(4), 50));
    auto anyTextIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            if (ScreenAt(10 + x, 120) == text) return true;
        return false;
    };
    EXPECT_TRUE(anyTextIn(4, 24)) << "left part at the left edge";
    EXPECT_TRUE(anyTextIn(276, 296)) << "right part at the right edge";
    EXPECT_FALSE(anyTextIn(30, 270));
}

TEST_F(SpinEditTest, EndIconsAreGreyedWhileDisabled) {
    // The handler is in place before the login, so the icon requests find an answer.
    controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& request) {
        return std::vector<qmtest::WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng,
                                                                   icontest::RedPng(19, 19))};
    });
    LogInToController();
    CSpinEditWnd* slider = MakeSlider({0, 0, 200, 40}, 0, 100, CSpinEditWnd::kPlain, 0);
    slider->SetIcons(CQMString("LOW"), CQMString("HIGH"));
    slider->PaintNow(0);
    // Icons of 19 pixels, centred 20 pixels in from either end.
    EXPECT_EQ(ScreenAt(10 + 20, 120), ToRGB565(hosttest::kRed));
    EXPECT_EQ(ScreenAt(10 + 180, 120), ToRGB565(hosttest::kRed));
    slider->Enable(0, 1);
    slider->PaintNow(0);
    // Read before the icons are removed: the same two pixels are sampled again without them, and
    // the bare track is what the faint red is measured against. The shift by 11 leaves the red
    // part of an RGB565 pixel.
    const std::uint16_t greyed[] = {ScreenAt(10 + 20, 120), ScreenAt(10 + 180, 120)};
    slider->SetIcons(CQMString(""), CQMString(""));
    slider->PaintNow(0);
    const std::uint16_t under[] = {ScreenAt(10 + 20, 120), ScreenAt(10 + 180, 120)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(greyed[i], ToRGB565(hosttest::kRed)) << i;
        EXPECT_GT(greyed[i] >> 11, under[i] >> 11) << "a faint icon over the track " << i;
    }
}

}  // namespace
