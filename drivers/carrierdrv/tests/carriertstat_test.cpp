// The Infinity thermostat against the simulated access module: the core's commands as the
// module's lines, the zone's answers, and the week schedule downloaded from the core's classes.
#include "infinityfixture.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;

class InfinityThermostatTest : public InfinityTest {
protected:
    void SetUp() override {
        {
            auto lock = sim.Lock();
            sim.AddZone(1, 1, "One");
            sim.AddZone(2, 3, "Three");
            sim.AddZone(2, 5, "Five");
        }
        Start(Zone("One", 257) + ", " + Zone("Three", 515) + ", " + Zone("Five", 517));
        three = Thermostat(2, 3);
        ASSERT_NE(three, nullptr);
    }
    // Passes until the module took every line of the list, in that order among its others.
    bool Took(const Texts& expected) {
        return Drive([&] {
            const Texts lines = Lines();
            auto at = lines.begin();
            for (const std::string& line : expected) {
                at = std::find(at, lines.end(), line);
                if (at == lines.end()) return false;
                ++at;
            }
            return true;
        });
    }
    // The lines of the zone's schedule the module took (PGM lines), in order.
    Texts ProgramLines() {
        Texts program;
        for (const std::string& line : Lines())
            if (line.rfind("S2Z3PGM", 0) == 0) program.push_back(line);
        return program;
    }
    // A schedule of the core's classes: one group for the week, periods starting at the minutes
    // given, heat 60 + i and cool 80 + i, fans as given.
    CHVACSchedule* KeepSchedule(const std::vector<int>& starts, const std::vector<int>& fans) {
        three->KeepSchedules();
        auto* schedule = dynamic_cast<CHVACSchedule*>(three->WeekMapByModeIndex(0));
        schedule->m_nPeriodsPerDay = static_cast<int>(starts.size());
        schedule->Update();
        CHVACProgram* program = schedule->Group(0);
        program->SetNSetpoints(static_cast<int>(starts.size()));
        for (std::size_t i = 0; i < starts.size(); ++i) {
            auto* period = dynamic_cast<CHVACSetpoint_CoolHeat*>(program->Setpoint(static_cast<int>(i)));
            period->SetStartTime(starts[i]);
            period->SetHeatSetpoint(CTemp(0, 60 + static_cast<int>(i), 0));
            period->SetCoolSetpoint(CTemp(0, 80 + static_cast<int>(i), 0));
            period->SetFanState(fans[i]);
        }
        return schedule;
    }
    int Reply(const char* key, const char* value) { return three->ProcessZoneReply(key, value); }

    CCarrierTStat* three = nullptr;
};

TEST_F(InfinityThermostatTest, CommandsBecomeTheZonesLinesAndItsAnswersComeBack) {
    EXPECT_EQ(three->ZonePrefix(), "S2Z3");
    EXPECT_EQ(three->CoolSetpoint(CTemp(0, 79, 0)), 1);
    EXPECT_EQ(three->HeatSetpoint(CTemp(0, 66, 0)), 1);
    EXPECT_EQ(three->CommandStackEmpty(), 0);
    ASSERT_TRUE(Took({"S2Z3CLSP!79", "S2Z3HTSP!66"}));
    // The module took them; its next answers register them.
    ASSERT_TRUE(Drive([&] { return three->GetState().coolSetpoint.T(0, 0) == 79 && three->GetState().heatSetpoint.T(0, 0) == 66; }));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ZoneAt(2, 3).coolSetpoint, 79);
    }
    // A set point in Celsius goes in the zone's degrees.
    EXPECT_EQ(three->CoolSetpoint(CTemp(1, 2600, 2)), 1);
    ASSERT_TRUE(Took({"S2Z3CLSP!79"}));

    // The mode is the system's: both zones of system 2 take it, system 1's does not.
    CCallLog::Clear();
    EXPECT_EQ(three->SetHVACState(3), 1);
    ASSERT_TRUE(Took({"S2MODE!COOL"}));
    for (CCarrierTStat* zone : {three, Thermostat(2, 5)}) EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", zone->ID(), 3)));
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterHVACState", Thermostat(1, 1)->ID(), 3)));
    EXPECT_EQ(three->SetHVACState(2), 1);
    EXPECT_EQ(three->SetHVACState(4), 1);
    ASSERT_TRUE(Took({"S2MODE!EHEAT", "S2MODE!AUTO"}));

    // Fans: the core's states 0, 1, 3 and 4; one the core does not name is refused.
    Taken();
    for (int fan : {1, 3, 4, 0}) EXPECT_EQ(three->SetFanState(fan), 1) << fan;
    EXPECT_EQ(three->SetFanState(2), 0);
    ASSERT_TRUE(Took({"S2Z3FAN!MED", "S2Z3FAN!HIGH", "S2Z3FAN!LOW", "S2Z3FAN!AUTO"}));
    EXPECT_FALSE(HasLine("S2Z3FAN!"));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ZoneAt(2, 3).fan, "AUTO");
    }

    // The zone's own keys change its temperature and set point; the next poll brings them.
    ASSERT_TRUE(sim.Remote("temp 2 3 75"));
    ASSERT_TRUE(sim.Remote("heat 2 3 64"));
    ASSERT_TRUE(Drive([&] { return three->GetState().roomTemp.T(0, 0) == 75 && three->GetState().heatSetpoint.T(0, 0) == 64; }));
}

