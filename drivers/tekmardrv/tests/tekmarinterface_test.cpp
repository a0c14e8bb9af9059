// The Tekmar interface against the simulated gateway: connection, discovery, polling with the
// outdoor temperature, the queue's order and merging, time-outs, and what the line brings.
#include "tekmarfixture.h"
#include "varkel/house/numericinput.h"
#include "varkel/runtime/calllog.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;

TEST_F(TekmarTest, ConnectingTurnsSetbackOffAndTheResetDiscoversTheThermostats) {
    {
        // The scope gives the lock back before the house starts, because Frames() takes the same
        // lock each time it looks.
        auto lock = sim.Lock();
        sim.AddThermostat(5);
        sim.AddThermostat(12);
    }
    // The house knows just address 12, while the gateway has 5 as well. The reset asked for here
    // is what starts the discovery.
    StartHouse(Thermostat("Hall", 12), true);
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    EXPECT_TRUE(Traced("TekmarInterfaceCOM CONNECTED."));
    // The trace line alone is not enough: the machine must also have left the discovery state
    // before the results are read.
    ASSERT_TRUE(PollUntil([&] { return Traced("Discovery completed successfully!") && StateID() == CInterfaceTekmar_COM::kIdle; }));
    EXPECT_TRUE(Took("request inventory 0"));
    // 12 is the house's already; 5 is new, attached and saved.
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2012, Tekmar #0005, 1)"));
    // An address that already has a thermostat must not get a second one.
    EXPECT_FALSE(CCallLog::Contains("Tekmar #0012"));
    CThermostatTekmar* found = ThermostatNamed("Tekmar #0005");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->DeviceNetID(), 5);
    EXPECT_EQ(found->TekmarInterface(), bus);
    EXPECT_EQ(bus->ThermostatByAddress(5), found);
    EXPECT_TRUE(Traced("SENT: (Discovr): 0000 Request         DeviceInventory    (  2) { 00 00 }"));
    EXPECT_TRUE(Traced("RCVD: (Discovr): 0005 ResponseRequest DeviceInventory    (  2) { 05 00 }"));
    // Both are polled.
    ASSERT_TRUE(PollUntil([&] { return Took("request type 5 0") && Took("request type 12 0"); }));
    Passes(2);

    // A restart keeps the discovered thermostat on its link.
    StartHouse(Thermostat("Hall", 12));
    // This start asks for no reset and its components name only Hall, so the thermostat at 5 can
    // come only from what the discovery saved. The pointer is fetched anew because the house was
    // loaded again.
    found = ThermostatNamed("Tekmar #0005");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(bus->ThermostatByAddress(5), found);
    // Drops the frames seen so far, so that the request awaited below is one made after the
    // restart.
    Forget();
    ASSERT_TRUE(PollUntil([&] { return Took("request attributes 5 0"); }));
}

TEST_F(TekmarTest, EachStatusQueryPollsTheNextThermostatAndTheOutdoorTemperature) {
    {
        auto lock = sim.Lock();
        // With heat as its only attribute, the thermostat should get a heat set point request and
        // none for cooling or slab.
        sim.AddThermostat(3).attributes = TekmarSimulator::kHeat;
        sim.SetOutdoor(1000);
    }
    StartHouse(Thermostat("Den", 3));
    ASSERT_TRUE(PollUntilTook("request outdoor 0"));
    // Heat only: five requests after the device type, then the outdoor temperature.
    ASSERT_TRUE(PollUntil([&] { return Frames().size() >= 14; }));
    // Frame 0 precedes the polling. Frames 1 to 7 are the first round and the start of the second,
    // and frames 7 to 13 the second round and the start of the third; frame 7 is in both lists,
    // hence the 14 frames awaited.
    const Texts frames = Frames();
    const Texts first(frames.begin() + 1, frames.begin() + 8);
    EXPECT_EQ(first, (Texts{"request type 3 0", "request attributes 3 0", "request mode 3 0", "request demand 3 0", "request temperature 3 0",
                            "request outdoor 0", "request attributes 3 0"}))
        << ::testing::PrintToString(frames);
    // The device type is not asked for again, and the heat set point, absent from the first round,
    // now is.
    const Texts second(frames.begin() + 7, frames.begin() + 14);
    EXPECT_EQ(second, (Texts{"request attributes 3 0", "request mode 3 0", "request demand 3 0", "request temperature 3 0", "request heat 3 7 0",
                             "request outdoor 0", "request attributes 3 0"}));
    CNumericInput* outdoor = bus->InputByUserData(0);
    ASSERT_NE(outdoor, nullptr);
    EXPECT_TRUE(outdoor->Name() == "Tekmar Network Outdoor Temp");
    // The gateway's 1000 is (1000 - 850) / 10 = 15 degrees.
    EXPECT_EQ(outdoor->Value(), 15);
    EXPECT_TRUE(CCallLog::Contains("RegisterNumericChange(" + std::to_string(outdoor->ID()) + ")"));
    // Halves away from zero.
    for (const auto& [raw, degrees] : {std::pair{850, 0}, std::pair{800, -5}, std::pair{855, 1}, std::pair{1234, 38}}) {
        // Called directly, without a frame. 855 is 0.5 and becomes 1, while 1234 is 38.4 and
        // becomes 38.
        bus->OnOutdoorTemperature(raw);
        EXPECT_EQ(outdoor->Value(), degrees) << raw;
    }
}

