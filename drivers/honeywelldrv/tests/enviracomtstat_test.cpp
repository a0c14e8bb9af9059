// The thermostat on the simulated bus: set points, stale reports, program holds and the week
// schedule uploaded into it.
#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/honeywelldrv/tests/enviracomfixture.h"
#include "varkel/climate/hvacschedule.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {
namespace {

// Drives one thermostat object against a simulated bus and checks both ends of each change. A test
// starts with StartPolled, then makes a change through a core call, the simulator's Remote or a
// fed report line. It looks at the commands queued on the bus, lets DriveUntilQuiet deliver them,
// and compares the simulated device with GetState. Time moves by Advance on a test clock, and
// timed work is checked after an IdlePass, so the two go together in that order. KeepProgram gives
// the tests a week whose set points are the same at every hour.
class EnviracomTStatTest : public EnviracomTest {
protected:
    // Every day one program whose periods hold heat 68 and cool 78, the first from midnight.
    void KeepProgram(CEnviracom& thermostat, int heat = 68, int cool = 78) {
        // ActiveSchedule() is dereferenced below without a check, so the thermostat has to be
        // keeping schedules first.
        thermostat.KeepSchedules();
        // Held for the whole edit, so that nobody taking the same lock sees a week with only some
        // of its periods changed.
        std::lock_guard<std::recursive_mutex> lock(thermostat.ScheduleLock());
        CHVACSchedule& week = *thermostat.ActiveSchedule();
        for (int g = 0; g < week.NGroups(); ++g)
            for (int i = 0; i < week.Group(g)->NSetpoints(); ++i) {
                // The cast to a reference throws when a period is of another kind, which fails the
                // test at once.
                auto& period = dynamic_cast<CHVACSetpoint_CoolHeat&>(*week.Group(g)->Setpoint(i));
                // Only the first period is moved. With one starting at 0 there is a period of
                // today in force at any hour, and the test does not depend on the clock.
                if (i == 0) period.SetStartTime(0);
                period.SetHeatSetpoint(CTemp(0, heat, 0));
                period.SetCoolSetpoint(CTemp(0, cool, 0));
            }
    }
};

TEST_F(EnviracomTStatTest, ASetPointCloserThanFourDegreesMovesTheOtherOneInOneMessage) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    hall.RegisterCoolSetpoint(CTemp(0, 75, 0));
    // Heat 72 against cool 75 leaves three degrees, so cool is pushed to 72 + 4 = 76.
    ASSERT_EQ(hall.HeatSetpoint(CTemp(0, 72, 0)), 1);
    // Exactly one command, because both values travel together. They are hundredths of a degree
    // Celsius: (72 - 32) / 1.8 = 22.22, sent as 2222 = 08 AE, and 76 gives 24.44, sent as 2444 =
    // 09 8C.
    ASSERT_EQ(bus->QueuedCommands().size(), 1u);
    // Heat 72 (2222) and cool 76 (2444).
    EXPECT_EQ(bus->QueuedCommands()[0].substr(0, 35), "M 2330 05 C 08 08 AE 00 09 8C 00 00");
    EXPECT_EQ(hall.GetState().heatSetpoint.T(0, 0), 72);
    EXPECT_EQ(hall.GetState().coolSetpoint.T(0, 0), 76);
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(Device(kHall).heat, 2222);
    EXPECT_EQ(Device(kHall).cool, 2444);

    // 70 against 74 is exactly four degrees, which is enough, so cool stays out of the command and
    // 7F FF stands in its place. The device therefore still has 2444 afterwards, although 74 is
    // registered here.
    hall.RegisterCoolSetpoint(CTemp(0, 74, 0));
    ASSERT_EQ(hall.HeatSetpoint(CTemp(0, 70, 0)), 1);
    ASSERT_EQ(bus->QueuedCommands().size(), 1u);
    EXPECT_EQ(bus->QueuedCommands()[0].substr(0, 29), "M 2330 05 C 08 08 3F 00 7F FF") << "the heat set point alone";
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(Device(kHall).heat, 2111);
    EXPECT_EQ(Device(kHall).cool, 2444);
    // Lower in cool mode the heat set point follows.
    ASSERT_EQ(hall.CoolSetpoint(CTemp(0, 71, 0)), 1);
    // Cool 71 is one degree above the heat of 70, so heat goes down to 71 - 4 = 67.
    EXPECT_EQ(hall.GetState().heatSetpoint.T(0, 0), 67);
}