TEST_F(InfinityThermostatTest, HoldsGoToTheZoneAndItsHoldAnswersAreRegisteredOnChange) {
    EXPECT_EQ(three->SetProgramState(CHVACState::kPermanentHold), 1);
    ASSERT_TRUE(Took({"S2Z3HOLD!ON"}));
    EXPECT_EQ(three->SetProgramState(CHVACState::kFollowSchedule), 1);
    ASSERT_TRUE(Took({"S2Z3HOLD!ON", "S2Z3HOLD!OFF", "S2Z3OTMR!00:00"}));
    // A timed hold of an hour and a half: the module's override timer.
    three->SetTempHoldTime(5400);
    EXPECT_EQ(three->SetProgramState(CHVACState::kTimedHold), 1);
    ASSERT_TRUE(Took({"S2Z3OTMR!00:00", "S2Z3HOLD!OFF", "S2Z3OTMR!01:30"}));
    // In a timed hold the polls ask for the timer too.
    ASSERT_TRUE(Took({"S2Z3OTMR?"}));
    three->SetTempHoldTime(3600);
    ASSERT_TRUE(Took({"S2Z3OTMR!01:00"}));

    CCallLog::Clear();
    const struct {
        int before;
        const char* key;
        const char* value;
        int after;
        bool registered;
    } holds[] = {
        {CHVACState::kPermanentHold, "HOLD", "ON", CHVACState::kPermanentHold, false},
        {CHVACState::kFollowSchedule, "HOLD", "OFF", CHVACState::kFollowSchedule, false},
        {CHVACState::kFollowSchedule, "HOLD", "ON", CHVACState::kPermanentHold, true},
        {CHVACState::kPermanentHold, "HOLD", "OFF", CHVACState::kFollowSchedule, true},
        {CHVACState::kTimedHold, "OTMR", "00:00", CHVACState::kFollowSchedule, true},
        {CHVACState::kFollowSchedule, "OTMR", "00:00", CHVACState::kFollowSchedule, false},
    };
    for (const auto& hold : holds) {
        three->RegisterProgramState(hold.before);
        CCallLog::Clear();
        EXPECT_EQ(Reply(hold.key, hold.value), 1);
        EXPECT_EQ(three->GetState().programState, hold.after) << hold.key << " " << hold.value;
        EXPECT_EQ(CCallLog::Contains("RegisterProgramState("), hold.registered) << hold.key << " " << hold.value;
    }
    // The remaining time follows the module's only when it differs by more than two minutes.
    three->RegisterProgramState(CHVACState::kTimedHold);
    three->ResetTimerTempHold(3600);
    EXPECT_EQ(Reply("OTMR", "00:59"), 1);
    EXPECT_EQ(three->GetState().SecondsRemainingTempHold(), 3600);
    EXPECT_EQ(Reply("OTMR", "00:30"), 1);
    EXPECT_EQ(three->GetState().SecondsRemainingTempHold(), 1800);
}

TEST_F(InfinityThermostatTest, AnswersTheCoreDoesNotKnowChangeNothing) {
    three->RegisterFanState(3);
    const CQMString name = three->Name();
    const struct {
        const char* key;
        const char* value;
        int result;
    } replies[] = {{"FAN", "ON", 1}, {"NAME", "", 0}, {"CLSP", "NAK", 0}, {"CLSP", "ACK", 1}, {"XX", "1", 1}};
    for (const auto& reply : replies) {
        CCallLog::Clear();
        EXPECT_EQ(Reply(reply.key, reply.value), reply.result) << reply.key << " " << reply.value;
        EXPECT_FALSE(CCallLog::Contains("Register")) << reply.key << " " << reply.value;
    }
    EXPECT_TRUE(three->Name() == name);
    EXPECT_EQ(Reply("FAN", "LOW"), 1);
    EXPECT_EQ(three->FanState(), 4);
    EXPECT_EQ(Reply("NAME", "Attic"), 1);
    EXPECT_TRUE(three->Name() == "Attic");
}

