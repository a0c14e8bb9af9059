// The controller's thermostats: made from the uploaded names, following the controller's status
// records and driven through it with the core's climate calls.
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/haidrv/haitstat.h"
#include "haifixture.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

using V = std::vector<std::string>;

class HAITStatTest : public qmtest::HAITest {
protected:
    // Thermostats 1 "Upstairs" (room 72 F, heat 68 F, cool 76 F, heat, fan auto, not held) and
    // 3 "Basement".
    void StartWithThermostats() {
        SetUpController();
        {
            auto lock = sim.Lock();
            sim.thermostats[1] = {"Upstairs", Raw(72), Raw(68), Raw(76), 1, 0, 0};
            sim.thermostats[3] = {"Basement", Raw(65), Raw(60), Raw(80), 0, 0, 0};
        }
        Start();
        ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); })) << TraceLog();
        upstairs = Thermostat(1);
        ASSERT_NE(upstairs, nullptr);
    }
    static std::uint8_t Raw(int fahrenheit) { return static_cast<std::uint8_t>(((fahrenheit - 32) * 5 / 9.0 + 40) * 2 + 0.5); }
    static CTemp F(int degrees) { return CTemp(CTemp::kFahrenheit, degrees, 0); }
    CHAITStat* Thermostat(int number) { return link->ThermostatByNetID(number); }
    // Until a thermostat status poll has been answered.
    bool NextThermostatStatus() {
        Taken();
        return Drive([&] {
            for (const std::string& line : Lines())
                if (line.rfind("30 ", 0) == 0) return Idle();
            return false;
        });
    }
    // A record as the controller sends it, handed straight to the thermostat.
    void Record(std::uint8_t room, std::uint8_t heat, std::uint8_t cool, std::uint8_t mode, std::uint8_t fan, std::uint8_t hold) {
        const std::uint8_t record[] = {0, room, heat, cool, mode, fan, hold};
        upstairs->OmniStatus(record);
    }
    // The commands the controller took, after the calls made since the last Taken().
    V Sent() {
        EXPECT_TRUE(Settle());
        return Commands();
    }

    CHAITStat* upstairs = nullptr;
};

TEST_F(HAITStatTest, TheUploadedNamesMakeTheThermostatsAndTheirRecordsAreRegistered) {
    StartWithThermostats();
    ASSERT_NE(Thermostat(3), nullptr);
    EXPECT_TRUE(upstairs->Name() == "Upstairs");
    EXPECT_TRUE(Thermostat(3)->Name() == "Basement");
    EXPECT_EQ(upstairs->KeepsOwnSchedule(), 1);
    ASSERT_TRUE(NextThermostatStatus());
    CHVACState state = upstairs->GetState();
    EXPECT_EQ(state.roomTemp.T(CTemp::kFahrenheit, 0), 72);
    EXPECT_EQ(state.heatSetpoint.T(CTemp::kFahrenheit, 0), 68);
    EXPECT_EQ(state.coolSetpoint.T(CTemp::kFahrenheit, 0), 76);
    EXPECT_EQ(state.hvacState, 1);
    EXPECT_EQ(Thermostat(3)->GetState().hvacState, 0);
    // Names uploaded again make no second thermostat.
    link->Reset();
    ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); }));
    EXPECT_EQ(link->Thermostats().size(), 2u);

    // Mode bytes, with and without the heat pump; fan; hold.
    const struct {
        std::uint8_t mode;
        bool heatPump;
        int state;
    } kModes[] = {{0, false, 0}, {1, false, 1}, {2, false, 3}, {3, false, 4}, {4, false, 1}, {4, true, 2}, {9, false, 0}};
    for (const auto& c : kModes) {
        upstairs->SetConfigDropList(c.heatPump ? 1 : 0);
        Record(Raw(70), Raw(66), Raw(78), c.mode, 1, 0xFF);
        EXPECT_EQ(upstairs->GetState().hvacState, c.state) << int(c.mode) << c.heatPump;
    }
    state = upstairs->GetState();
    EXPECT_EQ(state.roomTemp.T(CTemp::kFahrenheit, 0), 70);
    EXPECT_EQ(state.fanState, 1);
    EXPECT_EQ(state.programState, CHVACState::kPermanentHold);
    // Room readings of 0 and 255 are none; the hold ends.
    Record(0, Raw(66), Raw(78), 1, 0, 0);
    Record(255, Raw(66), Raw(78), 1, 0, 0);
    state = upstairs->GetState();
    EXPECT_EQ(state.roomTemp.T(CTemp::kFahrenheit, 0), 70);
    EXPECT_EQ(state.fanState, 0);
    EXPECT_EQ(state.programState, CHVACState::kFollowSchedule);
    // The thermostats go with the security component.
    CSystem::Instance()->FamilyByFamily(0)->DeleteComponent(alarm);
    alarm = nullptr;
    EXPECT_TRUE(link->Thermostats().empty());
}