TEST_F(EnviracomTStatTest, AReportWithinFiveSecondsOfTheUsersChangeIsIgnored) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    hall.HeatSetpoint(CTemp(0, 66, 0));
    ASSERT_TRUE(DriveUntilQuiet());
    // 07 D0 is 2000, or 20.00 degrees Celsius. 7F FF fills the cool place, as in a command that
    // carries heat alone.
    const std::string stale = EnviracomSimulator::Line('R', 0x2330, kHall, {0x07, 0xD0, 0, 0x7F, 0xFF, 0, 0, 0});  // heat 68
    // The same line is fed twice: after this step it falls within the five seconds, and after the
    // next 3000 ms at least six have gone by, so only the second one is taken.
    Advance(3000);
    Feed(stale);
    EXPECT_EQ(hall.GetState().heatSetpoint.T(0, 0), 66);
    Advance(3000);
    Feed(stale);
    EXPECT_EQ(hall.GetState().heatSetpoint.T(0, 0), 68);
    // The same for the fan and the mode.
    hall.SetFanState(1);
    // No time is advanced between the change and this report, so its fan 0 is ignored and the
    // user's 1 stays.
    Feed(EnviracomSimulator::Line('R', 0x22C0, kHall, {0, 0}));
    EXPECT_EQ(hall.GetState().fanState, 1);
}

TEST_F(EnviracomTStatTest, TheProgramStateFollowsTheReportsAndTheCoresCommands) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    // The thermostat reports a hold of its own keys: registered a second later.
    ASSERT_TRUE(sim.Remote("hold 5"));
    // A reported hold shows first as pending only; GetState has it once the delay below has
    // passed.
    ASSERT_TRUE(PassUntil([&] { return hall.PendingProgramState() == CHVACState::kPermanentHold; }));
    // One millisecond over the delay. The idle pass that follows is needed too, for the test
    // expects the state to be registered by then.
    Advance(CEnviracom::kPendingProgramMs + 1);
    system->IdlePass();
    EXPECT_EQ(hall.GetState().programState, CHVACState::kPermanentHold);
    // The core resumes the program: the thermostat is told.
    hall.SetProgramState(CHVACState::kFollowSchedule);
    ASSERT_FALSE(bus->QueuedCommands().empty());
    // 7F FF in both set point places: the resume carries neither heat nor cool.
    EXPECT_EQ(bus->QueuedCommands().back().substr(0, 29), "M 2330 05 C 08 7F FF 00 7F FF");
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(Device(kHall).programState, 0);
}

