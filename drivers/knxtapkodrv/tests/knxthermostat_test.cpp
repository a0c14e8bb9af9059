// The KNX thermostat on the Tapko interface against the simulated module and its room
// controller: the poll, received values, set-point, mode and fan writes, the status trace, lost
// answers and the saved data.
#include "common/memoryfile.h"
#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "knxtapkofixture.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;

// The room controller's objects: room temperature 4/0/0 (8192), set point 4/0/1, shift 4/0/2,
// comfort 4/0/3, night 4/0/5, protection 4/0/6, heating 4/0/7; cooling 4/1/0 (8448), fan mode
// 4/1/1, fan level 4/1/2. Standby and operating mode have no address; increment 0.5.
std::string Thermostat(const std::string& name, const std::string& shift = "8194", const std::string& mode = "-1",
                       const std::string& increment = "5", bool link = true) {
    return R"({ "name": ")" + name + R"(", "type": 2014)" + (link ? R"(, "link": "KNX")" : "") + R"(, "trace": true, "config": [12,
  0, 8192, 68, 1, 8193, 68, 2, )" + shift + R"(, 46, 3, 8195, 0, 4, -1, 0, 5, 8197, 0, 6, 8198, 0, 21, )" + mode + R"(, 199,
  7, 8199, 0, 8, 8448, 39, 9, 8449, 0, 10, 8450, 0, )" + increment + "] }";
}

class KnxThermostatTest : public KnxTapkoTest {
protected:
    void StartWith(const std::string& components, const char* name = "Room") {
        StartHouse(components);
        thermostat = Component<CThermostatKNX>(name);
        ASSERT_NE(thermostat, nullptr);
        CCallLog::Clear();
    }
    // The next status query: the interface polls its next thermostat.
    Lines Poll(std::size_t n) {
        clock.Advance(2000);
        return Sent(n);
    }
    Lines Sent(std::size_t n) {
        EXPECT_TRUE(PassUntil([&] { return Commands().size() >= n && Quiet(); }));
        Lines lines = Commands();
        auto lock = sim.Lock();
        ClearCommands();
        return lines;
    }
    bool Telegram(const std::string& address, int lengthClass, const std::string& value) {
        return sim.ChangeBusValue("1.1.7", address, {lengthClass, value});
    }
    std::string Registered(const char* call, int value) { return Call(call, thermostat->ID(), value); }
    void Online() { thermostat->RegisterHVACState(0); }

    CThermostatKNX* thermostat = nullptr;
};

