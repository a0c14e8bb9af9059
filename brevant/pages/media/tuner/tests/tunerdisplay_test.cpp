#include "brevant/pages/media/tuner/tunerdisplay.h"

#include "brevant/pages/media/tuner/tests/tunerfixture.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using tunertest::Ints;
using tunertest::Tuner;
using tunertest::TunerState;

constexpr int AM = tuner::kBandAM;
constexpr int FM = tuner::kBandFM;
constexpr int kZone = zonetest::kZone;
const CQMRect kPlace{100, 40, 600, 120};

class TunerDisplayTest : public tunertest::TunerTest {
protected:
    void TearDown() override {
        Drop();
        tunertest::TunerTest::TearDown();
    }
    // The display over a zone in that state, its opening ramp run out.
    CTunerDisplay* Make(const TunerState& state) {
        MakeTunerZone(state);
        display = new CTunerDisplay(page, kPlace, zone.get());
        page->AddChild(display);
        page->display = display;
        Run(300);
        return display;
    }
    void Drop() {
        Unplace(display);
        DropZone();
    }
    std::string Shown() { return Str(display->GetFrequencyLabel()->GetText()); }
    void Keys(std::initializer_list<int> digits) {
        for (int d : digits) Command(11000 + d);
    }
    // Ms until the shown frequency next changes, at most limit.
    int UntilChange(int limit) {
        const int before = display->GetDisplayedFrequency();
        for (int t = 10; t <= limit; t += 10) {
            Run(10);
            if (display->GetDisplayedFrequency() != before) return t;
        }
        return -1;
    }

    CTunerDisplay* display = nullptr;
};

TEST_F(TunerDisplayTest, KeypadEntriesTuneByTheBandRules) {
    struct Case {
        const char* what;
        int word, band;
        std::initializer_list<int> keys;
        std::vector<Ints> sent;
    };
    const Case cases[] = {
        {"AM 530", 3100, AM, {5, 3, 0}, {{kZone, 5013, 5300, 0}}},
        {"AM first 2 ignored", 3100, AM, {2}, {}},
        {"3109 AM 5230 refused", 3109, AM, {5, 2, 3}, {}},
        {"3109 AM 531", 3109, AM, {5, 3, 1}, {{kZone, 5013, 5310, 0}}},
        {"HD 97.1 Enter", 3100 | tuner::kHD, FM, {9, 7, 1, 11}, {{kZone, 5013, 97100, 0}}},
        {"HD sub-channel 4 refused", 3100 | tuner::kHD, FM, {9, 7, 1, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(Tuner(c.word, c.band, c.band == AM ? 10000 : 1011));
        const std::size_t mark = Mark();
        Keys(c.keys);
        EXPECT_EQ(ZoneCommands(mark), c.sent);
        Drop();
    }
}

TEST_F(TunerDisplayTest, TheEntryShowsWhileItRunsAndCancelDoesNothingElse) {
    Make(Tuner(3100, AM, 10000));
    EXPECT_EQ(Shown(), "1000  kHz AM");
    const std::size_t mark = Mark();
    Keys({5, 3});
    EXPECT_EQ(Shown(), "53_ kHz AM");
    Command(11010);
    EXPECT_EQ(Shown(), "53_ kHz AM");
    EXPECT_TRUE(ZoneCommands(mark).empty());
    Keys({0});
    // The entry is done; the controller's answer brings the new frequency, shown without a ramp.
    EXPECT_EQ(Shown(), "1000  kHz AM");
    PushTuner(AM, 5300);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Shown(), "530  kHz AM");
}

TEST_F(TunerDisplayTest, HoldTuningStepsWrapsAndSendsOnlyAtTheRelease) {
    Make(Tuner(3100, FM, 1075));
    const std::size_t mark = Mark();
    Command(CTunerDisplay::kTuneUpPress);
    EXPECT_NEAR(UntilChange(400), 200, 20);
    EXPECT_EQ(display->GetDisplayedFrequency(), 1077);
    EXPECT_NEAR(UntilChange(500), 300, 20);
    EXPECT_EQ(display->GetDisplayedFrequency(), 1079);
    EXPECT_NEAR(UntilChange(300), 100, 20);
    EXPECT_EQ(display->GetDisplayedFrequency(), 877);  // over the top: the bottom of the band
    EXPECT_EQ(Shown(), "87.7  MHz FM");
    EXPECT_NEAR(UntilChange(300), 100, 20);
    EXPECT_EQ(display->GetDisplayedFrequency(), 879);
    EXPECT_TRUE(ZoneCommands(mark).empty());
    Command(CTunerDisplay::kTuneRelease);
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kZone, 5013, 879, 2}}));
    Run(500);
    EXPECT_EQ(display->GetDisplayedFrequency(), 879);  // the timer is gone

    // Down from the bottom wraps to the top.
    PushTuner(FM, 877);
    Run(300);
    Command(CTunerDisplay::kTuneDownPress);
    UntilChange(400);
    EXPECT_EQ(display->GetDisplayedFrequency(), 1079);
    Command(CTunerDisplay::kTuneRelease);
}

