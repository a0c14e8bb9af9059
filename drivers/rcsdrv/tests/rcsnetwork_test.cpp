// The whole road on the simulated network: the core's commands reach the thermostats and their
// next answers come back; what the thermostats' own keys change reaches the core.
#include "drivers/rcsdrv/tests/rcsfixture.h"

namespace {

using qmtest::RCSTest;

class RCSNetworkTest : public RCSTest {
protected:
    void StartFound() {
        Start();
        ASSERT_TRUE(Drive([&] { return At(kTR16)->GetState().hvacState == 1 && At(kTR40)->GetState().hvacState == 1; }));
    }
};

TEST_F(RCSNetworkTest, BothThermostatsArePolledAndTheirStateRegistered) {
    StartFound();
    EXPECT_EQ(Device(kTR40).sv74, "1");
    ASSERT_TRUE(Drive([&] { return Count("A=12 R=2") > 1 && Count("A=5 SC=?") > 1; }));
    const CHVACState hall = At(kTR16)->GetState(), den = At(kTR40)->GetState();
    EXPECT_EQ(hall.roomTemp.T(0, 0), 71);
    EXPECT_EQ(hall.heatSetpoint.T(0, 0), 70);
    EXPECT_EQ(den.heatSetpoint.T(0, 0), 68);
    EXPECT_EQ(den.coolSetpoint.T(0, 0), 76);
    EXPECT_EQ(At(kTR40)->OutsideTemp().T(0, 0), 45);
    // The thermostats' own keys and sensors: the hall warms, the den is put to cooling and on hold.
    ASSERT_TRUE(sim.Remote("temp 12 69"));
    ASSERT_TRUE(sim.Remote("mode 5 cool"));
    ASSERT_TRUE(sim.Remote("hold 5"));
    Advance(CRCSTStat::kReportHoldOffMs);
    ASSERT_TRUE(Drive([&] {
        return At(kTR16)->GetState().roomTemp.T(0, 0) == 69 && At(kTR16)->GetState().heatRelayOn == 1 && At(kTR40)->GetState().hvacState == 3 &&
               At(kTR40)->GetState().programState == 1;
    }));
    // The hold the den reported is confirmed to it.
    EXPECT_TRUE(DriveUntilLine("A=5,SC=0"));
}

TEST_F(RCSNetworkTest, TheCoresCommandsReachTheThermostatsAndComeBackInTheirAnswers) {
    StartFound();
    ASSERT_EQ(At(kTR40)->SetHVACState(4), 1);
    ASSERT_EQ(At(kTR40)->CoolSetpoint(CTemp(0, 78, 0)), 1);
    ASSERT_EQ(At(kTR40)->SetFanState(1), 1);
    ASSERT_EQ(At(kTR16)->HeatSetpoint(CTemp(0, 72, 0)), 1);
    ASSERT_TRUE(Drive([&] {
        const auto den = Device(kTR40), hall = Device(kTR16);
        return den.mode == 'A' && den.coolSetpoint == 78 && den.fan == 1 && hall.setpoint == 72;
    }));
    ASSERT_TRUE(Drive([&] { return At(kTR16)->GetState().heatRelayOn == 1; }));
    // Held, then running again: the den follows.
    Advance(CRCSTStat::kReportHoldOffMs);
    ASSERT_EQ(At(kTR40)->SetProgramState(1), 1);
    ASSERT_TRUE(Drive([&] { return Device(kTR40).scheduleControl == 0; }));
    ASSERT_EQ(At(kTR40)->SetProgramState(0), 1);
    ASSERT_TRUE(Drive([&] { return Device(kTR40).scheduleControl == 1; }));
    EXPECT_EQ(At(kTR40)->GetState().programState, 0);
}

TEST_F(RCSNetworkTest, AHouseModeChangeDownloadsTheScheduleIntoTheTR40) {
    StartFound();
    At(kTR40)->KeepSchedules();
    At(kTR40)->OnModeChanged(1);
    ASSERT_TRUE(Drive([&] { return Device(kTR40).schedule.size() == 28 && Device(kTR40).scheduleControl == 1 && Count("A=5 SC=1") == 1; }));
    const auto den = Device(kTR40);
    EXPECT_EQ(den.schedule.at("1/1"), "06006878");
    EXPECT_EQ(den.schedule.at("4/3"), "18006878");
    EXPECT_EQ(den.date.size(), 10u);
    EXPECT_FALSE(den.weekday.empty());
    EXPECT_EQ(den.time.size(), 8u);
    EXPECT_EQ(Count("A=5 SC=0"), 1);
    EXPECT_TRUE(Device(kTR16).schedule.empty());
}

}  // namespace
