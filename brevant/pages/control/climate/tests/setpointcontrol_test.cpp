// The set-point control: its layout by mode and display code, arrows that step within the
// limits and repeat while held, a value kept while the user holds an arrow, the blink of an
// active box and the glide and fade of its panes.
#include "brevant/pages/control/climate/setpointcontrol.h"

#include <vector>

#include "brevant/pages/control/climate/hvacdata.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/climate/setpointpane.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"

namespace {

// Exercises the set-point control with a subclass that records commits instead of carrying them
// out. SetUp makes a page window, and each test adds a control built on the fixture's cool and
// heat set points. The tests then drive its boxes by commands, by pen and timer calls on an arrow,
// or by running the fades. Time moves as the tests advance it, so levels and repeat times can be
// checked at chosen moments.
struct Commit {
    int typeId, value;
    bool operator==(const Commit&) const = default;
};

// Replaces the two calls the control makes for committing a value and for the step, so a test sees
// commits in order and can change the step between calls.
class TestControl : public CSetPointControl {
public:
    using CSetPointControl::CSetPointControl;
    void CommitValue(int typeId, int value) override { commits.push_back({typeId, value}); }
    int GetStep() override { return step; }

    std::vector<Commit> commits;
    int step = 100;
};

class SetPointControlTest : public climatetest::ClimateTest {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        MakePageWnd({{0, "Home"}});
    }
    TestControl* Make(int layoutMode, CQMRect rect = {0, 0, 600, 300}) {
        auto* control = new TestControl(wnd, rect, CQMString("Inside"), &cool, &heat, layoutMode, 0, 0);
        wnd->AddChild(control);
        return control;
    }
    // Pen down in the middle of the arrow.
    static void Press(CQM3DButton* arrow) {
        // The rectangle is read at each press, so the point follows whatever place the layout gave
        // the arrow: left 100 and width 40 give x 120.
        const CQMRect r = arrow->GetScreenRect();
        arrow->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 0);
    }
    static void Release(CQM3DButton* arrow) {
        const CQMRect r = arrow->GetScreenRect();
        arrow->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    }

    // Type 1 lands in box A and type 2 in box B. The cool limits 6000 and 8500 are the ones the
    // arrow test runs into.
    CHVACSetPoint cool{CQMString("Cool"), 1, 2064, 4, 5, 0, 6000, 8500, 1};
    CHVACSetPoint heat{CQMString("Heat"), 2, 2066, 6, 7, 0, 4000, 8000, 0};
};

TEST_F(SetPointControlTest, LayoutModesAndTheDisplayCodeGiveTheSizes) {
    // Mode 3 depends on the theme, so its width is worked out here. A metric of 20 would give 235
    // for both codes, as min(250, 235) and min(300, 235) agree.
    const int m40 = CTheme::CurrentMetric(40);
    const struct {
        int mode, code;
        int valueWidth, boxHeight, titleWidth, titleHeight;
    } cases[] = {
        {0, 0, 250, 125, 250, 200},
        {0, 2, 300, 125, 300, 200},
        {2, 1, 250, 120, 250, 180},
        {2, 3, 300, 120, 300, 180},
        {3, 0, std::min(250, 255 - m40), 100, 300, 200},
        {3, 2, std::min(300, 255 - m40), 100, 300, 200},
    };
    for (const auto& c : cases) {
        // The code is set before the control is made, so that its first layout already uses it.
        SetTemperatureDisplayCode(c.code);
        TestControl* control = Make(c.mode);
        EXPECT_EQ(control->GetBoxA()->GetWidth(), c.valueWidth) << c.mode << " " << c.code;
        EXPECT_EQ(control->GetBoxA()->GetHeight(), c.boxHeight) << c.mode;
        EXPECT_EQ(control->GetBoxB()->GetScreenRect(), control->GetBoxA()->GetScreenRect());
        EXPECT_EQ(control->GetTitle()->GetWidth(), c.titleWidth) << c.mode << " " << c.code;
        EXPECT_EQ(control->GetTitle()->GetHeight(), c.titleHeight) << c.mode;
        // Taken out of the window before the delete, so the window keeps no pointer to a dead
        // child.
        wnd->RemoveChild(control);
        delete control;
    }
}