TEST_F(InfinityThermostatTest, ASavedScheduleIsDownloadedLineByLineEachAcknowledged) {
    EXPECT_EQ(CCarrierTStat::ScheduleTimeText(0), "12:00 A");
    EXPECT_EQ(CCarrierTStat::ScheduleTimeText(750), "12:30 P");
    EXPECT_EQ(CCarrierTStat::ScheduleTimeText(1410), "11:30 P");
    EXPECT_EQ(CCarrierTStat::ScheduleTimeText(360), "06:00 A");
    EXPECT_EQ(CCarrierTStat::HoldTimeText(5400), "01:30");

    Taken();
    KeepSchedule({0, 750, 1080, 1410}, {CHVACSetpoint::kLeaveFan, 1, 3, 4});
    three->ActiveScheduleChanged(0);
    ASSERT_TRUE(Drive([&] { return ProgramLines().size() >= 28; }));
    const Texts lines = Lines();
    const auto period = std::find(lines.begin(), lines.end(), "S2CFGPER!4");
    ASSERT_NE(period, lines.end());
    EXPECT_EQ(*(period + 1), "S2CFGPGM!ON");
    const Texts program = ProgramLines();
    EXPECT_EQ(Texts(program.begin(), program.begin() + 4),
              (Texts{"S2Z3PGMMONWAKE!12:00 A, 60, 80, AUTO", "S2Z3PGMMONDAY!12:30 P, 61, 81, MED", "S2Z3PGMMONEVE!06:00 P, 62, 82, HIGH",
                     "S2Z3PGMMONSLP!11:30 P, 63, 83, LOW"}));
    EXPECT_EQ(program.back(), "S2Z3PGMSUNSLP!11:30 P, 63, 83, LOW");
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ZoneAt(2, 3).program.size(), 28u);
        EXPECT_EQ(sim.SystemAt(2).periods, 4);
    }

    // Two periods a day: WAKE and SLP.
    Taken();
    KeepSchedule({360, 1320}, {0, 0});
    three->ActiveScheduleChanged(0);
    ASSERT_TRUE(Drive([&] { return ProgramLines().size() >= 14; }));
    EXPECT_EQ(ProgramLines().front(), "S2Z3PGMMONWAKE!06:00 A, 60, 80, AUTO");
    EXPECT_EQ(ProgramLines()[1], "S2Z3PGMMONSLP!10:00 P, 61, 81, AUTO");
    EXPECT_TRUE(HasLine("S2CFGPER!2"));

    // Three periods are not the module's: nothing is sent.
    Taken();
    KeepSchedule({360, 720, 1320}, {0, 0, 0});
    three->ActiveScheduleChanged(0);
    EXPECT_EQ(TraceCount("WARNING: Invalid Sched.Config must be 2 or 4 periods"), 1);
    EXPECT_EQ(bus->NSendQueue(), 0);
}

TEST_F(InfinityThermostatTest, AScheduleLineIsWrittenAgainUntilTakenFiveWaitsInAll) {
    KeepSchedule({360, 1320}, {0, 0});
    {
        auto lock = sim.Lock();
        sim.RefuseScheduleLines(2, "NAK VAL");
    }
    Taken();
    three->ActiveScheduleChanged(0);
    ASSERT_TRUE(Drive([&] { return ProgramLines().size() >= 16; }));
    const Texts first = ProgramLines();
    EXPECT_EQ(std::count(first.begin(), first.end(), "S2Z3PGMMONWAKE!06:00 A, 60, 80, AUTO"), 3);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ZoneAt(2, 3).program.size(), 14u);
        sim.RefuseScheduleLines(7, "NAK CMD");
        sim.ZoneAt(2, 3).program.clear();
    }
    // Five refusals drop the line; the next one goes on.
    Taken();
    three->ActiveScheduleChanged(0);
    ASSERT_TRUE(Drive([&] { return ProgramLines().size() >= 20; }));
    const Texts second = ProgramLines();
    EXPECT_EQ(std::count(second.begin(), second.end(), "S2Z3PGMMONWAKE!06:00 A, 60, 80, AUTO"), 5);
    EXPECT_EQ(std::count(second.begin(), second.end(), "S2Z3PGMMONSLP!10:00 P, 61, 81, AUTO"), 3);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ZoneAt(2, 3).program.size(), 13u);
    }

    // A schedule saved again before the last one went drops that one's lines.
    Taken();
    three->ActiveScheduleChanged(0);
    three->ActiveScheduleChanged(0);
    EXPECT_EQ(bus->NSendQueue(), 2 + 2 + 14);
}

}  // namespace
}  // namespace qmtest
