// The climate page on the simulated remote: the layout by kind and mode, the button bar, set
// points moved on the release from a fresh state, the quiet time, the mode, fan and humidity
// pages and the keys through the thermostats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7hvachumiditypage.h"
#include "drivers/pk7drv/pk7hvacmodepage.h"
#include "drivers/pk7drv/pk7hvacpage.h"
#include "drivers/pk7drv/pk7hvactempctrlwnd.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "tests/support/recordingthermostats.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/climate/hvacsystem_singlesp.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;

// Drives the climate page through a simulated remote, with recording thermostats behind it. A test
// adds thermostats, shows the page over their ids, then acts from two sides: Register calls play
// the thermostat reporting a state, while taps and keys play the user. Results are read from the
// page's windows, from the drawing stream, and from the requests the thermostats or the call log
// recorded. A request does not change the reported state, so a test that wants the thermostat to
// respond registers the new value itself. Time moves by the fixture's turns, which the delayed
// display updates depend on.
constexpr int kClimate = 2;

CTemp F(int degrees) { return CTemp(CTemp::kFahrenheit, degrees, 0); }

using CoolHeat = qmtest::RecordingCoolHeat;
using Single = qmtest::RecordingSingleSP;

// Notes each humidity request in call order and returns 1 without registering the new set point,
// so tests can compare the exact values the page asked for.
class Humid : public CHVACSystem_HumidStat {
public:
    Humid() : CHVACSystem_HumidStat(nullptr, 1) {}
    int HumidSetpoint(int p) override {
        asks.push_back("humid " + std::to_string(p));
        return 1;
    }
    int DehumidSetpoint(int p) override {
        asks.push_back("dehumid " + std::to_string(p));
        return 1;
    }
    std::vector<std::string> asks;
};

class PK7HVACPage : public pk7test::PageFixture {
protected:
    // Adds a thermostat to the system and gives it a name, flags, a mode and a room temperature of
    // 72. Its id joins ids, whose order becomes the order of the thermostats on the page. A test
    // that wants a page for its newest thermostat alone must clear ids first.
    template <typename T>
    T* Add(const char* name, int mode, int flags = 0) {
        auto* t = new T;
        system->AddComponent(t, 0);
        t->SetName(CQMString(name));
        t->SetHVACFlags(flags);
        t->RegisterHVACState(mode);
        t->RegisterRoomTemp(F(72));
        ids.push_back(t->ID());
        return t;
    }
    // Hands ids to the device as the third list and shows the page afresh. Call it after the
    // thermostats are added, and use the returned pointer from then on in place of an earlier one.
    CPK7HVACPage* Climate() {
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, {{}, {}, ids, {}, {}}));
        return Show<CPK7HVACPage>(kClimate);
    }
    std::vector<int> ids;
};

TEST_F(PK7HVACPage, TheLayoutFollowsTheKindAndTheMode) {
    struct Case {
        bool single;
        int mode;
        bool heat, cool, one;
        bool centred;
        bool fullRoom;
    };
    // Modes 1 and 2 show the heat control alone, 3 the cool control, 4 both, and 0 and 5 neither.
    // Modes 0 and 5 share the full-width room text, but only 5 replaces the temperature and hides
    // the buttons.
    for (const Case& c : {Case{false, 0, false, false, false, false, true}, Case{false, 1, true, false, false, true, false},
                          Case{false, 2, true, false, false, true, false}, Case{false, 3, false, true, false, true, false},
                          Case{false, 4, true, true, false, false, false}, Case{false, 5, false, false, false, false, true},
                          Case{true, 7, false, false, true, true, false}, Case{true, 10, false, false, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.single) + " mode " + std::to_string(c.mode));
        ids.clear();
        if (c.single) Add<Single>("Den", c.mode);
        else Add<CoolHeat>("Den", c.mode);
        CPK7HVACPage* page = Climate();
        ASSERT_NE(page, nullptr);
        // The null check is needed because a page builds just the controls of its thermostat's
        // kind: one with a single set point has no heat control at all.
        auto shown = [](CHVACTempCtrlWnd* w) { return w && w->IsVisible(); };
        EXPECT_EQ(shown(page->HeatControl()), c.heat);
        EXPECT_EQ(shown(page->CoolControl()), c.cool);
        EXPECT_EQ(shown(page->SingleControl()), c.one);
        // The client area (0, 22, 240, 276) less the button bar: the right half is (120, 22, 120, 226).
        CQMRect centred(120, 22, 120, 226);
        // Of the 226 rows 113 are spare, which puts the control at y 79 (57 rows above, 56 below),
        // the figure the mode change test spells out.
        centred.CenterDownTo(120, 113);
        CHVACTempCtrlWnd* one = c.one ? page->SingleControl() : c.cool && !c.heat ? page->CoolControl() : page->HeatControl();
        if (c.centred) {
            EXPECT_EQ(one->Rect(), centred);
        }
        if (c.heat && c.cool) {
            // Two controls of 113 fill the right half exactly: cool from 22 to 135, heat from 135
            // to 248.
            EXPECT_EQ(page->HeatControl()->Rect(), CQMRect(120, 135, 120, 113));
            EXPECT_EQ(page->CoolControl()->Rect(), CQMRect(120, 22, 120, 113));
        }
        EXPECT_EQ(page->RoomText()->Rect().width, c.fullRoom ? 240 : 120);
        if (c.mode == 5) {
            EXPECT_EQ(page->RoomText()->Text(), CQMString("OffLine"));
            EXPECT_EQ(page->RoomText()->FontSize(), 32);
        } else {
            EXPECT_EQ(page->RoomText()->Text(), CQMString(u"72°"));
            EXPECT_EQ(page->RoomText()->FontSize(), 80);
        }
        for (CPK7Button* b : page->Buttons()) EXPECT_EQ(b->IsVisible(), c.mode != 5);
        if (c.one) {
            // The call's result tells mode 10 from mode 7, though the control is visible in both.
            // It also sets the button's state, so it comes after the other checks of the case.
            EXPECT_EQ(page->SingleControl()->UpButton()->SetEnabled(true, false), c.mode == 10);
        }
    }
}

