// The Infinity interface against the simulated access module: discovery, the polls, the system
// modes, the module's clock, cut and broken lines, and a restart from the saved data.
#include "infinityfixture.h"
#include "varkel/house/numericinput.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;

class InfinityInterfaceTest : public InfinityTest {
protected:
    std::string Registered(const char* call, CCarrierTStat* thermostat, int value) { return Call(call, thermostat->ID(), value); }
    // A registered temperature as the call log writes it, Fahrenheit.
    static std::string Degrees(const char* call, CCarrierTStat* thermostat, int value) {
        return std::string(call) + "(" + std::to_string(thermostat->ID()) + ", " + std::to_string(value) + "F)";
    }
    // A thermostat's state as the zones vote: room temperature and set points, Fahrenheit.
    static void Holds(CCarrierTStat* thermostat, int room, int heat, int cool) {
        thermostat->RegisterRoomTemp(CTemp(0, room, 0));
        thermostat->RegisterHeatSetpoint(CTemp(0, heat, 0));
        thermostat->RegisterCoolSetpoint(CTemp(0, cool, 0));
    }
    void Line(const std::string& line) { bus->ProcessLine(line.c_str(), static_cast<int>(line.size())); }
};

TEST_F(InfinityInterfaceTest, DiscoveryMakesAThermostatOfEveryAnsweringZoneAndARestartKeepsThem) {
    {
        auto lock = sim.Lock();
        sim.AddZone(1, 1, "Living Room").roomTemp = 71;
        sim.AddZone(1, 3, "");
        sim.SystemAt(2).outsideTemp = "NAK";
    }
    Start("", true);
    // The first zone poll follows the discovery and the names.
    ASSERT_TRUE(Drive([&] { return HasLine("S1Z1HOLD?"); }));
    Texts discovery;
    for (int system = 1; system <= 2; ++system) {
        for (int zone = 1; zone <= 8; ++zone) discovery.push_back("S" + std::to_string(system) + "Z" + std::to_string(zone) + "RT?");
        discovery.push_back("S" + std::to_string(system) + "Z1RH?");
        discovery.push_back("S" + std::to_string(system) + "OAT?");
    }
    discovery.insert(discovery.end(), {"S1Z1NAME?", "S1Z3NAME?"});
    const Texts lines = Lines();
    EXPECT_EQ(Texts(lines.begin(), lines.begin() + 22), discovery);

    CCarrierTStat* living = Thermostat(1, 1);
    CCarrierTStat* third = Thermostat(1, 3);
    ASSERT_NE(living, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2008, System 1 Zone 1, 1)"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2008, System 1 Zone 3, 1)"));
    EXPECT_EQ(CCallLog::Count("NotifyLayoutChanged()"), 1);
    // The module's name replaces the made one; an empty name does not.
    EXPECT_TRUE(living->Name() == "Living Room");
    EXPECT_TRUE(third->Name() == "System 1 Zone 3");
    EXPECT_TRUE(CCallLog::Contains(Degrees("RegisterRoomTemp", living, 71)));
    EXPECT_EQ(living->GetState().roomTemp.T(0, 0), 71);
    // Six absent zones of system 1, eight of system 2 and its humidity sensor.
    EXPECT_EQ(TraceCount("ERROR: Timeoout Waiting For Response"), 15);
    ASSERT_NE(bus->InputByUserData(CCarrierInterface::kHumidity1), nullptr);
    EXPECT_TRUE(bus->InputByUserData(CCarrierInterface::kHumidity1)->Name() == "System 1 Humidity");
    ASSERT_NE(bus->InputByUserData(CCarrierInterface::kOutsideTemp1), nullptr);
    EXPECT_TRUE(bus->InputByUserData(CCarrierInterface::kOutsideTemp1)->Name() == "System 1 Outside Temp");
    EXPECT_EQ(bus->InputByUserData(CCarrierInterface::kOutsideTemp1)->Value(), 45);
    EXPECT_EQ(bus->NInputs(), 2);

    // The saved house brings both back on the same link and network ids, and a new discovery
    // finds them there.
    const int livingId = living->ID();
    system->IdlePass();
    Taken();
    Start("", true);
    ASSERT_TRUE(Drive([&] { return HasLine("S2OAT?") && bus->NSendQueue() == 0; }));
    EXPECT_FALSE(HasLine("S1Z1NAME?"));
    living = Component<CCarrierTStat>("Living Room");
    ASSERT_NE(living, nullptr);
    EXPECT_EQ(living->ID(), livingId);
    EXPECT_EQ(living, Thermostat(1, 1));
    EXPECT_NE(Component<CCarrierTStat>("System 1 Zone 3"), nullptr);
    EXPECT_EQ(Component<CCarrierTStat>("System 1 Zone 3"), Thermostat(1, 3));
    EXPECT_EQ(system->NHVAC(), 2);
}