TEST_F(TunerDisplayTest, TunerStatesRampOnlyWhenShownAndQuiet) {
    Make(Tuner(3100, FM, 971));
    PushTuner(FM, 1011);  // no tune press for long: a ramp over 250 ms
    EXPECT_TRUE(display->IsRamping());
    EXPECT_EQ(display->GetDisplayedFrequency(), 971);
    Run(120);
    EXPECT_GT(display->GetDisplayedFrequency(), 971);
    EXPECT_LT(display->GetDisplayedFrequency(), 1011);
    Run(200);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Shown(), "101.1  MHz FM");

    host->currentPage = nullptr;  // another page is shown: at once
    PushTuner(FM, 999);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Shown(), "99.9  MHz FM");
    host->currentPage = page;

    // Out of the band: clamped before it is shown.
    host->currentPage = nullptr;
    PushTuner(FM, 5000);
    EXPECT_EQ(Shown(), "107.9  MHz FM");
    PushTuner(FM, -3);
    EXPECT_EQ(Shown(), "87.7  MHz FM");
    host->currentPage = page;

    // While the hold flag is set (up to the second tick) a state is shown at once.
    Command(CTunerDisplay::kTuneUpPress);
    UntilChange(400);
    PushTuner(FM, 901);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(display->GetDisplayedFrequency(), 901);
    Command(CTunerDisplay::kTuneRelease);
    // Within 500 ms of the press: still no ramp.
    PushTuner(FM, 951);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(display->GetDisplayedFrequency(), 951);

    // A tune press ends a running ramp: the steps start from where it was. (A release before the
    // second tick left the hold flag set; any other command clears it.)
    Command(4444);
    Run(600);
    PushTuner(FM, 1001);
    ASSERT_TRUE(display->IsRamping());
    Command(CTunerDisplay::kTuneUpPress);
    EXPECT_FALSE(display->IsRamping());
    const int from = display->GetDisplayedFrequency();
    UntilChange(400);
    EXPECT_EQ(display->GetDisplayedFrequency(), from + 2);
    Command(CTunerDisplay::kTuneRelease);

    // Frequency 0 is shown as "-" at the next redraw only.
    Run(600);
    PushTuner(FM, 0);
    EXPECT_EQ(display->GetDisplayedFrequency(), 0);
    EXPECT_NE(Shown(), "-");
    display->Refresh(0);
    EXPECT_EQ(Shown(), "-");
}