TEST_F(TekmarTest, UpdatesGoBeforeStatusQueriesAndALaterSetpointReplacesAnEarlierOne) {
    {
        auto lock = sim.Lock();
        sim.AddThermostat(5);
        sim.AddThermostat(6);
    }
    StartHouse(Thermostat("Den", 5) + ", " + Thermostat("Hall", 6));
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    Forget();
    // Nothing leaves while a command is out.
    bus->GotoState(CInterfaceTekmar_COM::kStatusQuery);
    // The last argument stays 0 throughout; the target is the state the machine enters when the
    // command goes out.
    const auto queue = [&](int type, CTekmarMethod* method, int target) { bus->QueueNewCommand(type, method, target, 0); };
    queue(kTekmarRequest, new CTekmarMethod_ModeSetting(5, 0), CInterfaceTekmar_COM::kStatusQuery);
    queue(kTekmarRequest, new CTekmarMethod_ActiveDemand(5, 0), CInterfaceTekmar_COM::kStatusQuery);
    // This 40 never reaches the line: the 44 queued last for the same address and slot takes over
    // its place.
    queue(kTekmarUpdate, new CTekmarMethod_HeatSetpoint(5, 7, 40), CInterfaceTekmar_COM::kConfigureNode);
    queue(kTekmarUpdate, new CTekmarMethod_ModeSetting(5, 3), CInterfaceTekmar_COM::kConfigureNode);
    queue(kTekmarRequest, new CTekmarMethod_CurrentTemperature(6, 0), CInterfaceTekmar_COM::kStatusQuery);
    // The same method for another address is a command of its own and is not merged.
    queue(kTekmarUpdate, new CTekmarMethod_HeatSetpoint(6, 7, 41), CInterfaceTekmar_COM::kConfigureNode);
    // The new value goes out first, where the 40 stood, and not at the end of the queue behind the
    // mode and the other thermostat.
    queue(kTekmarUpdate, new CTekmarMethod_HeatSetpoint(5, 7, 44), CInterfaceTekmar_COM::kConfigureNode);
    // Back in idle the queue may leave, so all seven commands have been sorted and merged before
    // the first one goes.
    bus->GotoState(CInterfaceTekmar_COM::kIdle);
    ASSERT_TRUE(PassUntil([&] { return Frames().size() >= 3 && Quiet(); }));
    // The ResponseUpdates drop the status queries and poll the thermostat next.
    const Texts frames = Frames();
    EXPECT_EQ(Texts(frames.begin(), frames.begin() + 3), (Texts{"update heat 5 7 44", "update mode 5 3", "update heat 6 7 41"}))
        << ::testing::PrintToString(frames);
    // The three status requests were queued too, but were dropped without being sent.
    EXPECT_EQ(bus->NQueued(), 0);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ThermostatAt(5)->heatSetpoint, 44);
        EXPECT_EQ(sim.ThermostatAt(5)->mode, 3);
    }
    Forget();
    ASSERT_TRUE(PollUntil([&] { return Frames().size() >= 2; }));
    // The last update answered was the one for 6, so 6 is polled first, beginning with its device
    // type.
    EXPECT_EQ(Frames()[0], "request type 6 0");
}