TEST_F(KnxThermostatTest, ThePollReadsEveryDatapointWhileOfflineAndTheModesWhileOnline) {
    StartWith(Thermostat("Room"));
    EXPECT_EQ(Poll(10), (Lines{"trs (4/0/0)", "trs (4/0/1)", "trs (4/0/2)", "trs (4/0/3)", "trs (4/0/5)", "trs (4/0/6)",
                               "trs (4/0/7)", "trs (4/1/0)", "trs (4/1/1)", "trs (4/1/2)"}));
    Online();
    EXPECT_EQ(Poll(4), (Lines{"trs (4/0/2)", "trs (4/0/3)", "trs (4/0/5)", "trs (4/0/6)"}));
    // After a set-point write the set point is read back once, by the first poll 3 s later.
    ASSERT_TRUE(Telegram("4/0/1", 2, "$0C $33"));
    ASSERT_TRUE(PassUntil([&] { return thermostat->SetpointValue().T(CTemp::kCelsius, 2) == 2150; }));
    EXPECT_EQ(thermostat->Setpoint(CTemp(CTemp::kCelsius, 2250, 2)), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (4/0/2 $01) $02"});
    EXPECT_EQ(Poll(4).size(), 4u);
    clock.Advance(1500);
    EXPECT_EQ(Poll(5), (Lines{"trs (4/0/1)", "trs (4/0/2)", "trs (4/0/3)", "trs (4/0/5)", "trs (4/0/6)"}));
    EXPECT_EQ(Poll(4).size(), 4u);
}

TEST_F(KnxThermostatTest, ReceivedValuesBecomeTheThermostatState) {
    StartWith(Thermostat("Room"));
    ASSERT_TRUE(Telegram("4/0/0", 2, "$0C $33"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterRoomTemp("); }));
    const CTemp room = thermostat->GetState().roomTemp;
    EXPECT_EQ(room.Scale(), CTemp::kCelsius);
    EXPECT_EQ(room.T(CTemp::kCelsius, 2), 2150);
    CCallLog::Clear();
    ASSERT_TRUE(Telegram("4/0/0", 2, "$7F $FF"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterRoomTemp("); }));
    EXPECT_EQ(thermostat->GetState().roomTemp.T(CTemp::kCelsius, 2), 0);
    EXPECT_TRUE(TraceHas("ERROR: Received invalid value for Current Temperature"));

    struct Case {
        const char* address;
        int lengthClass;
        const char* value;
        std::string call;
    };
    for (const Case& c : {Case{"4/0/7", 0, "$01", Registered("RegisterHeatRelayOn", 1)},
                          Case{"4/1/0", 1, "$20", Registered("RegisterCoolRelayOn", 1)},
                          Case{"4/1/1", 0, "$00", Registered("RegisterFanState", 1)},
                          Case{"4/1/2", 0, "$01", Registered("RegisterFanRelayOn", 1)},
                          Case{"4/0/5", 0, "$01", "RegisterOperMode(" + std::to_string(thermostat->ID()) + ", 0, 1, 0)"}}) {
        ASSERT_TRUE(Telegram(c.address, c.lengthClass, c.value));
        EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains(c.call); })) << c.call;
    }
    // The reported operating mode is the thermostat's HVAC state, and its fan relay is kept.
    EXPECT_EQ(thermostat->GetState().hvacState, 9);
    EXPECT_EQ(thermostat->GetState().fanRelayOn, 1);
    // Comfort off while night and protection are off leaves the room controller in standby.
    ASSERT_TRUE(Telegram("4/0/5", 0, "$00"));
    ASSERT_TRUE(Telegram("4/0/3", 0, "$01"));
    ASSERT_TRUE(Telegram("4/0/3", 0, "$00"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count("RegisterOperMode(") == 4; }));
    Online();
    thermostat->TraceStatus();
    EXPECT_TRUE(TraceHas("Standby Mode   "));
}

TEST_F(KnxThermostatTest, BadValuesAreTracedAndChangeNothing) {
    StartWith(Thermostat("Room"));
    thermostat->OnValue("9/9/9", "$01", 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_TStat, 819)"));
    EXPECT_TRUE(TraceHas("Error: Data Point not found for Group Address: 9/9/9"));
    thermostat->OnValue("4/0/0", "$0C", 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_TStat, 559)"));
    EXPECT_TRUE(TraceHas("Error: Data cannot be parsed: (F16) $0C"));
    EXPECT_FALSE(CCallLog::Contains("RegisterRoomTemp("));
    // A lighting datapoint in a thermostat's table is no function of it.
    CQMMSG record(0, 0);
    for (int v : {1, 11, 9000, 0, 5}) record.PutInt(v);
    record.ResetRead();
    thermostat->SetTStatSpecificData(&record);
    thermostat->OnValue("4/3/40", "$01", 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_TStat, 805)"));
    EXPECT_TRUE(TraceHas("Error: Unsupported Data Point Type: (11) Switch Control/Status"));
    // A record of more datapoints than a thermostat can have is refused.
    CQMMSG big(0, 0);
    big.PutInt(1025);
    big.ResetRead();
    thermostat->SetTStatSpecificData(&big);
    EXPECT_EQ(thermostat->FindByType(11), nullptr);
}

TEST_F(KnxThermostatTest, ASetPointChangeSendsTheShiftStepsOrTheSetPoint) {
    StartWith(Thermostat("Room") + ", " + Thermostat("Hall", "-1") + ", " + Thermostat("Attic", "8194", "-1", "0"));
    ASSERT_TRUE(Telegram("4/0/1", 2, "$0C $33"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count("RegisterSetpoint(") == 3; }));
    struct Case {
        int hundredths;
        const char* line;
    };
    for (const Case& c : {Case{2250, "tds (4/0/2 $01) $02"}, Case{2150, "tds (4/0/2 $01) $00"}, Case{2100, "tds (4/0/2 $01) $FF"}}) {
        EXPECT_EQ(thermostat->Setpoint(CTemp(CTemp::kCelsius, c.hundredths, 2)), 1);
        EXPECT_EQ(Sent(1), Lines{c.line});
    }
    // Without a shift datapoint the set point itself is written.
    auto* hall = Component<CThermostatKNX>("Hall");
    EXPECT_EQ(hall->Setpoint(CTemp(CTemp::kCelsius, 2250, 2)), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (4/0/1 $02) $0C $65"});
    // An increment of 0 cannot be stepped: reported, nothing sent.
    EXPECT_EQ(Component<CThermostatKNX>("Attic")->Setpoint(CTemp(CTemp::kCelsius, 2250, 2)), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_TStat, 247)"));
    Passes(5);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(KnxThermostatTest, ModesWriteTheOperatingModeOrTheModeObjects) {
    StartWith(Thermostat("Room") + ", " + Thermostat("Office", "8194", "8705"));
    EXPECT_EQ(thermostat->SetHVACState(8), 1);
    EXPECT_EQ(Sent(4), (Lines{"tds (4/0/2 $01) $00", "tds (4/0/3 $00) $00", "tds (4/0/5 $00) $00", "tds (4/0/6 $00) $00"}));
    EXPECT_EQ(thermostat->SetHVACState(7), 1);
    EXPECT_EQ(Sent(4), (Lines{"tds (4/0/2 $01) $00", "tds (4/0/5 $00) $00", "tds (4/0/6 $00) $00", "tds (4/0/3 $00) $01"}));
    // The same mode again sends nothing.
    EXPECT_EQ(thermostat->SetHVACState(7), 1);
    auto* office = Component<CThermostatKNX>("Office");
    EXPECT_EQ(office->SetHVACState(9), 1);
    EXPECT_EQ(Sent(2), (Lines{"tds (4/0/2 $01) $00", "tds (4/2/1 $01) $03"}));

    // The fan: a change writes the auto/manual object, the same state again nothing.
    EXPECT_EQ(thermostat->SetFanState(1), 1);
    EXPECT_EQ(thermostat->SetFanState(1), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (4/1/1 $00) $00"});
    EXPECT_EQ(thermostat->FanState(), 1);
}

TEST_F(KnxThermostatTest, TheStatusLineFitsTheNameToTwentyCharacters) {
    StartWith(Thermostat("Upstairs Living Room") + ", " + Thermostat("Upstairs Living Rooms"), "Upstairs Living Room");
    Online();
    thermostat->TraceStatus();
    EXPECT_TRUE(TraceHas(" Upstairs Living Room  Idling   999.0C  999.0C   0  Standby Mode     Fan Auto   (OFF)"));
    auto* other = Component<CThermostatKNX>("Upstairs Living Rooms");
    other->TraceStatus();
    EXPECT_TRUE(TraceHas(" Upstairs Living Ro..  Offline  ..."));
}

TEST_F(KnxThermostatTest, ReadsLostTwiceAndADisconnectMarkTheThermostatLost) {
    StartWith(Thermostat("Room"));
    Online();
    {
        auto lock = sim.Lock();
        sim.SetUnknownRead(TapkoSimulator::UnknownRead::kSilent);
    }
    // The table holds none of the room controller's addresses: its reads go unanswered. The
    // first is sent again once; when that times out too, the other three are dropped.
    clock.Advance(2000);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 1; }));
    EXPECT_EQ(bus->NQueued(), 3);
    clock.Advance(10001);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 2; }));
    clock.Advance(10001);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Registered("RegisterHVACState", 5)); })) << CCallLog::Count("RegisterHVACState");
    EXPECT_EQ(bus->NQueued(), 0);

    Online();
    bus->Connected(0);
    EXPECT_EQ(thermostat->GetState().hvacState, 5);
}