TEST_F(EnviracomTStatTest, SetPointsOffTheProgramBecomeTheDefaultHoldAndATimedHoldRunsOut) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    // Set by static calls, so the mode and the time apply beyond this thermostat; the end of the
    // test sets them to 1 and 60.
    CHVACServer::SetDefaultTempMode(CHVACState::kTimedHold);
    CHVACServer::SetDefaultTempTime(30);
    // Cool 76 rather than the helper's 78, to match the set points the thermostat starts with. A
    // difference would count as off the program and leave a hold pending.
    KeepProgram(hall, 68, 76);
    Advance(CEnviracom::kCheckMs + 1);
    system->IdlePass();
    EXPECT_EQ(hall.PendingProgramState(), -1) << "it follows its program";
    ASSERT_TRUE(sim.Remote("heat 5 64"));
    ASSERT_TRUE(PassUntil([&] { return hall.GetState().heatSetpoint.T(0, 0) == 64; }));
    EXPECT_EQ(hall.PendingProgramState(), CHVACState::kTimedHold);
    Advance(CEnviracom::kPendingProgramMs + 1);
    system->IdlePass();
    EXPECT_EQ(hall.GetState().programState, CHVACState::kTimedHold);
    // The default time is given in minutes and the hold is read in seconds: 30 becomes 1800.
    EXPECT_EQ(hall.TempHoldTime(), 30 * 60);
    ASSERT_TRUE(DriveUntilQuiet());
    // The panels hear of every minute that goes by, once.
    CServerClient panel{5};
    CServerHost::AddClient(&panel);
    hall.AddSink(&panel, 7);
    system->IdlePass();
    // Counted after an idle pass, so that messages which come from adding the sink are not taken
    // for the minute's.
    const std::size_t told = panel.Received().size();
    // Six steps of ten seconds make one minute, hence one more message and not six.
    for (int step = 0; step < 6; ++step) {
        Advance(10 * 1000);
        system->IdlePass();
    }
    EXPECT_EQ(panel.Received().size(), told + 1);
    // The panel is a local whose address both lists were given, so it leaves them before the later
    // passes and before its scope ends.
    hall.RemoveSink(&panel, 7);
    CServerHost::RemoveClient(&panel);
    // At its end the program resumes, and the thermostat is told.
    Advance(30 * 60 * 1000 + 1);
    system->IdlePass();
    EXPECT_EQ(hall.GetState().programState, CHVACState::kFollowSchedule);
    const std::vector<std::string> queued = bus->QueuedCommands();
    // Other commands may be queued as well, so any place in the queue will do, and only the start
    // of the text is compared.
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const std::string& m) { return m.rfind("M 2330 05 C 08 7F FF 00 7F FF", 0) == 0; }));
    CHVACServer::SetDefaultTempMode(1);
    CHVACServer::SetDefaultTempTime(60);
}

// Before Wednesday's first period Tuesday's last is in force: set points that follow it are no hold.
TEST_F(EnviracomTStatTest, BeforeTheDaysFirstPeriodTheThermostatFollowsYesterdaysLast) {
    StartPolled();  // heating, heat 68 and cool 76
    CEnviracom& hall = *At(kHall);
    hall.KeepSchedules();
    {
        std::lock_guard<std::recursive_mutex> lock(hall.ScheduleLock());
        CHVACSchedule& week = *hall.ActiveSchedule();
        week.SetNGroups(2);
        // Days count from Monday as 0 here, which makes Tuesday 1.
        week.SetGroupWithDay(1, 1);  // Tuesday; Wednesday stays in group 0
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < week.Group(g)->NSetpoints(); ++i) {
                auto& period = dynamic_cast<CHVACSetpoint_CoolHeat&>(*week.Group(g)->Setpoint(i));
                // Minutes from midnight: the first period starts at 360, or 6:00, the second at
                // 600, or 10:00.
                period.SetStartTime(360 + 240 * i);
                // Heat tells the days apart: 68 is on the program only while Tuesday's group is
                // the one in force.
                period.SetHeatSetpoint(CTemp(0, g == 1 ? 68 : 70, 0));
                period.SetCoolSetpoint(CTemp(0, 76, 0));
            }
    }
    // The third field is the day of the week counted from Sunday as 0, so 3 is Wednesday, while
    // the schedule calls the same day 2. At 3:00 its first period, at 6:00, is still to come.
    clock.SetLocalTime(platform::SystemTime{2026, 12, 3, 16, 3, 0, 0, 0});  // Wednesday 3:00
    Advance(CEnviracom::kCheckMs + 1);
    system->IdlePass();
    EXPECT_EQ(hall.PendingProgramState(), -1) << "Tuesday's last period holds heat 68";
    clock.SetLocalTime(platform::SystemTime{2026, 12, 3, 16, 7, 0, 0, 0});  // Wednesday's first period, heat 70
    Advance(CEnviracom::kCheckMs + 1);
    system->IdlePass();
    // Heat is still 68 while the program now wants 70, so the default hold becomes pending.
    EXPECT_EQ(hall.PendingProgramState(), CHVACServer::DefaultTempMode());
}

