// The hold window of a thermostat: buttons by the hold and HVAC modes, the timed hold's arrows
// and its countdown.
#include "brevant/pages/control/climate/hvacholdwnd.h"

#include <string>

#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

namespace tr = thermostatrecords;
using climatetest::IntsOf;
using qmtest::WireRecord;
using tr::Text;

// Tests open the window over a thermostat in a given mode and hold, then drive it with pen events
// on the buttons or with OnCommand() directly. The hold time lives in the model, where an arrow
// changes it at once; what is sent is read back at the test controller. Open() has to run first in
// each test, since it sets the model.
class HVACHoldWndTest : public climatetest::ClimateTest {
protected:
    CHVACHoldWnd* Open(int mode, int hold, int holdTime = 300) {
        tr::Config config = tr::HallConfig();
        // Gives mode 0 an entry in the configuration, for the case in which the thermostat is off.
        config.modes.push_back({"Off", 0, 0});
        tr::Status status;
        status.mode = mode;
        status.hold = hold;
        status.holdTime = holdTime;
        model = BuildHall(config, status);
        return model ? Place(new CHVACHoldWnd(wnd, {0, 300, 800, 100}, model)) : nullptr;
    }
    // Selected and enabled of the four hold buttons, then the arrows' enabled.
    std::string Buttons(CHVACHoldWnd* hold) const {
        std::string flags;
        for (int mode = 0; mode < 4; ++mode) {
            flags += hold->GetHoldButton(mode)->IsSelected() ? 'S' : '-';
            flags += hold->GetHoldButton(mode)->IsEnabled() ? 'E' : '-';
            flags += ' ';
        }
        // The word arrows needs both arrows enabled; one disabled arrow is enough for the dash. A
        // hold button reads SE when it is selected and enabled.
        flags += hold->GetUpButton()->IsEnabled() && hold->GetDownButton()->IsEnabled() ? "arrows" : "-";
        return flags;
    }
    static void Press(CQMButton* button) {
        const CQMRect r = button->GetScreenRect();
        // Leaves the button held, so a test that needs the pen up must call Release().
        button->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 0);
    }
    static void Release(CQMButton* button) {
        const CQMRect r = button->GetScreenRect();
        button->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    }

    CThermostat* model = nullptr;
};

TEST_F(HVACHoldWndTest, TheButtonsFollowTheHoldModeAndAreOffWhileTheThermostatIs) {
    const struct {
        int mode, hold;
        const char* buttons;
    } cases[] = {
        {1, 0, "SE -E -E -E -"},
        {1, 2, "-E -E SE -E -"},
        {1, 3, "-E -E -E SE arrows"},
        {0, 3, "-- -- -- -- -"},
        {CThermostat::kModeOffline, 1, "-- -- -- -- -"},
    };
    for (const auto& c : cases) {
        // With mode 0 or offline no button is selected, even though the status still carries a
        // hold.
        CHVACHoldWnd* hold = Open(c.mode, c.hold);
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(Buttons(hold), c.buttons) << c.mode << " " << c.hold;
        if (!hold->GetUpButton()->IsEnabled()) {
            EXPECT_EQ(Text(hold->GetHoldButton(3)->GetText()), "Timed Hold");
        }
        // Each case needs a fresh window and thermostat, so the fixture is taken down and set up
        // within the loop. The pair keeps the calls balanced with the SetUp before the test and
        // the TearDown after it.
        TearDown();
        SetUp();
    }
}

TEST_F(HVACHoldWndTest, HoldButtonsSendTheHoldMode) {
    CHVACHoldWnd* hold = Open(1, 0);
    ASSERT_NE(hold, nullptr);
    for (int mode : {2, 3, 0}) {
        // The commands of the four buttons are consecutive in the order of the hold modes, so the
        // mode is the offset from the first.
        hold->GetHoldButton(mode)->SendCommand(CHVACHoldWnd::kCmdRunProgram + mode);
        WireRecord sent;
        ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgSetHoldMode, &sent));
        EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, mode}));
    }
}