TEST_F(KnxThermostatTest, SavedDataKeepTheDatapointsAndTheIncrementByVersion) {
    StartWith(Thermostat("Room", "8194", "-1", "10"));
    // The thermostats of a house are numbered on from the highest.
    EXPECT_EQ(thermostat->DeviceNetID(), 1);
    CQMMSG record(0, 0);
    thermostat->GetTStatSpecificData(&record);
    record.ResetRead();
    std::int32_t count = 0, type = 0, address = 0;
    record.GetInt(&count);
    record.GetInt(&type);
    record.GetInt(&address);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(address, 8192);

    struct Case {
        int version;
        bool datapoints;
        double increment;
    };
    CSystemComponentDef def(2014, "KNX Thermostat", "Thermostat ID", 0, 0);
    for (const Case& c : {Case{350, false, 0.5}, Case{355, true, 0.5}, Case{362, true, 1.0}}) {
        CMemoryFile file;
        ASSERT_EQ(thermostat->WriteData(&file, c.version), 1);
        CThermostatKNX copy(&def);
        copy.SetDeviceNetID(7);
        ASSERT_EQ(copy.ReadData(&file, c.version), 1) << c.version;
        EXPECT_EQ(copy.FindByType(1) != nullptr, c.datapoints) << c.version;
        if (c.datapoints) {
            EXPECT_EQ(copy.FindByType(1)->GroupAddress(), 8193);
        }
        EXPECT_GE(CThermostatKNX::HighestID(), 7);
        EXPECT_DOUBLE_EQ(copy.SetpointIncrement(), c.increment) << c.version;
    }
}

TEST_F(KnxTapkoTest, WithoutATapkoInterfaceTheThermostatCommandsAnswerZero) {
    ASSERT_TRUE(LoadHouse(QM_KNXTAPKODRV_PLUGIN, R"({ "components": [ )" + Thermostat("Room", "8194", "-1", "5", false) + R"( ] })"));
    auto* thermostat = dynamic_cast<CThermostatKNX*>(system->ComponentByName("Room"));
    ASSERT_NE(thermostat, nullptr);
    EXPECT_EQ(thermostat->Setpoint(CTemp(CTemp::kCelsius, 2250, 2)), 0);
    EXPECT_EQ(thermostat->SetHVACState(7), 0);
    EXPECT_EQ(thermostat->SetFanState(1), 0);
    EXPECT_EQ(thermostat->FanState(), 0);
    thermostat->Poll();
}

}  // namespace
}  // namespace qmtest