TEST_F(TekmarTest, AnUnansweredCommandDropsItsAddressAsksForTheNetworkErrorAndMarksTheMethod) {
    {
        auto lock = sim.Lock();
        // This thermostat exists but gives no answer, so requests to it run into the time-out
        // while those to 4 are answered.
        sim.AddThermostat(3).silent = true;
        sim.AddThermostat(4);
    }
    StartHouse(Thermostat("Den", 3) + ", " + Thermostat("Hall", 4));
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    // No poll of its own comes between.
    bus->SetStatusQueryPeriod(0x7fffffff);
    CThermostatTekmar* den = ThermostatNamed("Den");
    ASSERT_NE(den, nullptr);
    const int denId = den->ID();
    // Only the calls made by the time-outs below may count, not those from the start of the house.
    CCallLog::Clear();
    for (int round = 1; round <= 2; ++round) {
        // The heat set point request to 3 goes out with more for 3 and 4 behind it.
        bus->GotoState(CInterfaceTekmar_COM::kStatusQuery);
        // The second command shares the address of the one that will time out and must vanish with
        // it. The third is for 4 and survives the first round.
        for (CTekmarMethod* method : std::initializer_list<CTekmarMethod*>{
                 new CTekmarMethod_HeatSetpoint(3, 7, 0), new CTekmarMethod_ModeSetting(3, 0), new CTekmarMethod_ModeSetting(4, 0)})
            bus->QueueNewCommand(kTekmarRequest, method, CInterfaceTekmar_COM::kStatusQuery, 0);
        bus->GotoState(CInterfaceTekmar_COM::kIdle);
        Forget();
        ASSERT_TRUE(PassUntil([&] { return Took("request heat 3 7 0"); }));
        // Just past the 10.0 seconds named in the trace.
        Advance(10001);
        // The second time-out reports the thermostat lost and drops the status queries too.
        const Texts expected = round == 1 ? Texts{"request heat 3 7 0", "request error 0", "request mode 4 0"} : Texts{"request heat 3 7 0", "request error 0"};
        ASSERT_TRUE(PassUntil([&] { return Frames().size() >= expected.size() && Quiet(); }));
        EXPECT_EQ(Frames(), expected) << round;
        // The trace is not cleared between the rounds, so the count equals the round.
        EXPECT_EQ(TraceCount("     TIMEOUT 10.0 sec, Command: #0003 Request         HeatSetpoint      "), round);
        // The mark is looked up by method number; 319 has index (319 - 256) / 8 = 7.
        EXPECT_EQ(den->IsTimeoutMarked(319), 1);
        // State 5 is registered by the second time-out and not by the first, so one missed answer
        // does not make a thermostat count as lost.
        EXPECT_EQ(CCallLog::Contains(Call("RegisterHVACState", denId, 5)), round == 2) << round;
    }
    // A report of the method clears its mark.
    Sent(kTekmarRequest, new CTekmarMethod_HeatSetpoint(3, 7, 0), CInterfaceTekmar_COM::kStatusQuery);
    // The thermostat is silent, so its report is handed in directly: address 3, slot 7 and 40 half
    // degrees, that is 20 degrees Celsius.
    Receive(TekmarSimulator::Encode(2, 319, {3, 0, 7, 40}));
    EXPECT_EQ(den->IsTimeoutMarked(319), 0);
}

TEST_F(TekmarTest, AnInventoryThatTimesOutEndsTheDiscoveryWithErrors) {
    StartHouse();
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    bus->SetStatusQueryPeriod(0x7fffffff);
    // Switched off only now, since the connection above needed the gateway's answers.
    sim.SetAnswering(false);
    bus->Reset();
    ASSERT_TRUE(PassUntil([&] { return Took("request inventory 0"); }));
    // The machine stays in the discovery state for as long as the inventory is unanswered.
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kDiscoverTStats);
    Advance(10001);
    Passes(2);
    EXPECT_TRUE(Traced("Discovery completed with ERRORS! Please repeat..."));
    EXPECT_EQ(bus->DiscoverySuccess(), 0);
    // A failed discovery is followed by the same network error request as any other time-out here,
    // so the link goes on working.
    EXPECT_TRUE(PassUntil([&] { return Took("request error 0"); }));
}

