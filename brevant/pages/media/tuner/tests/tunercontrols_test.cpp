/*
 * Checks the tuner's button block: which arrows, keys and captions a zone's capability word
 * brings, where they lie, their style, and the zone commands their taps end in. Make builds the
 * zone, the display and the controls in that order, since a tap travels through the page to the
 * display, which does the tuning and seeking. Geometry is checked against numbers worked out from
 * the two theme metrics that SetUp fixes.
 */
#include "brevant/pages/media/tuner/tunercontrols.h"

#include "brevant/pages/media/tuner/tests/tunerfixture.h"
#include "brevant/pages/media/tuner/tunerdisplay.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using tunertest::Ints;
using tunertest::Tuner;

constexpr int FM = tuner::kBandFM;
constexpr int kZone = zonetest::kZone;
constexpr int kGap = 4;
constexpr int kFont = 20;
const CQMRect kPlace{0, 160, 800, 300};

class TunerControlsTest : public tunertest::TunerTest {
protected:
    void SetUp() override {
        tunertest::TunerTest::SetUp();
        theme.SetMetric(39, kGap);
        theme.SetMetric(2, kFont);
    }
    void TearDown() override {
        Drop();
        tunertest::TunerTest::TearDown();
    }
    // The controls and the display they command, over a zone with that source word.
    CTunerControls* Make(int word, int frequency = 971) {
        MakeTunerZone(Tuner(word, FM, frequency));
        display = new CTunerDisplay(page, {0, 0, 800, 150}, zone.get());
        page->AddChild(display);
        page->display = display;
        controls = new CTunerControls(page, kPlace, zone.get());
        page->AddChild(controls);
        // Runs out the display's opening ramp, so that taps start from the settled frequency.
        Run(300);
        return controls;
    }
    void Drop() {
        // Also runs from TearDown after a test has dropped everything itself, so it has to work
        // with nothing left to remove.
        Unplace(controls);
        Unplace(display);
        DropZone();
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> texts;
        // Keys and arrows are children too; the cast leaves only the labels, in sibling order,
        // which the expected lists follow.
        for (CQMWindow* child = controls->GetFirstChild(); child; child = child->GetNextSibling())
            if (dynamic_cast<CTextLabel*>(child)) texts.push_back(Str(child->GetText()));
        return texts;
    }

    CTunerControls* controls = nullptr;
    CTunerDisplay* display = nullptr;
};

TEST_F(TunerControlsTest, KeysArrowsAndCaptionsFollowTheCapabilities) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* what;
        int word;
        bool keypad, enter, tune, hd;
        Strings captions;
    };
    const Case cases[] = {
        {"plain", 3100, true, false, true, false, {"SEEK", "TUNE"}},
        {"HD", 3100 | tuner::kHD, true, true, true, false, {"SEEK", "TUNE"}},
        {"HD arrows", 3100 | tuner::kHD | tuner::kHDArrows, true, true, true, true, {"SEEK", "TUNE", "HD Ch."}},
        {"seek only", 3100 | tuner::kSeekOnly | tuner::kHDArrows, false, false, false, false, {"TUNE"}},
    };
    // The last case sets both kSeekOnly and kHDArrows: seek only wins, so the HD pair stays away
    // along with the keypad.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.word);
        EXPECT_EQ(controls->GetKey(0) != nullptr, c.keypad);
        EXPECT_EQ(controls->GetKey(11) != nullptr, c.enter);
        EXPECT_EQ(controls->GetKey(9), nullptr);  // no Cancel key
        EXPECT_NE(controls->GetArrow(1003), nullptr);
        EXPECT_NE(controls->GetArrow(1004), nullptr);
        EXPECT_EQ(controls->GetArrow(1005) != nullptr, c.tune);
        EXPECT_EQ(controls->GetArrow(1006) != nullptr, c.tune);
        EXPECT_EQ(controls->GetArrow(1309) != nullptr, c.hd);
        EXPECT_EQ(controls->GetArrow(1310) != nullptr, c.hd);
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(controls->GetArrow(1003)->GetFaceStyle() & 0x4, 0u);
        Drop();
    }
}

TEST_F(TunerControlsTest, TheBlockAndTheKeypadShareTheWidth) {
    Make(3100);
    // Left half: the block centred down to 200 x 250, inset by the gap, two columns.
    const int arrow = (250 - kFont) / 2;
    const int step = (200 - 2 * kGap + kGap) / 2;
    // In numbers: the block starts at x 100 and y 160 + (300 - 250) / 2 = 185; arrow is 115 and
    // step 98, so this arrow is 94 wide at x 104.
    EXPECT_EQ(controls->GetArrow(1005)->GetScreenRect(), (CQMRect{100 + kGap, kPlace.y + 25, step - kGap, arrow}));
    EXPECT_EQ(controls->GetArrow(1004)->GetScreenRect(),
              (CQMRect{100 + kGap + step, kPlace.y + 25 + 250 - arrow, step - kGap, arrow}));
    // The keypad: the right half centred down to a third of the width.
    const CQMRect one = controls->GetKey(0)->GetScreenRect();
    // 800 / 3 gives 266, centred on 600, the middle of the right half: x is 467.
    EXPECT_EQ(one.x, 400 + 200 - 266 / 2);
    EXPECT_EQ(one.y, kPlace.y);
    Drop();

    Make(3100 | tuner::kHDArrows);  // three columns in a third of the width
    // The block is 266 wide around x 200, so it starts at 67; with the gap and two columns of 87
    // the HD arrow lies at 245.
    EXPECT_EQ(controls->GetArrow(1309)->GetScreenRect().x, 200 - 266 / 2 + kGap + 2 * ((266 - kGap) / 3));
}

TEST_F(TunerControlsTest, StyleMetricBitThreeGivesEveryKeyAndArrowStyleFour) {
    theme.SetMetric(27, 0x8);
    // HD and HD arrows together bring Enter and the third arrow pair, so the loops find each
    // button they ask for.
    Make(3100 | tuner::kHD | tuner::kHDArrows);
    for (int i : {0, 5, 10, 11}) EXPECT_NE(controls->GetKey(i)->GetFaceStyle() & 0x4, 0u) << i;
    for (int command : {1003, 1004, 1005, 1006, 1309, 1310})
        EXPECT_NE(controls->GetArrow(command)->GetFaceStyle() & 0x4, 0u) << command;
}

TEST_F(TunerControlsTest, TapsBecomeZoneCommandsThroughThePage) {
    Make(3100);
    std::size_t mark = Mark();
    Tap(controls->GetArrow(1003));
    for (int key : {8, 7, 10}) Tap(controls->GetKey(key));  // 9, 8, 0 on the keypad
    // The third digit completes 980 and tunes without an Enter key, which this zone does not have.
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kZone, 5009, 0, 0}, {kZone, 5013, 980, 0}}));

    // A tune arrow held: steps while down, one tune at the release.
    PushTuner(FM, 980);
    mark = Mark();
    CQM3DButton* up = controls->GetArrow(1005);
    const int x = up->ToScreenX(0) + 5, y = up->ToScreenY(0) + 5;
    up->OnPenDown(x, y, 0);
    Run(300);
    // 300 ms is enough for the first step, 980 to 982, and too short for the second.
    EXPECT_EQ(display->GetDisplayedFrequency(), 982);
    up->OnPenUp(x, y, 0);
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kZone, 5013, 982, 2}}));

    Drop();
    Make(3100 | tuner::kSeekOnly);
    mark = Mark();
    Tap(controls->GetArrow(1004));
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kZone, 5005, 0, 0}}));
}

}  // namespace