TEST_F(TunerDisplayTest, InfoLinesShowTextsOneAndTwoAndEmptyAfterACommand) {
    Make(Tuner(3106, FM, 971, {"Jazz FM", "Live at noon", "station"}));
    ASSERT_NE(display->GetInfoLine(1), nullptr);
    const int strip = kPlace.height * 58 / 200;
    EXPECT_EQ(display->GetInfoLine(2)->GetScreenRect(),
              (CQMRect{kPlace.x + 30, kPlace.Bottom() - strip + 1, kPlace.width - 40, strip}));
    EXPECT_EQ(display->GetInfoLine(1)->GetScreenRect(),
              (CQMRect{kPlace.x + 30, kPlace.Bottom() - 2 * strip + 1, kPlace.width - 60, strip}));
    EXPECT_EQ(display->GetInfoLine(2)->GetFontSize(), strip);
    EXPECT_EQ(Str(display->GetInfoLine(1)->GetText()), "Jazz FM");
    EXPECT_EQ(Str(display->GetInfoLine(2)->GetText()), "Live at noon");
    Command(1003);
    EXPECT_EQ(Str(display->GetInfoLine(1)->GetText()), "");
    EXPECT_EQ(Str(display->GetInfoLine(2)->GetText()), "");
    Drop();

    // With the capability the station text follows an HD frequency; line 2 is at 85 %.
    Make(Tuner(3100 | tuner::kHD | tuner::kInfoLines, FM, 97120, {"One", "Two", "Jazz"}));
    EXPECT_EQ(display->GetInfoLine(2)->GetFontSize(), strip * 85 / 100);
    EXPECT_EQ(Shown(), "97.1-2 Jazz");
    Command(4444);  // not a command of the display: the lines stay
    EXPECT_EQ(Str(display->GetInfoLine(1)->GetText()), "One");
    Drop();

    Make(Tuner(3100, FM, 971, {"One", "Two", "Jazz"}));
    EXPECT_EQ(display->GetInfoLine(1), nullptr);
    EXPECT_EQ(display->GetFrequencyLabel()->GetScreenRect(), (CQMRect{kPlace.x, kPlace.y + 30, kPlace.width, 60}));
}

TEST_F(TunerDisplayTest, SeekBandAndSubChannelCommands) {
    Make(Tuner(3100 | tuner::kHD, FM, 97140));
    std::size_t mark = Mark();
    Command(1003);
    EXPECT_EQ(Shown(), "Seek Up");
    Command(1004);
    EXPECT_EQ(Shown(), "Seek Down");
    Command(1000);
    Command(1001);
    Command(1002);
    Command(1309);
    EXPECT_EQ(display->GetDisplayedFrequency(), 97110);  // 4 wraps to 1
    EXPECT_EQ(Shown(), "97.1-1  MHz FM");
    Command(1310);
    EXPECT_EQ(display->GetDisplayedFrequency(), 97110);  // stops at 1, still sent
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kZone, 5009, 0, 0},
                                                     {kZone, 5005, 0, 0},
                                                     {kZone, 5014, 3101, 0},
                                                     {kZone, 5014, 3102, 0},
                                                     {kZone, 5014, 3103, 0},
                                                     {kZone, 5009, 1, 1},
                                                     {kZone, 5005, 1, 1}}));
    // On AM the HD arrows do nothing at all.
    PushTuner(AM, 10000);
    Run(300);
    mark = Mark();
    Command(1309);
    EXPECT_TRUE(ZoneCommands(mark).empty());
    EXPECT_EQ(display->GetDisplayedFrequency(), 10000);
}

TEST_F(TunerDisplayTest, TheFrequencyIsPaintedCentredInTheThemeColour) {
    theme.SetColour(37, hosttest::kRed);
    Make(Tuner(3100, FM, 971));
    PaintAll();
    const CQMRect label = display->GetFrequencyLabel()->GetScreenRect();
    int left = label.Right(), right = label.x;
    for (int y = label.y; y <= label.Bottom(); ++y)
        for (int x = label.x; x <= label.Right(); ++x)
            if (ScreenAt(x, y) == ToRGB565(hosttest::kRed)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // "97.1  MHz FM": 12 glyphs of 10 pixels.
    ASSERT_LT(left, right);
    EXPECT_NEAR(right - left + 1, 120, 12);
    EXPECT_NEAR((left + right) / 2, label.x + label.width / 2, 6);
    EXPECT_EQ(CountColour({kPlace.x, kPlace.y, kPlace.width, label.y - kPlace.y}, hosttest::kRed), 0);
}

}  // namespace
