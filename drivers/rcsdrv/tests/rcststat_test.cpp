// The thermostats' commands: the lines they queue on the network, run and hold, and the clock
// and schedule download.
#include "drivers/rcsdrv/tests/rcsfixture.h"
#include "platform/clock.h"
#include "varkel/climate/hvacschedule.h"
#include "varkel/house/eventserver.h"

namespace {

using qmtest::RCSTest;

class RCSTStatTest : public RCSTest {
protected:
    // The thermostat reports a mode (and its set points), so that it is found again.
    void Report(const std::string& line) { Feed(line + "\r"); }
    std::size_t NQueued() { return bus->QueuedCommands().size(); }
};

TEST_F(RCSTStatTest, ModeAndFanCommandsQueueTheirLinesOnceForAChange) {
    Start();
    CRCSTStat& den = *At(kTR40);
    Report("A=0 O=5 M=H FM=0");
    const std::size_t queued = NQueued();
    // Emergency heat has no RCS mode.
    EXPECT_EQ(den.SetHVACState(2), 1);
    EXPECT_TRUE(Asserted("rcsi", 201));
    EXPECT_EQ(NQueued(), queued);
    EXPECT_EQ(den.SetHVACState(3), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,M=2\r");
    EXPECT_EQ(den.SetHVACState(3), 1);
    EXPECT_EQ(den.SetHVACState(4), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,M=3\r");
    EXPECT_EQ(NQueued(), queued + 2);
    EXPECT_EQ(den.SetFanState(0), 1);  // the fan is in auto already
    EXPECT_EQ(NQueued(), queued + 2);
    EXPECT_EQ(den.SetFanState(1), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,F=1\r");
    EXPECT_EQ(den.GetState().fanState, 1);
    EXPECT_EQ(At(kTR16)->SetHVACState(0), 1);
    EXPECT_EQ(Queued().back(), "A=12,O=00,M=0\r");
}

TEST_F(RCSTStatTest, AnAnswerThatLeftBeforeAModeCommandDoesNotUndoIt) {
    Start();
    CRCSTStat& den = *At(kTR40);
    Report("A=0 O=5 M=H SPH=68 SPC=76");
    ASSERT_EQ(den.SetHVACState(4), 1);
    // The answer to a poll sent before the command still says heat: auto stays, and the cool set
    // point that follows is sent.
    Report("A=0 O=5 M=H SPH=68 SPC=76");
    EXPECT_EQ(den.GetState().hvacState, 4);
    EXPECT_TRUE(Traced(" . mode ignored"));
    EXPECT_EQ(den.CoolSetpoint(CTemp(0, 78, 0)), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,SPC=78\r");
    // Once it answers in auto, its own keys' changes are taken again.
    Report("A=0 O=5 M=A");
    Report("A=0 O=5 M=H");
    EXPECT_EQ(den.GetState().hvacState, 1);
    // A thermostat that keeps its mode shows it once the command's while has passed.
    ASSERT_EQ(den.SetHVACState(3), 1);
    Report("A=0 O=5 M=H");
    EXPECT_EQ(den.GetState().hvacState, 3);
    Advance(CRCSTStat::kReportHoldOffMs);
    Report("A=0 O=5 M=H");
    EXPECT_EQ(den.GetState().hvacState, 1);
}

TEST_F(RCSTStatTest, SetPointsGoOutOnlyForAChangeTheModeUses) {
    Start();
    CRCSTStat &den = *At(kTR40), &hall = *At(kTR16);
    Report("A=0 O=5 M=A SPH=68 SPC=76");
    Report("A=0 O=12 M=C SP=75");
    const std::size_t queued = NQueued();
    EXPECT_EQ(den.CoolSetpoint(CTemp(0, 78, 0)), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,SPC=78\r");
    EXPECT_EQ(den.CoolSetpoint(CTemp(0, 78, 0)), 1);
    EXPECT_EQ(NQueued(), queued + 1);
    EXPECT_EQ(den.HeatSetpoint(CTemp(0, 66, 0)), 1);
    EXPECT_EQ(Queued().back(), "A=5,O=00,SPH=66\r");
    // The TR16 cools: its one set point is the cool one.
    EXPECT_EQ(hall.HeatSetpoint(CTemp(0, 68, 0)), 1);
    EXPECT_EQ(NQueued(), queued + 2);
    EXPECT_EQ(hall.CoolSetpoint(CTemp(0, 73, 0)), 1);
    EXPECT_EQ(Queued().back(), "A=12,O=00,SP=73\r");
    // The TR40 heats: a cool set point is kept, not sent.
    Report("A=0 O=5 M=H");
    EXPECT_EQ(den.CoolSetpoint(CTemp(0, 80, 0)), 1);
    EXPECT_EQ(NQueued(), queued + 3);
}

TEST_F(RCSTStatTest, RunAndHoldGoToTheTR40AndAContradictingReportIsDroppedForAWhile) {
    Start();
    CRCSTStat &den = *At(kTR40), &hall = *At(kTR16);
    Report("A=0 O=5 M=H SC=1");
    ASSERT_EQ(den.SetProgramState(1), 1);
    EXPECT_EQ(Queued().back(), "A=5 SC=0\r");
    EXPECT_EQ(den.ExpectedProgramState(), 1);
    ASSERT_EQ(den.SetProgramState(0), 1);
    EXPECT_EQ(Queued().back(), "A=5 SC=1\r");
    // The thermostat still reports the hold it had: dropped within 6.5 s of the command.
    Report("A=0 O=5 SC=0");
    EXPECT_TRUE(Traced(" . ingnore"));
    EXPECT_EQ(den.GetState().programState, 0);
    Advance(CRCSTStat::kReportHoldOffMs);
    Report("A=0 O=5 SC=0");
    EXPECT_EQ(den.GetState().programState, 1);
    EXPECT_EQ(Queued().back(), "A=5,SC=0\r");
    // A timed hold holds too.
    ASSERT_EQ(den.SetProgramState(3), 1);
    EXPECT_EQ(Queued().back(), "A=5 SC=0\r");

    // The TR16 has no run or hold: none is sent, and its automation offers neither.
    const std::size_t queued = NQueued();
    ASSERT_EQ(hall.SetProgramState(1), 1);
    Report("A=0 O=12 T=71 SP=70 M=H FM=0 SC=1");
    EXPECT_EQ(NQueued(), queued);
    EXPECT_TRUE(CCallLog::Contains("DeleteCommand(" + std::to_string(hall.ID()) + ", 1403)"));
    EXPECT_TRUE(CCallLog::Contains("DeleteCondition(" + std::to_string(hall.ID()) + ", 3503)"));
    EXPECT_FALSE(CCallLog::Contains("DeleteCommand(" + std::to_string(den.ID()) + ", 1403)"));
}

TEST_F(RCSTStatTest, AScheduleChangeDownloadsTheClockAndTheWeeksEventsIntoTheTR40) {
    Start();
    CRCSTStat& den = *At(kTR40);
    den.KeepSchedules();
    {
        std::lock_guard<std::recursive_mutex> lock(den.ScheduleLock());
        // Monday on a program of its own: 6:30 at 70 and 75, 9:50 at 62 and 80.
        CHVACSchedule& week = *den.ActiveSchedule();
        week.SetNGroups(2);
        week.SetGroupWithDay(0, 1);
        CHVACProgram& monday = *week.Group(1);
        monday.SetNSetpoints(2);
        const struct {
            int start, heat, cool;
        } periods[] = {{390, 70, 75}, {590, 62, 80}};
        for (int i = 0; i < 2; ++i) {
            auto& period = dynamic_cast<CHVACSetpoint_CoolHeat&>(*monday.Setpoint(i));
            period.SetStartTime(periods[i].start);
            period.SetHeatSetpoint(CTemp(0, periods[i].heat, 0));
            period.SetCoolSetpoint(CTemp(0, periods[i].cool, 0));
        }
    }
    // Lost, it takes no download.
    const std::size_t before = bus->QueuedCommands().size();
    den.ActiveScheduleChanged(1);
    EXPECT_TRUE(Traced("Bad State"));
    EXPECT_EQ(NQueued(), before);

    Report("A=0 O=5 M=H SC=1");
    bus->Connected(0);  // nothing else queued
    bus->Connected(1);
    Report("A=0 O=5 M=H");
    const std::size_t polls = NQueued();
    // Sunday 20 December 2026, 9:05:07.
    platform::SystemTime sunday;
    sunday.wYear = 2026, sunday.wMonth = 12, sunday.wDay = 20, sunday.wDayOfWeek = 0;
    sunday.wHour = 9, sunday.wMinute = 5, sunday.wSecond = 7;
    clock.SetLocalTime(sunday);
    den.ActiveScheduleChanged(1);
    const std::vector<CRCSCommand> queued = bus->QueuedCommands();
    ASSERT_EQ(queued.size(), polls + 33);
    std::vector<std::string> texts;
    for (std::size_t i = polls; i < queued.size(); ++i) texts.push_back(queued[i].text);
    // The running schedule is stopped around the download.
    EXPECT_EQ(texts[0], "A=5 SC=0\r");
    EXPECT_EQ(texts[1], "A=5,O=00,DATE=12/20/2026\r");
    EXPECT_EQ(texts[2], "A=5,O=00,DOW=1\r");
    EXPECT_EQ(texts[3], "A=5,O=00,TIME=09:05:07\r");
    EXPECT_EQ(texts.back(), "A=5 SC=1\r");
    // Sunday first, the starting program; Monday's two events and two unused ones after them.
    EXPECT_EQ(texts[4], "A=5,O=00,SE1/1=06006878\r");
    EXPECT_EQ(texts[7], "A=5,O=00,SE1/4=22006878\r");
    EXPECT_EQ(texts[8], "A=5,O=00,SE2/1=06307075\r");
    EXPECT_EQ(texts[9], "A=5,O=00,SE2/2=09506280\r");
    EXPECT_EQ(texts[10], "A=5,O=00,SE2/3=10050000\r");
    EXPECT_EQ(texts[11], "A=5,O=00,SE2/4=10200000\r");
    EXPECT_EQ(texts[31], "A=5,O=00,SE7/4=22006878\r");
    for (std::size_t i = polls; i < queued.size(); ++i)
        EXPECT_EQ(queued[i].pause, queued[i].text.find(",SE") != std::string::npos ? 100 : 0) << queued[i].text;
    // Saturday is the RCS week's last day.
    sunday.wDay = 26, sunday.wDayOfWeek = 6;
    clock.SetLocalTime(sunday);
    den.ActiveScheduleChanged(1);
    EXPECT_EQ(bus->QueuedCommands()[queued.size() + 2].text, "A=5,O=00,DOW=7\r");
    // A TR16 keeps no schedule of its own: nothing goes to it.
    At(kTR16)->KeepSchedules();
    const std::size_t both = NQueued();
    At(kTR16)->ActiveScheduleChanged(0);
    EXPECT_EQ(NQueued(), both);
}

}  // namespace