TEST_F(HAITStatTest, ClimateCallsGoAsThermostatCommandsAndTheStatusRightAfterIsNotTaken) {
    StartWithThermostats();
    ASSERT_TRUE(NextThermostatStatus());
    const struct {
        std::function<int()> call;
        int result;
        V commands;
    } kCases[] = {
        {[&] { return upstairs->CoolSetpoint(F(130)); }, 1, {"67 180 1"}},
        {[&] { return upstairs->HeatSetpoint(F(0)); }, 1, {"66 44 1"}},
        {[&] { return upstairs->HeatSetpoint(F(0)); }, 1, {}},
        {[&] { return upstairs->HeatSetpoint(F(70)); }, 1, {"66 " + std::to_string(Raw(70)) + " 1"}},
        {[&] { return upstairs->SetHVACState(3); }, 1, {"68 2 1"}},
        {[&] { return upstairs->SetHVACState(2); }, 1, {"68 4 1"}},
        {[&] { return upstairs->SetHVACState(4); }, 1, {"68 3 1"}},
        {[&] { return upstairs->SetHVACState(4); }, 1, {}},
        // The fan answers whether its change went out.
        {[&] { return upstairs->SetFanState(1); }, 1, {"69 1 1"}},
        {[&] { return upstairs->SetFanState(1); }, 0, {}},
        {[&] { return upstairs->SetProgramState(CHVACState::kPermanentHold); }, 1, {"70 255 1"}},
        // Held: the hold goes off around a new set point.
        {[&] { return upstairs->CoolSetpoint(F(74)); }, 1, {"70 0 1", "67 " + std::to_string(Raw(74)) + " 1", "70 255 1"}},
        {[&] { return upstairs->SetProgramState(CHVACState::kFollowSchedule); }, 1, {"70 0 1"}},
    };
    for (const auto& c : kCases) {
        Taken();
        EXPECT_EQ(c.call(), c.result) << (c.commands.empty() ? "" : c.commands[0]);
        EXPECT_EQ(Sent(), c.commands);
    }
    // The controller's record of just before the command does not undo it; 2 s later it counts.
    upstairs->CoolSetpoint(F(75));
    Record(Raw(72), Raw(68), Raw(76), 1, 0, 0);
    EXPECT_EQ(upstairs->GetState().coolSetpoint.T(CTemp::kFahrenheit, 0), 75);
    Advance(CHAITStat::kCommandQuietMs);
    Record(Raw(72), Raw(68), Raw(76), 1, 0, 0);
    EXPECT_EQ(upstairs->GetState().coolSetpoint.T(CTemp::kFahrenheit, 0), 76);
    // The humidity set points are the stand-alone network's.
    EXPECT_EQ(upstairs->HumidSetpoint(40), 0);
}

TEST_F(HAITStatTest, TheHeatPumpChoiceBringsItsEmergencyHeatEventsAndTheStackFollowsTheLink) {
    StartWithThermostats();
    CQMMSG list(0, 0);
    ASSERT_EQ(upstairs->LoadConfigDropList(&list), 1);
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 0);
    EXPECT_EQ(list.X_GetInt(), 2);
    EXPECT_TRUE(list.GetString() == "Conventional");
    EXPECT_EQ(list.X_GetInt(), 0);
    EXPECT_TRUE(list.GetString() == "Heat Pump (Emergency Heat)");
    EXPECT_EQ(list.X_GetInt(), 1);
    const int id = upstairs->ID();
    const struct {
        CEventServer::Kind kind;
        int number;
    } kEntries[] = {{CEventServer::kCommand, 1404}, {CEventServer::kEvent, 2326}, {CEventServer::kEvent, 2327}, {CEventServer::kEvent, 2328}, {CEventServer::kCondition, 3514}};
    for (int choice : {1, 0}) {
        upstairs->SetConfigDropList(choice);
        EXPECT_EQ(upstairs->HeatPump(), choice == 1);
        for (const auto& entry : kEntries) EXPECT_EQ(CEventServer::IsRegistered(entry.kind, id, entry.number), choice == 1) << entry.number;
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(upstairs->CommandStackEmpty(), 1);
    upstairs->SetHVACState(3);
    EXPECT_EQ(upstairs->CommandStackEmpty(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(upstairs->CommandStackEmpty(), 1);
    // A controller that stops answering leaves its thermostats lost.
    {
        auto lock = sim.Lock();
        sim.silent = true;
    }
    ASSERT_TRUE(Drive([&] { return link->AwaitingReply(); }));
    Advance(CHAIInterface::kReplyMs);
    system->IdlePass();
    EXPECT_EQ(upstairs->GetState().hvacState, CHVACSystem::kLost);
    EXPECT_EQ(Thermostat(3)->GetState().hvacState, CHVACSystem::kLost);
}

}  // namespace