TEST_F(InfinityInterfaceTest, ModeAnswersRegisterTheSystemsModeAndRelaysOnItsZones) {
    Start(Zone("Warm", 257) + ", " + Zone("Cold", 258) + ", " + Zone("Other", 513));
    CCarrierTStat* warm = Thermostat(1, 1);
    CCarrierTStat* cold = Thermostat(1, 2);
    CCarrierTStat* other = Thermostat(2, 1);
    ASSERT_TRUE(warm && cold && other);
    Holds(warm, 80, 68, 76);
    Holds(cold, 60, 68, 76);
    const struct {
        const char* line;
        int mode, fan, heat, cool;
    } cases[] = {
        {"S1MODE:AUTO1", 4, 1, 1, 0},  // one zone to cool, one to heat: heating wins the tie
        {"S1MODE:AUTO0", 4, 0, 0, 0},  {"S1MODE:HEAT1", 1, 1, 1, 0}, {"S1MODE:COOL1", 3, 1, 0, 1},
        {"S1MODE:EHEAT0", 2, 0, 0, 0}, {"S1MODE:ACK", 2, 0, 0, 0},   {"S1MODE:OFF", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CCallLog::Clear();
        Line(c.line);
        const CCarrierInterface::SystemMode mode = bus->SystemModeOf(1);
        EXPECT_EQ(mode.mode, c.mode) << c.line;
        EXPECT_EQ(mode.fanOn, c.fan) << c.line;
        EXPECT_EQ(mode.heatOn, c.heat) << c.line;
        EXPECT_EQ(mode.coolOn, c.cool) << c.line;
        for (CCarrierTStat* zone : {warm, cold}) {
            EXPECT_TRUE(CCallLog::Contains(Registered("RegisterHVACState", zone, c.mode))) << c.line;
            EXPECT_TRUE(CCallLog::Contains(Registered("RegisterHeatRelayOn", zone, c.heat))) << c.line;
            EXPECT_TRUE(CCallLog::Contains(Registered("RegisterCoolRelayOn", zone, c.cool))) << c.line;
            EXPECT_TRUE(CCallLog::Contains(Registered("RegisterFanRelayOn", zone, c.fan))) << c.line;
        }
        EXPECT_FALSE(CCallLog::Contains(Registered("RegisterHVACState", other, c.mode))) << c.line;
    }
    // Cooling votes win outright.
    Holds(cold, 79, 68, 76);
    Line("S1MODE:AUTO1");
    EXPECT_EQ(bus->SystemModeOf(1).coolOn, 1);
    EXPECT_EQ(bus->SystemModeOf(1).heatOn, 0);
    // A fan that runs on its own keeps the fan relay on in an idle system.
    cold->RegisterFanState(3);
    CCallLog::Clear();
    Line("S1MODE:HEAT0");
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterFanRelayOn", cold, 1)));
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterFanRelayOn", warm, 0)));
    // A cut mode line changes nothing.
    Line("S2MODE");
    EXPECT_EQ(bus->SystemModeOf(2).mode, 0);
}

TEST_F(InfinityInterfaceTest, PollsAskTheSystemsThenEachZoneInTurnAndCommandsPassThem) {
    {
        auto lock = sim.Lock();
        sim.AddZone(1, 1, "One").roomTemp = 60;
        sim.AddZone(1, 2, "Two");
    }
    Start(Zone("One", 257) + ", " + Zone("Two", 258));
    CCarrierTStat* one = Thermostat(1, 1);
    ASSERT_NE(one, nullptr);
    bus->UpdateSensor(CCarrierInterface::kHumidity1, "40", 2);
    ASSERT_TRUE(Drive([&] { return Lines().size() >= 10; }));
    const Texts polls = Lines();
    EXPECT_EQ(Texts(polls.begin(), polls.begin() + 10), (Texts{"S1Z1RT?", "S1Z1HOLD?", "S1Z1HTSP?", "S1Z1CLSP?", "S1Z1FAN?", "S1Z2RT?", "S1Z2HOLD?", "S1Z2HTSP?",
                              "S1Z2CLSP?", "S1Z2FAN?"}));
    EXPECT_EQ(one->GetState().roomTemp.T(0, 0), 60);
    // Every 10 s the systems that have thermostats, and the sensors that exist.
    Taken();
    Advance(CCarrierInterface::kPollMs + 1);
    ASSERT_TRUE(Drive([&] { return HasLine("S1Z1RH?"); }));
    const Texts lines = Lines();
    const auto mode = std::find(lines.begin(), lines.end(), "S1MODE?");
    ASSERT_NE(mode, lines.end());
    EXPECT_EQ(Texts(mode, mode + 2), (Texts{"S1MODE?", "S1Z1RH?"}));
    EXPECT_EQ(one->GetState().hvacState, 1);
    EXPECT_EQ(one->GetState().heatRelayOn, 1);
    // A command goes before the queued polls.
    ASSERT_TRUE(Drive([&] { return bus->NPollQueue() > 1; }));
    Taken();
    EXPECT_EQ(one->CoolSetpoint(CTemp(0, 80, 0)), 1);
    ASSERT_TRUE(Drive([&] { return HasLine("S1Z1CLSP!80"); }));
    // At most the line on its way when the command came goes before it.
    const Texts after = Lines();
    EXPECT_LE(std::find(after.begin(), after.end(), "S1Z1CLSP!80") - after.begin(), 1) << testing::PrintToString(after);

    // A full poll queue takes no more zone queries, and the system polls wait.
    while (bus->NPollQueue() <= CCarrierInterface::kMaxPollQueue) bus->QueueZoneQuery(257, "RT");
    bus->QueueZoneQuery(257, "RT");
    EXPECT_EQ(bus->NPollQueue(), CCarrierInterface::kMaxPollQueue + 1);
    Advance(CCarrierInterface::kPollMs + 1);
    bus->OnInterfaceIdle();
    EXPECT_EQ(bus->NPollQueue(), CCarrierInterface::kMaxPollQueue + 1);
}

TEST_F(InfinityInterfaceTest, TheClockIsSetOnBothSystemsEverySixMinutes) {
    platform::SystemTime now;
    now.wYear = 2026, now.wMonth = 12, now.wDay = 16, now.wDayOfWeek = 3, now.wHour = 0, now.wMinute = 5;
    Start();
    Advance(CCarrierInterface::kClockMs + 1);
    clock.SetLocalTime(now);
    ASSERT_TRUE(Drive([&] { return Lines().size() >= 4; }));
    EXPECT_EQ(Lines(), (Texts{"S1Day!3", "S2Day!3", "S1TIME!12:05 A", "S2TIME!12:05 A"}));
    Taken();
    Advance(CCarrierInterface::kPollMs + 1);
    Passes(5);
    EXPECT_TRUE(Lines().empty());
    Advance(CCarrierInterface::kClockMs);
    now.wHour = 13;
    clock.SetLocalTime(now);
    ASSERT_TRUE(Drive([&] { return Lines().size() >= 4; }));
    EXPECT_EQ(Lines()[2], "S1TIME!01:05 P");
}

TEST_F(InfinityInterfaceTest, CutSplitAndBrokenLinesNeverStopTheLink) {
    {
        auto lock = sim.Lock();
        sim.AddZone(1, 1, "One");
        sim.SetSplitAnswers(true);
        sim.SetLeadingLineEnds(true);
    }
    Start(Zone("One", 257));
    CCarrierTStat* one = Thermostat(1, 1);
    ASSERT_NE(one, nullptr);
    // Each answer arrives in two reads behind empty lines, and is parsed once.
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Degrees("RegisterCoolSetpoint", one, 76)); }));
    EXPECT_EQ(TraceCount("RECV: S1Z1RT:72"), 1);
    EXPECT_EQ(CCallLog::Count(Degrees("RegisterRoomTemp", one, 72)), 1);
    EXPECT_EQ(TraceCount("WARNING: Fragmented Message"), 0);
    // From here the zone is silent, so that only the test's bytes arrive.
    {
        auto lock = sim.Lock();
        sim.SetSplitAnswers(false);
        sim.SetLeadingLineEnds(false);
        sim.ZoneAt(1, 1).silent = true;
    }
    const auto unanswered = [&] {
        auto lock = sim.Lock();
        return !sim.Splitting() && bus->PendingKey() == 257;
    };
    ASSERT_TRUE(PassUntil(unanswered));
    Passes(10);
    ASSERT_TRUE(unanswered());

    // A remainder older than a second is dropped.
    ASSERT_TRUE(sim.Send("S1Z1RT:5"));
    ASSERT_TRUE(CommUntil([&] { return bus->NBuffered() == 8; }));
    Advance(CCarrierInterface::kFragmentMs + 1);
    ASSERT_TRUE(sim.Send("9\r\n"));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("WARNING: Fragmented Message") == 1; }));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("RECV: 9") == 1; }));
    EXPECT_EQ(TraceCount("RECV: S1Z1RT:59"), 0);

    // More than the buffer holds without a line end; answers too long for their fields.
    ASSERT_TRUE(sim.Send(std::string(1100, 'x')));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("WARNING: Buffer Overrun") == 1; }));
    EXPECT_TRUE(Asserted("carrieri", 315));
    ASSERT_TRUE(sim.Send("\r\nS1Z1" + std::string(16, 'K') + ":1\r\nS1Z1RT:" + std::string(128, '7') + "\r\n"));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("WARNING: Answer does not fit") == 2; }));

    // An answer for a system or zone the module does not have makes nothing and leaves the wait.
    ASSERT_TRUE(PassUntil([&] { return bus->PendingKey() == 257; }));
    ASSERT_TRUE(sim.Send("S3Z1RT:72\r\nS1Z9RT:72\r\n"));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("RECV: S1Z9RT:72") == 1; }));
    EXPECT_EQ(bus->PendingKey(), 257);
    EXPECT_EQ(system->NHVAC(), 1);
    CCallLog::Clear();
    Advance(CCarrierInterface::kAnswerTimeoutMs);
    Passes(3);
    EXPECT_EQ(TraceCount("ERROR: Timeoout Waiting For Response"), 1);
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterHVACState", one, CHVACSystem::kLost)));
    // A lost line loses every zone.
    one->RegisterHVACState(1);
    bus->Connected(0);
    EXPECT_EQ(one->GetState().hvacState, CHVACSystem::kLost);
}