TEST_F(SetPointControlTest, BoxesAreFoundByTypeAndStartHidden) {
    TestControl* control = Make(0);
    EXPECT_EQ(control->FindBox(1), control->GetBoxA());
    EXPECT_EQ(control->FindBox(2), control->GetBoxB());
    EXPECT_EQ(control->FindBox(8), nullptr);
    EXPECT_EQ(control->GetBoxA()->GetLevel(), 0);
    EXPECT_EQ(control->GetTitle()->GetLevel(), 100);
}

TEST_F(SetPointControlTest, ArrowsStepWithinTheLimitsTestedBeforeTheStep) {
    TestControl* control = Make(0);
    CSetPointBox* box = control->GetBoxA();
    // 8450 is below 8500, so the first step is allowed and ends past the limit at 8550; the second
    // finds 8550 and is refused. Downwards, 6050 goes to 5950 and stays.
    box->SetValue(8450, 0);
    box->SendCommand(CSetPointBox::kCmdUp);
    EXPECT_EQ(box->GetValue(), 8550);
    box->SendCommand(CSetPointBox::kCmdUp);
    EXPECT_EQ(box->GetValue(), 8550);
    box->SetValue(6050, 0);
    box->SendCommand(CSetPointBox::kCmdDown);
    box->SendCommand(CSetPointBox::kCmdDown);
    EXPECT_EQ(box->GetValue(), 5950);
    EXPECT_TRUE(control->commits.empty());
}

TEST_F(SetPointControlTest, AHeldArrowRepeatsFasterAndKeepsTheUsersValue) {
    TestControl* control = Make(0);
    // With a step of 1 the value counts the repeats, and three seconds of them stay far from the
    // limit of 8500.
    control->step = 1;
    CSetPointBox* box = control->GetBoxA();
    box->SetValue(7000, 0);
    CQM3DButton* up = box->GetUpButton();
    Press(up);
    EXPECT_EQ(box->GetValue(), 7001);  // the touch steps at once
    std::vector<int> at;  // the times of the repeats, 10 ms timer ticks
    for (int t = 10; t <= 3000; t += 10) {
        clock.Advance(10);
        const int before = box->GetValue();
        up->OnTimer();
        if (box->GetValue() != before) at.push_back(t);
        // Set after the comparison, so it can't pass for a repeat. If the box took it, the final
        // sum from 7001 would fail.
        if (t == 1000) box->SetValue(6000, 0);  // the model's value while held
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 400);  // no repeat before the speed-up starts
    EXPECT_LT(at[2] - at[1], at[1] - at[0]);  // speeding up
    EXPECT_EQ(at.back() - at[at.size() - 2], 50);  // at the fastest
    EXPECT_EQ(box->GetValue(), 7001 + static_cast<int>(at.size()));
    Release(up);
    // The whole hold gives one commit, on release, with the last value.
    EXPECT_EQ(control->commits, (std::vector<Commit>{{1, box->GetValue()}}));
    box->SetValue(6000, 0);  // let go: the model's values show again
    EXPECT_EQ(box->GetValue(), 6000);
}