TEST_F(HVACHoldWndTest, ATouchOfUpAddsTenMinutesAndTheReleaseSendsTheTime) {
    CHVACHoldWnd* hold = Open(1, 3, 300);
    ASSERT_NE(hold, nullptr);
    Press(hold->GetUpButton());
    // Hold times are in seconds: 300 + 600 = 900. The model has the new time while the pen is
    // still down, and the controller hears of it on release.
    EXPECT_EQ(model->GetHoldTime(), 900);
    EXPECT_EQ(hold->IsAdjusting(), 1);
    Release(hold->GetUpButton());
    EXPECT_EQ(hold->IsAdjusting(), 0);
    WireRecord sent;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgSetHoldTime, &sent));
    EXPECT_EQ(sent.senderId, model->ID());
    EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, 900}));
}

TEST_F(HVACHoldWndTest, HoldingUpRepeatsWholeMinutes) {
    CHVACHoldWnd* hold = Open(1, 3, 300);
    ASSERT_NE(hold, nullptr);
    Press(hold->GetUpButton());
    for (int t = 0; t < 1500; t += 10) {
        clock.Advance(10);
        // The button's timer is called by hand after each 10 ms, so the repeats follow the test
        // clock.
        hold->GetUpButton()->OnTimer();
    }
    EXPECT_GT(model->GetHoldTime(), 900);
    // The first touch gave the ten minutes; what came on top must be a multiple of 60.
    EXPECT_EQ((model->GetHoldTime() - 900) % 60, 0);
    Release(hold->GetUpButton());
    WireRecord sent;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgSetHoldTime, &sent));
    EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, model->GetHoldTime()}));
}

// The time is kept between 15 and 14400 seconds. One minute off 60 would give 0 and is raised to
// 15, and 14370 + 60 = 14430 is cut to 14400. A count of 3 adds 180 in one command, while the
// first press moves by 600: 900 becomes 300.
TEST_F(HVACHoldWndTest, RepeatsStepAMinuteTheirCountWithinTheLimits) {
    CHVACHoldWnd* hold = Open(1, 3);
    ASSERT_NE(hold, nullptr);
    const struct {
        int from, command, count, to;
    } cases[] = {
        {300, CHVACHoldWnd::kCmdDown, 1, 240},
        {60, CHVACHoldWnd::kCmdDown, 1, 15},
        {300, CHVACHoldWnd::kCmdUp, 3, 480},
        {14370, CHVACHoldWnd::kCmdUp, 1, 14400},
        {900, CHVACHoldWnd::kCmdPressDown, 1, 300},
    };
    for (const auto& c : cases) {
        model->SetHoldTimeLeft(c.from);
        EXPECT_EQ(hold->OnCommand(c.command, c.count), 1);
        EXPECT_EQ(model->GetHoldTime(), c.to) << c.from << " " << c.command;
    }
}

TEST_F(HVACHoldWndTest, TheCountdownRefreshesEverySecondAndStopsAtZero) {
    CHVACHoldWnd* hold = Open(1, 3, 3725);
    ASSERT_NE(hold, nullptr);
    // The status sets the time left to 3725 seconds, 1:02:05, so one second later the button reads
    // 1:02:04.
    Deliver(model, [] {
        tr::Status s;
        s.hold = 3;
        s.holdTime = 3725;
        return s;
    }());
    Run(hold, 1000);
    EXPECT_EQ(Text(hold->GetHoldButton(3)->GetText()), "Hold For\n1:02:04");
    Run(hold, 2000);
    EXPECT_EQ(Text(hold->GetHoldButton(3)->GetText()), "Hold For\n1:02:02");
    // The controller's next status is late: the count waits at zero.
    model->SetHoldTimeLeft(4);
    // Eight seconds pass with four left, so the count must stop instead of going negative.
    Run(hold, 8000);
    EXPECT_EQ(Text(hold->GetHoldButton(3)->GetText()), "Hold For\n0:00:00");
}

}  // namespace
