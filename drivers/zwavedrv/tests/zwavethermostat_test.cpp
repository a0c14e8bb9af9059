// The WDTC-20 thermostat on the Leviton interface and a simulated thermostat: its poll, what its
// reports register, its commands, and how it is given up.
#include "drivers/zwavedrv/ZWave_TStat_WDTC20.h"
#include "varkel/climate/hvacserver.h"
#include "zwavefixture.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;

class ZWaveThermostatTest : public ZWaveTest {
protected:
    void SetUp() override {
        {
            auto lock = sim.Lock();
            sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20");
        }
        StartHouse(R"({ "name": "Hall", "type": 2011, "link": "ZWave", "address": 5 })");
        tstat = Component<CThermostatZWaveWDTC20>("Hall");
        ASSERT_NE(tstat, nullptr);
        id = tstat->ID();
    }
    std::string Call(const char* name, const std::string& value) { return std::string(name) + "(" + std::to_string(id) + ", " + value + ")"; }
    // One status query of the core: the thermostat's turn in the poll, answered whole.
    void Poll() {
        ASSERT_TRUE(PassUntil([&] {
            if (Commands().empty() && bus->NQueued() == 0) clock.Advance(100);
            return !Commands().empty();
        }));
        ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 7 && Quiet(); }));
    }
    // The commands sent, less the poll's queries that the set-point waits let in.
    Lines Controls() {
        static const Lines kQueries = {">N5SE64,2", ">N5SE66,2", ">N5SE49,4", ">N5SE67,2,2", ">N5SE67,2,12", ">N5SE67,2,1", ">N5SE67,2,11"};
        Lines sent;
        for (const std::string& line : Commands())
            if (!Contains(kQueries, line)) sent.push_back(line);
        return sent;
    }
    void Deliver(const std::string& line) {
        tstat->OnClassReport(NodeReport(line));
    }

    CThermostatZWaveWDTC20* tstat = nullptr;
    int id = 0;
};

TEST_F(ZWaveThermostatTest, PollAsksItsSevenQueriesAndRegistersTheAnswers) {
    {
        auto lock = sim.Lock();
        LevitonSimulator::Node& node = *sim.NodeByNumber(5);
        node.mode = 2;
        node.operating = 2;
        node.roomTemp = 74;
    }
    Poll();
    EXPECT_EQ(Commands(), (Lines{">N5SE64,2", ">N5SE66,2", ">N5SE49,4", ">N5SE67,2,2", ">N5SE67,2,12", ">N5SE67,2,1", ">N5SE67,2,11"}));
    for (const std::string& call : {Call("RegisterHVACState", "3"), Call("RegisterCoolRelayOn", "1"), Call("RegisterHeatRelayOn", "0"),
                                    Call("RegisterRoomTemp", "74F"), Call("RegisterCoolSetpoint", "78F"), Call("RegisterHeatSetpoint", "68F")})
        EXPECT_TRUE(CCallLog::Contains(call)) << call;
    // Not in energy saving: the energy-saving set points are kept, not registered.
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterHeatSetpoint", "62F")));
    tstat->TraceStatus();
    EXPECT_TRUE(TraceHas("#005 STATE_COOL Normal Cooling   74F   68F  78F   68F/ 62F   78F/ 82F"));
}

TEST_F(ZWaveThermostatTest, ReportsRegisterTheirValues) {
    // Celsius set points are registered in Fahrenheit.
    Deliver("<N005:067,003,001,001,020");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHeatSetpoint", "68F")));
    // A room temperature jump of half the last value waits for the next report to repeat it.
    for (const char* line : {"<N005:049,005,001,009,070", "<N005:049,005,001,009,020", "<N005:049,005,001,009,021"}) Deliver(line);
    EXPECT_EQ(CCallLog::Count(Call("RegisterRoomTemp", "70F")), 1);
    EXPECT_EQ(CCallLog::Count(Call("RegisterRoomTemp", "20F")), 0);
    EXPECT_EQ(CCallLog::Count(Call("RegisterRoomTemp", "21F")), 1);
    // A mode report with two values is no mode.
    Deliver("<N005:064,003,001,002");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", "5")));
    // Energy-saving heat enters the program, a plain mode leaves it.
    Deliver("<N005:064,003,011");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterProgramState", "1")));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", "1")));
    Deliver("<N005:067,003,011,009,060");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHeatSetpoint", "60F")));
    Deliver("<N005:064,003,001");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterProgramState", "0")));
    // Wrong value counts change nothing.
    CCallLog::Clear();
    Deliver("<N005:067,003,001,009");
    Deliver("<N005:049,005,001,009,070,001");
    EXPECT_EQ(CCallLog::Count("Register"), 0);
}