TEST_F(EnviracomTStatTest, TheWeekIsUploadedFromTodayEachEntryValidated) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    platform::SystemTime wednesday{2026, 12, 3, 16, 10, 0, 0, 0};
    clock.SetLocalTime(wednesday);
    KeepProgram(hall);
    hall.ActiveScheduleChanged(0);
    const std::vector<std::string> entries = bus->QueuedSchedules();
    // Seven days of four set points.
    ASSERT_EQ(entries.size(), 28u);
    // Wednesday is day index 2: its second set point carries 0x23; the upload starts there.
    EXPECT_EQ(entries[0].substr(0, 17), "M 1F80 05 C 08 13");
    // The high digit is the set point and the low digit the day, both from 1: 0x23 is the second
    // of Wednesday, and 0x42 below the fourth of Tuesday.
    EXPECT_EQ(entries[1].substr(0, 17), "M 1F80 05 C 08 23");
    // 0x01E0 is 480 minutes, or 8:00, and 0x40 in the high byte is the entry mark. In C5 28 the
    // time is 0x0528, or 1320 minutes, with 0x80 added as the last mark.
    EXPECT_EQ(entries[1].substr(18, 5), "41 E0") << "8:00 with the entry mark";
    EXPECT_EQ(entries[27].substr(0, 23), "M 1F80 05 C 08 42 C5 28") << "Tuesday's last, with the last mark: 22:00";
    EXPECT_NE(hall.StateText().find("\n(Sychronizing)"), std::string::npos);
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(TraceCount("Schedule Command Validated OK"), 28);
    EXPECT_EQ(hall.StateText().find("Sychronizing"), std::string::npos);
    for (int day = 0; day < 7; ++day)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(hall.EntryPending(day, i), 0);
    {
        // The simulator's own data is read under its lock, and the block gives the lock back
        // before the bus is driven again.
        auto lock = sim.Lock();
        ASSERT_EQ(sim.Schedule().at(kHall).size(), 28u);
        EXPECT_EQ(sim.Schedule().at(kHall).at(0x23)[7], 0) << "fan left as it is: code 0";
    }

    // An entry read back wrong stays pending and goes again with the next poll.
    {
        auto lock = sim.Lock();
        sim.SetWrongValidation(true);
    }
    // One entry alone is marked, Wednesday's second, so the resend has to queue one command and
    // not the week.
    hall.SetEntryPending(2, 1, 1);
    bus->ResendSchedule(&hall);
    ASSERT_EQ(bus->QueuedSchedules().size(), 1u);
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_TRUE(Traced("Schedule Command Validation FAILED"));
    EXPECT_EQ(hall.EntryPending(2, 1), 1);
    EXPECT_EQ(hall.ReportFlags() & CEnviracom::kScheduleSent, 0);
}

TEST_F(EnviracomTStatTest, AHouseModeChangeUploadsThatModesSchedule) {
    StartPolled();
    CEnviracom& hall = *At(kHall);
    KeepProgram(hall);
    // Emptied first, so that the 28 entries counted below come from the mode change.
    ASSERT_TRUE(DriveUntilQuiet());
    {
        std::lock_guard<std::recursive_mutex> lock(hall.ScheduleLock());
        // Makes sure of a second week map for mode 1; std::max keeps further ones if there are
        // more.
        hall.SetNWeekMaps(std::max(hall.NWeekMaps(), 2));
    }
    hall.OnModeChanged(1);
    EXPECT_EQ(bus->QueuedSchedules().size(), 28u);
    EXPECT_EQ(hall.PendingProgramState(), CHVACState::kTemporaryHold);
    // A connect drops the upload with the commands; the thermostats count as lost until polled.
    hall.SetFanState(1);
    // Shows that there is something to drop, without which the empty queue after the connect would
    // prove nothing.
    ASSERT_FALSE(bus->QueuedCommands().empty());
    bus->Connected(1);
    EXPECT_TRUE(bus->QueuedCommands().empty());
    EXPECT_TRUE(bus->QueuedSchedules().empty());
    EXPECT_EQ(At(kDen)->GetState().hvacState, CHVACSystem::kLost);
}

}  // namespace
}  // namespace qmtest