TEST_F(PK7HVACPage, TheRoomTemperatureShrinksFromAHundredDegreesAndWithDecimals) {
    struct Case {
        int degrees, format, size;
    };
    // 99 and 100 stand on either side of the size step. Format 2 adds a decimal, which costs ten
    // more: 80 becomes 70 and 60 becomes 50.
    for (const Case& c : {Case{99, 0, 80}, Case{100, 0, 60}, Case{72, 2, 70}, Case{101, 2, 50}}) {
        SCOPED_TRACE(c.degrees);
        // The format is shared by the whole server, so it is set before the page is built and put
        // back to 0 at the end for the tests that follow.
        CHVACServer::SetTemperatureFormat(c.format);
        ids.clear();
        Add<CoolHeat>("Den", 1)->RegisterRoomTemp(F(c.degrees));
        CPK7HVACPage* page = Climate();
        EXPECT_EQ(page->RoomText()->FontSize(), c.size);
    }
    CHVACServer::SetTemperatureFormat(0);
}

TEST_F(PK7HVACPage, TheButtonBarFollowsFanControlAndHumidityWithOneLabelSize) {
    struct Case {
        int kind;
        std::vector<int> commands;
        // The step is (240 + 5) / sections in whole pixels: 245 / 2 = 122 and 245 / 3 = 81, so the
        // third section starts at 162. A section without a button stays empty: in kind 1 the lone
        // 1001 keeps the right-hand place instead of moving to 0.
        std::vector<int> lefts;
    };
    // Two sections of (0, 252, 240, 42) with a gap of 5 (steps of 122), or three (81).
    for (const Case& c : {Case{1, {1001}, {122}}, Case{2, {1000, 1001}, {0, 122}}, Case{3, {1001, 1002}, {81, 162}}}) {
        SCOPED_TRACE(c.kind);
        ids.clear();
        if (c.kind == 1) Add<CoolHeat>("Den", 1);
        else if (c.kind == 2) Add<Single>("Den", 7);
        else Add<Humid>("Den", 1, CHVACSystem::kHumidityControl);
        CPK7HVACPage* page = Climate();
        std::vector<int> commands, lefts;
        for (CPK7Button* b : page->Buttons()) {
            commands.push_back(b->CommandID());
            lefts.push_back(b->Rect().x);
            EXPECT_EQ(b->FontSize(), page->Buttons().front()->FontSize());
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST_F(PK7HVACPage, ASetPointMovesOnTheReleaseFromAFreshStateAndSlidingOffCancels) {
    auto* t = Add<CoolHeat>("Den", 4);
    t->RegisterHeatSetpoint(F(68));
    t->RegisterCoolSetpoint(F(76));
    CPK7HVACPage* page = Climate();
    EXPECT_EQ(page->HeatControl()->Value()->Text(), CQMString(u"68°"));
    const CQMRect up = page->HeatControl()->UpButton()->Rect();
    const int x = up.x + up.width / 2, y = up.y + up.height / 2;
    ASSERT_TRUE(Touch(Sim::kTouchDown, x, y));
    EXPECT_TRUE(t->asks.empty());
    // The controls stand in the right half, from x 120, so x 5 is well off the button and the
    // release there must ask for nothing.
    ASSERT_TRUE(Touch(Sim::kTouchMove, 5, 300));
    ASSERT_TRUE(Touch(Sim::kTouchUp, 5, 300));
    EXPECT_TRUE(t->asks.empty());
    // Three quick releases: each from the state of the moment, which the thermostat has not moved.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(up));
    // Requests are in hundredths of a degree: 68 + 1 gives 6900. The reported set point is still
    // 68 at each tap, so the value repeats; a page counting on from its own last request would
    // send 7000 and 7100.
    EXPECT_EQ(t->asks, (std::vector<std::string>{"heat 6900", "heat 6900", "heat 6900"}));
    ASSERT_TRUE(Tap(page->CoolControl()->DownButton()->Rect()));
    EXPECT_EQ(t->asks.back(), "cool 7500");
}

TEST_F(PK7HVACPage, TheDisplayFollowsTheThermostatOnlyAfterTheQuietTime) {
    auto* t = Add<CoolHeat>("Den", 1);
    t->RegisterHeatSetpoint(F(68));
    CPK7HVACPage* page = Climate();
    ASSERT_TRUE(Tap(page->HeatControl()->UpButton()->Rect()));
    t->RegisterHeatSetpoint(F(69));
    // Each turn runs, then the clock moves: the page looks at 0, 500, ... 1800 ms.
    Turns(3, 500);
    // These looks fall at 1500 and 1800 ms and leave the clock at 2100. The notice is long past
    // its half second by then, so it is the two seconds after the command that hold 68 on the
    // display.
    Turns(2, 300);
    EXPECT_EQ(page->HeatControl()->Value()->Text(), CQMString(u"68°"));
    // Past two seconds after the command, and more than half a second after the notice.
    Turns(1);
    EXPECT_EQ(page->HeatControl()->Value()->Text(), CQMString(u"69°"));
    // Without a command only the half second counts; a new notice starts it again.
    t->RegisterHeatSetpoint(F(70));
    Turns(1, 400);
    t->RegisterRoomTemp(F(71));
    Turns(1, 400);
    EXPECT_EQ(page->HeatControl()->Value()->Text(), CQMString(u"69°"));
    // The looks come 400 and 600 ms after the room temperature notice, and the second one is past
    // the half second.
    Turns(2, 200);
    EXPECT_EQ(page->HeatControl()->Value()->Text(), CQMString(u"70°"));
}

TEST_F(PK7HVACPage, AModeChangeRedrawsTheWholePageOnceAndCentresTheControlLeft) {
    auto* t = Add<CoolHeat>("Den", 4);
    CPK7HVACPage* page = Climate();
    t->RegisterHVACState(3);
    // The first turn looks at 0 ms, too early to follow the notice; the second looks at 600 ms and
    // lays the page out again.
    Turns(2, 600);
    const Lines drawn = Drawn();
    // One "begin" means that hiding the heat control and moving the cool one went out as a single
    // drawing.
    EXPECT_EQ(Count(drawn, "begin"), 1);
    EXPECT_FALSE(page->HeatControl()->IsVisible());
    EXPECT_TRUE(page->CoolControl()->IsVisible());
    EXPECT_EQ(page->CoolControl()->Rect(), CQMRect(120, 79, 120, 113));
}

TEST_F(PK7HVACPage, TheModeAndFanListsFollowTheUnitsAndFlagsAndSetOnTheRelease) {
    auto* t = Add<CoolHeat>("Den", 3, CHVACSystem::kAutoOffered | CHVACSystem::kEmergencyHeat);
    // Without heat the list shrinks to 0 and 3, even though the flags offer auto and emergency
    // heat.
    t->noHeat = true;
    CPK7HVACPage* page = Climate();
    ASSERT_TRUE(Tap(page->Buttons()[0]->Rect()));
    auto* modes = dynamic_cast<CPK7HVACModePage*>(page->SubPage());
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->ButtonValues(), (std::vector<int>{0, 3}));
    EXPECT_TRUE(modes->Buttons()[1]->IsLatched());
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    // Empties the log so that the counts below cover this touch alone: nothing on the press, one
    // call on the release.
    CCallLog::Clear();
    ASSERT_TRUE(Touch(Sim::kTouchDown, 120, modes->Buttons()[0]->Rect().y + 5));
    EXPECT_EQ(CCallLog::Count("SetHVACState"), 0);
    ASSERT_TRUE(Touch(Sim::kTouchUp, 120, modes->Buttons()[0]->Rect().y + 5));
    EXPECT_EQ(CCallLog::Count("SetHVACState(" + std::to_string(t->ID()) + ", 0)"), 1);
    t->RegisterHVACState(0);
    // No turn is run between the notice and this check: the list latches the new mode without the
    // quiet time of the main page.
    EXPECT_TRUE(modes->Buttons()[0]->IsLatched());
    // 3000 closes the list; the controls come back.
    Press(kLeftKey);
    EXPECT_EQ(page->SubPage(), nullptr);
    EXPECT_NE(page->RoomText(), nullptr);

    ids.clear();
    Add<Single>("Hall", 7, CHVACSystem::kThreeFanSpeeds);
    page = Climate();
    // With a single set point the bar begins with command 1000, so button 0 opens the fan list
    // here; for the thermostat above it was 1001 and opened the modes. The same page class serves
    // both.
    ASSERT_TRUE(Tap(page->Buttons()[0]->Rect()));
    modes = dynamic_cast<CPK7HVACModePage*>(page->SubPage());
    ASSERT_NE(modes, nullptr);
    // The fan values are not in numeric order, so the button at position 2 carries value 1,
    // labelled "Medium".
    EXPECT_EQ(modes->ButtonValues(), (std::vector<int>{0, 4, 1, 3}));
    EXPECT_EQ(modes->Buttons()[2]->Label(), CQMString("Medium"));
}

TEST_F(PK7HVACPage, TheHumidityPageShowsAndMovesTheHumiditySetPoints) {
    auto* t = Add<Humid>("Den", 1, CHVACSystem::kHumidityControl);
    t->RegisterHumidity(41);
    t->RegisterHumidSetpoint(35);
    t->RegisterDehumidSetpoint(55);
    CPK7HVACPage* page = Climate();
    // With humidity control the bar holds 1001 and 1002, so button 1 is the humidity one.
    ASSERT_TRUE(Tap(page->Buttons()[1]->Rect()));
    auto* humidity = dynamic_cast<CPK7HVACHumidityPage*>(page->SubPage());
    ASSERT_NE(humidity, nullptr);
    EXPECT_EQ(humidity->HumidityText()->Text(), CQMString("41%"));
    EXPECT_EQ(humidity->HumidifyControl()->Value()->Text(), CQMString("35%"));
    EXPECT_EQ(humidity->DehumidifyControl()->Value()->Text(), CQMString("55%"));
    ASSERT_TRUE(Tap(humidity->HumidifyControl()->UpButton()->Rect()));
    ASSERT_TRUE(Tap(humidity->DehumidifyControl()->DownButton()->Rect()));
    // Humidity goes out in whole percent, not in hundredths as temperatures do: 35 + 1 = 36 and 55
    // - 1 = 54.
    EXPECT_EQ(t->asks, (std::vector<std::string>{"humid 36", "dehumid 54"}));
    Press(kLeftKey);
    EXPECT_EQ(page->SubPage(), nullptr);
}

TEST_F(PK7HVACPage, TheSideKeysStepThroughTheThermostatsAndTheMiddleOneOpensTheirOverview) {
    Add<CoolHeat>("Den", 1);
    CPK7HVACPage* page = Climate();
    // With one thermostat there is nowhere to step and no overview to open, so both keys leave the
    // page in place.
    Press(kLeftKey);
    Press(kMiddleKey);
    EXPECT_EQ(device->CurrentPage(), page);
    Add<Single>("Hall", 7);
    Add<CoolHeat>("Loft", 3);
    page = Climate();
    Press(kLeftKey);
    // The page starts at index 0, and left wraps from there to the last of the three, Loft at 2.
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kHVACTabs), 2);
    EXPECT_EQ(page->TopTitle()->Text(), CQMString("LOFT"));
    Press(kLeftKey);
    // A second step left reaches Hall at index 1. The page object stays the same but its controls
    // now suit the other kind, so they must be fetched again after a step.
    EXPECT_NE(page->SingleControl(), nullptr);
    EXPECT_EQ(page->HeatControl(), nullptr);
    // Just the press is sent, without a release: the overview opens on the key going down.
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, kMiddleKey)));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 102);
}

}  // namespace