TEST_F(InfinityInterfaceTest, ANakedSensorMakesNoInputAndAnOverfullSendQueueIsEmptied) {
    Start(Zone("One", 257));
    for (const char* value : {"NAK", "ACK"}) bus->UpdateSensor(CCarrierInterface::kOutsideTemp2, value, 3);
    EXPECT_EQ(bus->NInputs(), 0);
    const std::string line = "S2OAT:51";
    bus->ProcessLine(line.c_str(), static_cast<int>(line.size()));
    ASSERT_NE(bus->InputByUserData(CCarrierInterface::kOutsideTemp2), nullptr);
    const int id = bus->InputByUserData(CCarrierInterface::kOutsideTemp2)->ID();
    EXPECT_TRUE(CCallLog::Contains("RegisterNumericChange(" + std::to_string(id) + ")"));
    CCallLog::Clear();
    bus->ProcessLine(line.c_str(), static_cast<int>(line.size()));
    EXPECT_FALSE(CCallLog::Contains("RegisterNumericChange("));
    // A NAK to a zone's temperature loses the zone.
    const std::string nak = "S1Z1RT:NAK";
    bus->ProcessLine(nak.c_str(), static_cast<int>(nak.size()));
    EXPECT_EQ(Thermostat(1, 1)->GetState().hvacState, CHVACSystem::kLost);

    for (int i = 0; i <= CCarrierInterface::kMaxSendQueue; ++i) bus->QueueLine("S1OAT?\r\n", 0, 0);
    EXPECT_FALSE(Asserted("carrieri", 514));
    bus->QueueLine("S2OAT?\r\n", 0, 0);
    EXPECT_TRUE(Asserted("carrieri", 514));
    EXPECT_EQ(bus->NSendQueue(), 1);
}

}  // namespace
}  // namespace qmtest