TEST_F(SetPointControlTest, AnActiveBoxBlinksBetweenFullAndHalf) {
    TestControl* control = Make(0);
    CSetPointBox* box = control->GetBoxA();
    // The fade in has to end first, so that only the blink changes afterwards.
    box->FadeTo(100);
    Run(box, 1100);
    ASSERT_EQ(box->GetLevel(), 100);
    box->SetValue(7000, 1);
    // The blink level each 50 ms: held 500 ms, down over 250, held 500, up over 250.
    std::vector<int> levels;
    for (int t = 0; t < 1600; t += 10) {
        clock.Advance(10);
        box->OnIdle(0);
        if ((t + 10) % 50 == 0) levels.push_back(box->GetBlinkLevel());
    }
    // Sample 0 was taken at 50 ms, so 500 ms is index 9.
    auto at = [&](int ms) { return levels[static_cast<std::size_t>(ms / 50 - 1)]; };
    EXPECT_EQ(at(500), 100);
    // 150 of the 250 ms have passed, so the level is 100 - 50 * 150 / 250 = 70.
    EXPECT_NEAR(at(650), 70, 5);  // within the change
    EXPECT_EQ(at(800), 50);
    EXPECT_EQ(at(1250), 50);
    EXPECT_EQ(at(1600), 100);
    box->SetValue(7000, 0);  // no longer active: it ends at full and stays
    // A blink still running would be at 3600 ms, 600 into its third cycle of 1500, and so near 80
    // instead of 100.
    Run(box, 2000);
    EXPECT_EQ(box->GetBlinkLevel(), 100);
}

TEST_F(SetPointControlTest, PanesGlideAndFadeOverASecond) {
    TestControl* control = Make(0);
    CSetPointBox* box = control->GetBoxA();
    box->MoveTo(10, 20);
    box->FadeTo(100);
    Run(box, 500);
    EXPECT_GT(box->GetLevel(), 0);
    EXPECT_LT(box->GetLevel(), 100);
    // With the 500 ms before, this makes 1100, just past the second that the glide and fade take.
    Run(box, 600);
    EXPECT_EQ(box->GetLevel(), 100);
    EXPECT_EQ(box->GetLeft(), 10);
    EXPECT_EQ(box->GetTop(), 20);
    EXPECT_FALSE(box->IsMoving() || box->IsFading());
    EXPECT_TRUE(box->IsEnabled());
    box->FadeTo(0);
    Run(box, 1100);
    EXPECT_EQ(box->GetLevel(), 0);
    // Enabling follows the level: a box faded out takes no input, though it remains a child.
    EXPECT_FALSE(box->IsEnabled());
}

TEST_F(SetPointControlTest, AShownBoxDrawsItsValueInItsColourAtTheBlinkLevel) {
    UseSolidFont();
    SetTemperatureDisplayCode(0);
    TestControl* control = Make(0);
    const COLORREF face = control->GetFaceColor();
    const COLORREF coolColour = CTheme::CurrentColour(4), heatColour = CTheme::CurrentColour(6);
    // Pixels are compared as RGB565, where two different colours may become equal; the counts
    // could not tell the boxes apart then.
    ASSERT_NE(ToRGB565(coolColour), ToRGB565(heatColour));
    auto count = [&](COLORREF colour) {
        std::unique_ptr<CDIBDC> image = control->RenderToImage(0);
        int n = 0;
        for (int y = 0; y < image->m_height; ++y)
            for (int x = 0; x < image->m_width; ++x) n += *image->GetPixelAddress(x, y) == ToRGB565(colour);
        return n;
    };
    control->GetBoxA()->SetValue(7000, 0);
    control->GetBoxA()->FadeTo(100);
    Run(control, 1100);
    EXPECT_GT(count(coolColour), 0);
    EXPECT_EQ(count(heatColour), 0);  // box B is hidden
    control->GetBoxA()->SetValue(7000, 1);
    // 800 ms lies in the low hold from 750 to 1250, so the level is exactly 50.
    Run(control, 800);  // half brightness
    ASSERT_EQ(control->GetBoxA()->GetBlinkLevel(), 50);
    // At half level the text is a mix with the face colour, so no pixel of the full colour
    // remains.
    EXPECT_EQ(count(coolColour), 0);
    EXPECT_GT(count(ColourAtLevel(coolColour, face, 50)), 0);
}

}  // namespace