TEST_F(ZWaveThermostatTest, CommandsGoOutAsCommandClassTexts) {
    Deliver("<N005:067,003,001,009,068");
    EXPECT_EQ(tstat->SetHVACState(1), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", "1")));
    EXPECT_EQ(tstat->SetHVACState(3), 1);
    // Auto cannot be sent to this thermostat.
    EXPECT_EQ(tstat->SetHVACState(4), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(ZWave_TStat_WDTC20, 158)"));
    // The set point it holds already is accepted and not sent.
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 68, 0)), 1);
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 1);
    EXPECT_EQ(tstat->CoolSetpoint(CTemp(CTemp::kFahrenheit, 76, 0)), 1);
    ASSERT_TRUE(PassUntil([&] { return Controls().size() >= 4 && Quiet(); }));
    EXPECT_EQ(Controls(), (Lines{">N5SE64,1,1", ">N5SE64,1,2", ">N5SE67,1,1,9,70", ">N5SE67,1,2,9,76"}));
    auto lock = sim.Lock();
    EXPECT_EQ(sim.NodeByNumber(5)->setpoints[1], 70);
    EXPECT_EQ(sim.NodeByNumber(5)->mode, 2);
}

TEST_F(ZWaveThermostatTest, EnergySavingSendsItsOwnSetpointsAndTheBasicSetLeavesIt) {
    Deliver("<N005:064,003,011");
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 64, 0)), 1);
    // A program command ends energy saving; its queued queries go first.
    bus->QueueNodeCommand(5, "SE64,2", CZWaveLevitonCOM::kStatusQuery);
    tstat->RegisterProgramState(0);
    EXPECT_EQ(tstat->HVACCommand(0), 1);
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 66, 0)), 1);
    ASSERT_TRUE(PassUntil([&] { return Controls().size() >= 3 && Quiet(); }));
    EXPECT_EQ(Controls(), (Lines{">N5SE67,1,11,9,64", ">N5SE32,1,255", ">N5SE67,1,1,9,66"}));
}

TEST_F(ZWaveThermostatTest, CelsiusHouseSendsCelsius) {
    CHVACServer::SetTemperatureFormat(1);
    tstat->OnComponentInit();
    CHVACServer::SetTemperatureFormat(0);
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 68, 0)), 1);
    ASSERT_TRUE(PassUntil([&] { return !Commands().empty() && Quiet(); }));
    EXPECT_EQ(Commands().front(), ">N5SE67,1,1,1,20");
}

TEST_F(ZWaveThermostatTest, AnUnansweredThermostatIsLostAndAStatusLineSaysSo) {
    {
        auto lock = sim.Lock();
        sim.NodeByNumber(5)->silent = true;
    }
    EXPECT_EQ(tstat->SetHVACState(0), 1);
    EXPECT_EQ(tstat->SetHVACState(1), 1);
    for (int sent = 1; sent <= 3; ++sent) {
        ASSERT_TRUE(PassUntil([&] { return Commands().size() >= static_cast<std::size_t>(sent); }));
        clock.Advance(10001);
        Passes(2);
    }
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Call("RegisterHVACState", "5")); }));
    EXPECT_EQ(Commands(), (Lines{">N5SE64,1,0", ">N5SE64,1,0", ">N5SE64,1,0"}));
    EXPECT_EQ(bus->NQueued(), 0);
    EXPECT_TRUE(TraceHas("TIMEOUT 10.0 sec, Command = \">N5SE64,1,0\""));
    tstat->TraceStatus();
    EXPECT_TRUE(TraceHas("#005 STATE_BAD  ...... .......  ....  .... ....  ..../....  ..../...."));
}

TEST_F(ZWaveThermostatTest, WithoutInterfaceNothingIsSent) {
    tstat->SetBridge(nullptr);
    EXPECT_EQ(tstat->SetHVACState(1), 0);
    EXPECT_EQ(tstat->HeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 0);
    EXPECT_EQ(tstat->HVACCommand(0), 0);
    tstat->Poll();
    Passes();
    EXPECT_TRUE(Commands().empty());
}

// The core runs a saved schedule: the period that comes into force at 8:00 goes out once, as
// the thermostat's set points; the one in force when the schedule was kept is left alone.
TEST_F(ZWaveThermostatTest, TheCoreSendsTheSchedulesPeriodOnceWhenItComesIntoForce) {
    platform::SystemTime monday;
    monday.wYear = 2026, monday.wMonth = 12, monday.wDay = 14, monday.wDayOfWeek = 1, monday.wHour = 7, monday.wMinute = 59;
    clock.SetLocalTime(monday);
    Poll();
    {
        std::lock_guard<std::recursive_mutex> lock(tstat->ScheduleLock());
        tstat->SetNWeekMaps(1);
        auto* eight = dynamic_cast<CHVACSetpoint_CoolHeat*>(tstat->WeekMapByModeIndex(0)->Group(0)->Setpoint(1));
        ASSERT_NE(eight, nullptr);
        eight->SetHeatSetpoint(CTemp(CTemp::kFahrenheit, 66, 0));
        eight->SetCoolSetpoint(CTemp(CTemp::kFahrenheit, 80, 0));
    }
    tstat->KeepSchedules();
    Passes();
    const auto sent = [&](const std::string& line) {
        const Lines lines = Commands();
        return std::count(lines.begin(), lines.end(), line);
    };
    EXPECT_EQ(sent(">N5SE67,1,1,9,66"), 0);
    clock.Advance(2 * 60 * 1000);
    ASSERT_TRUE(PassUntil([&] { return sent(">N5SE67,1,1,9,66") == 1 && sent(">N5SE67,1,2,9,80") == 1; }));
    clock.Advance(60 * 1000);
    Passes();
    EXPECT_EQ(sent(">N5SE67,1,1,9,66"), 1);
}

}  // namespace
}  // namespace qmtest