TEST_F(TekmarTest, NoiseWrongSumsAndUnhandledRepliesNeverStopTheLink) {
    {
        auto lock = sim.Lock();
        sim.AddThermostat(5);
    }
    StartHouse(Thermostat("Den", 5));
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    bus->SetStatusQueryPeriod(0x7fffffff);
    // A wrong sum is no reply; the time-out brings the line back, and leading bytes are dropped.
    {
        auto lock = sim.Lock();
        sim.SetWrongSums(1);
    }
    Forget();
    bus->QueueNewCommand(kTekmarRequest, new CTekmarMethod_OutdoorTemperature(0), CInterfaceTekmar_COM::kStatusQuery, 0);
    ASSERT_TRUE(PassUntil([&] { return Took("request outdoor 0"); }));
    // Gives the spoiled reply time to arrive; it must leave the command waiting as if nothing had
    // come.
    Passes(5);
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kStatusQuery);
    {
        auto lock = sim.Lock();
        // The length is given because the first byte is zero; without it the string would end
        // there and be empty.
        sim.SetNoise(std::string("\x00\x11", 2));
    }
    Advance(10001);
    // Both the time-out's follow-up request and its answer behind the noise must get through
    // before the link is quiet.
    ASSERT_TRUE(PassUntil([&] { return Took("request error 0") && Quiet(); }));
    EXPECT_TRUE(Traced("RCVD: (Status ): 0000 ResponseRequest NetworkError       (  2) { 00 00 }"));
    // A stuffed 35 in the data does not end the frame, and the reply ends the status query.
    CThermostatTekmar* den = ThermostatNamed("Den");
    Sent(kTekmarRequest, new CTekmarMethod_CurrentTemperature(5, 0), CInterfaceTekmar_COM::kStatusQuery);
    // The value is 0635 hex or 1589, that is 73.9 degrees, which reads as 74 Fahrenheit below.
    // Were the 35 taken for the end byte, the frame would be cut short and the state would not
    // change.
    Receive(std::string("\x00\x11", 2) + TekmarSimulator::Encode(2, 311, {5, 0, 0x35, 0x06}));
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kIdle);
    EXPECT_EQ(den->GetState().roomTemp.T(CTemp::kFahrenheit, 0), 74);
    // An unhandled method's reply returns to idle too; an unknown method is no reply.
    Sent(kTekmarRequest, new CTekmarMethod_DeviceInventory(0), CInterfaceTekmar_COM::kStatusQuery);
    // 360 lies between two method numbers, so parsing gives no report and the query goes on
    // waiting.
    Receive(TekmarSimulator::Encode(4, 360, {0, 0}));
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kStatusQuery);
    // The reply need not match the command: firmware revision 391 ends a query that asked for the
    // inventory.
    Receive(TekmarSimulator::Encode(4, 391, {1, 2}));
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kIdle);
    // A setback flag other than 0 is reported, and the machine still returns.
    Sent(kTekmarUpdate, new CTekmarMethod_SetbackEnable(0), CInterfaceTekmar_COM::kStatusQuery);
    // The update asked for 0 and the answer says 1. The mismatch is asserted, but must not keep
    // the machine from going idle.
    Receive(TekmarSimulator::Encode(3, 367, {1}));
    EXPECT_TRUE(Asserted("Tekmar_COM_StateStatusQuery", 173));
    EXPECT_EQ(StateID(), CInterfaceTekmar_COM::kIdle);
    // The gateway's error code is traced.
    {
        auto lock = sim.Lock();
        sim.SetErrorCode(0x12);
    }
    // Code 0x12 is 18, and the trace shows it both ways.
    bus->QueueNewCommand(kTekmarRequest, new CTekmarMethod_NetworkError(0), CInterfaceTekmar_COM::kStatusQuery, 0);
    EXPECT_TRUE(PassUntil([&] { return Traced("ERROR: 0x12 (18)") && Quiet(); }));
}

TEST_F(TekmarTest, ALostLinkReportsEveryThermostatLost) {
    StartHouse(Thermostat("Den", 3) + ", " + Thermostat("Hall", 4));
    ASSERT_TRUE(PollUntilTook("update setback 0"));
    // Reports the loss directly, with no time-out involved; one call has to reach both
    // thermostats.
    bus->Connected(0);
    EXPECT_TRUE(Traced("TekmarInterfaceCOM DISCONNECTED."));
    // 5 is the same state that a second time-out registers for a single thermostat.
    for (const char* name : {"Den", "Hall"}) EXPECT_EQ(ThermostatNamed(name)->GetState().hvacState, 5) << name;
}

}  // namespace
}  // namespace qmtest
