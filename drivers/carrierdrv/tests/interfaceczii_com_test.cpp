// The ComfortZone II interface against the simulated master: link-up, the status cycle and what
// its rows register, the queue's order and merging, time-outs and rejections, discovery, and what
// the line brings.
#include "cziifixture.h"
#include "varkel/house/numericinput.h"
#include "varkel/runtime/calllog.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Wednesday 16 December 2026, 10:20:30: the master's day 4.
platform::SystemTime Wednesday() {
    platform::SystemTime t;
    t.wYear = 2026, t.wMonth = 12, t.wDay = 16, t.wHour = 10, t.wMinute = 20, t.wSecond = 30;
    return t;
}

// Keeps the order and the repeats, so a read that was sent again counts again.
Texts Reads(const Texts& frames) {
    Texts reads;
    for (const std::string& frame : frames)
        if (frame.rfind("read ", 0) == 0) reads.push_back(frame);
    return reads;
}

// Runs the interface one step at a time against the simulated master. The tests either queue work
// and let it run until the queue is empty, or call the row handlers directly to check one reaction
// without the line in between.
class CZIIInterfaceTest : public CZIITest {
protected:
    // Zones 1 and 3, linked up and through their first status cycle; no further status queries.
    void StartLinked() {
        StartHouse(Zone("Hall", 1) + "," + Zone("Den", 3));
        // Both conditions are needed: the link is also quiet before anything was queued, and the
        // humidity read 1.9 is the last of the cycle.
        ASSERT_TRUE(PollUntil([&] { return Took("read 1.9") && Quiet(); }));
        // PollUntil() moves the fake clock while the link is idle, which would bring the next
        // status query into the middle of a test. With this period only the test itself starts a
        // cycle.
        bus->SetStatusQueryPeriod(0x7fffffff);
        Forget();
    }
    // Queue the work first: with an empty queue and an idle machine this returns at once.
    void RunQuiet() { ASSERT_TRUE(PollUntil([&] { return Quiet(); })); }
};

TEST_F(CZIIInterfaceTest, LinkUpWritesClockSchedulesAndModeThenReadsTheStatusCycle) {
    clock.SetLocalTime(Wednesday());
    // The house is loaded but not stepping yet, because the hall's schedule must be there before
    // link-up decides which schedules to write.
    LoadCZII(Zone("Hall", 1) + "," + Zone("Den", 3));
    CThermostatCZII* hall = ThermostatNamed("Hall");
    ASSERT_NE(hall, nullptr);
    // Only the hall has a schedule of the house's.
    hall->KeepSchedules();
    system->StartStepping();
    ASSERT_TRUE(PollUntil([&] { return Took("read 1.9") && Quiet(); }));
    EXPECT_TRUE(Traced("CarrierInterfaceCOM CONNECTED."));
    // The den's at link-up, and for each of its seven schedule rows read.
    EXPECT_EQ(TraceCount("ERROR: Schedule must be enabled"), 8);
    const Texts frames = Frames();
    // One clock write, seven schedule rows, the mode write and 19 reads make 28. The assertion has
    // to stop the test here, since the iterators below reach up to frame 28.
    ASSERT_GE(frames.size(), 28u) << ::testing::PrintToString(frames);
    // The first 19 characters end after the minute. The second is left out because the fake clock
    // moves on while the link comes up.
    EXPECT_EQ(frames[0].substr(0, 19), "write 1.18 4 10 20 ");
    // Monday first: the master's day 2; Sunday last, its day 1. Each day the starting program.
    const std::string program = " 6 8 18 22 0 0 0 0 68 68 68 68 78 78 78 78";
    // A row is four hours, four minutes, four heats and four cools: 6, 8, 18 and 22 o'clock, heat
    // 68 and cool 78.
    const Texts schedules(frames.begin() + 1, frames.begin() + 8);
    EXPECT_EQ(schedules, (Texts{"write 10.2" + program, "write 10.3" + program, "write 10.4" + program, "write 10.5" + program,
                                "write 10.6" + program, "write 10.7" + program, "write 10.1" + program}));
    EXPECT_EQ(frames[8], "write 1.12 0 2 0 0 0 0 0 0 0 0 0 0 0 0");
    const Texts cycle(frames.begin() + 9, frames.begin() + 28);
    // Zone 1 has schedule rows 1 to 7 and zone 3 has (3 - 1) * 7 + 1 = 15 to 21. Rows 8 to 14 are
    // not asked for, as the house has no thermostat in zone 2. With the clock and the last four
    // rows that is 1 + 14 + 4 = 19 reads.
    EXPECT_EQ(cycle, (Texts{"read 1.18", "read 10.1", "read 10.2", "read 10.3", "read 10.4", "read 10.5", "read 10.6", "read 10.7",
                            "read 10.15", "read 10.16", "read 10.17", "read 10.18", "read 10.19", "read 10.20", "read 10.21", "read 1.24",
                            "read 1.12", "read 1.16", "read 1.9"}));
    // The trace shows the data in hex, so 04 0A 14 is day 4, 10:20. The text stops before the
    // second, which depends on the fake clock.
    EXPECT_TRUE(Traced("SENT: (Config ): Time        ( 1/18) Write (0) (  4) { 04 0A 14 "));
    EXPECT_TRUE(Traced("RCVD: (Status ): Time        ( 1/18) Acknw     (  4) { 04 0A 14 "));
    EXPECT_TRUE(Traced("SENT: (Status ): Schedule    (10/15) Read  (0) ( 16) { 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 }"));
    {
        // More than 500 ms between two requests, each answered before the next.
        auto lock = sim.Lock();
        EXPECT_EQ(sim.BadCrcs(), 0);
        const std::vector<ComfortZoneSimulator::Frame>& taken = sim.Frames();
        // The gap is strict: two frames exactly 500 ticks apart would fail.
        for (std::size_t i = 1; i < taken.size(); ++i) EXPECT_GT(taken[i].tick - taken[i - 1].tick, 500u) << i;
    }

    // Link-down: every zone has no mode.
    CCallLog::Clear();
    // Called directly, as the line itself stays up. The log was cleared just before, so the
    // registrations below come from the link going down.
    bus->Connected(0);
    EXPECT_TRUE(Traced("CarrierInterfaceCOM DISCONNECTED."));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", hall->ID(), 5)));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", ThermostatNamed("Den")->ID(), 5)));
    EXPECT_EQ(hall->ZoneMode(), CThermostatCZII::kNoMode);
}

TEST_F(CZIIInterfaceTest, TheRowsReachTheZonesAndTheLinksInputs) {
    StartLinked();
    {
        // The values are in place before the cycle is queued, so a single cycle has to bring all
        // of them.
        auto lock = sim.Lock();
        sim.SetZoneTemperature(1, 71);
        sim.SetZoneTemperature(3, 66);
        sim.SetZoneSetpoints(3, 69, 77);
        sim.SetMode(0);
        sim.SetDemand(true, false);
        sim.SetFan(true);
        // The master counts the outdoor temperature in sixteenths of a degree: -16 is -1 °F, the
        // value the link's input must show below.
        sim.SetOutdoor(-16);
        sim.SetHumidity(47);
    }
    bus->ProcessStatusQuery();
    RunQuiet();
    CThermostatCZII* den = ThermostatNamed("Den");
    const CHVACState state = den->GetState();
    EXPECT_EQ(state.roomTemp.T(CTemp::kFahrenheit, 0), 66);
    EXPECT_EQ(state.heatSetpoint.T(CTemp::kFahrenheit, 0), 69);
    EXPECT_EQ(state.coolSetpoint.T(CTemp::kFahrenheit, 0), 77);
    // The master's mode 0 is the core's state 1. The relay and the activity come from the demand
    // set above and not from the mode.
    EXPECT_EQ(state.hvacState, 1);
    EXPECT_EQ(state.heatRelayOn, 1);
    EXPECT_EQ(den->CurrentActivity(), CThermostatCZII::kHeating);
    EXPECT_EQ(state.fanState, 1);
    EXPECT_EQ(ThermostatNamed("Hall")->GetState().roomTemp.T(CTemp::kFahrenheit, 0), 71);
    CNumericInput* outdoor = bus->InputByUserData(CInterfaceCZII::kOutdoorInput);
    CNumericInput* humidity = bus->InputByUserData(CInterfaceCZII::kHumidityInput);
    ASSERT_NE(outdoor, nullptr);
    ASSERT_NE(humidity, nullptr);
    EXPECT_EQ(outdoor->Value(), -1);
    EXPECT_EQ(humidity->Value(), 47);
    EXPECT_TRUE(CCallLog::Contains("RegisterNumericChange(" + std::to_string(outdoor->ID()) + ")"));
    EXPECT_TRUE(CCallLog::Contains("RegisterNumericChange(" + std::to_string(humidity->ID()) + ")"));
    ASSERT_NE(bus->SetpointRow(), nullptr);
    ASSERT_NE(bus->OperatingRow(), nullptr);
    ASSERT_NE(bus->HumidityRow(), nullptr);

    // The same values again: no change reported.
    CCallLog::Clear();
    // The whole cycle is read once more; the inputs compare each value with the one they hold and
    // report only a difference.
    bus->ProcessStatusQuery();
    RunQuiet();
    EXPECT_FALSE(CCallLog::Contains("RegisterNumericChange("));
}

TEST_F(CZIIInterfaceTest, TheMastersClockIsRewrittenWhenItsDayHourOrMinuteDiffers) {
    clock.SetLocalTime(Wednesday());
    StartLinked();
    // Linking up moved the fake clock, so it is set again; the rows below are compared with
    // exactly 10:20:30.
    clock.SetLocalTime(Wednesday());
    const struct {
        int day, hour, minute, second;
        bool rewritten;
    } cases[] = {{4, 10, 20, 59, false}, {4, 10, 20, 0, false}, {5, 10, 20, 30, true}, {4, 11, 20, 30, true}, {4, 10, 21, 30, true}};
    // The rows go straight to the handler. The second is ignored: 59 and 0 against the core's 30
    // bring no write, while a difference of one in the day, hour or minute does.
    for (const auto& c : cases) {
        // Nothing is sent between the cases, so writes queued by earlier ones are still waiting;
        // only the growth of the queue tells about this case.
        const int before = bus->NQueued();
        const CDataBlockCZII_Time row(c.day, c.hour, c.minute, c.second);
        bus->OnTimeRow(&row);
        EXPECT_EQ(bus->NQueued() - before, c.rewritten ? 1 : 0) << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
    RunQuiet();
    // The write carries the core's own time and not the row's.
    EXPECT_TRUE(Took("write 1.18 4 10 20 30"));
}

TEST_F(CZIIInterfaceTest, AScheduleRowUpdatesTheCorePeriodsWhoseCoolIsAboveHeat) {
    StartLinked();
    CThermostatCZII* hall = ThermostatNamed("Hall");
    // Without a schedule of the house's nothing is taken.
    const CDataBlockCZII_Schedule::Bytes bytes{6, 9, 18, 22, 30, 0, 0, 0, 66, 62, 75, 62, 74, 82, 70, 80};
    // The master counts days from Sunday as 1, so its day 3 is Tuesday, which the core, counting
    // from Monday as 0, finds as ProgramByDay(1) below.
    const CDataBlockCZII_Schedule tuesday(1, 3, bytes);
    bus->OnScheduleRow(&tuesday);
    EXPECT_TRUE(Traced("ERROR: Schedule must be enabled"));
    hall->KeepSchedules();
    // Cleared so that the NotifyWrite() count belongs to the second call only, the one made with a
    // schedule in place.
    CCallLog::Clear();
    bus->OnScheduleRow(&tuesday);
    // Held to the end of the test because program points into the schedule. The mutex is
    // recursive, so this thread could lock it again within the OnScheduleRow() call below.
    std::lock_guard<std::recursive_mutex> lock(hall->ScheduleLock());
    const CHVACProgram* program = hall->ActiveSchedule()->ProgramByDay(1);
    const auto period = [&](int i) { return dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(i)); };
    // Wake and Day taken; Eve has cool below heat; Sleep differs from the starting program too.
    EXPECT_EQ(period(0)->StartTime(), 390);
    EXPECT_EQ(period(0)->HeatSetpoint().T(CTemp::kFahrenheit, 0), 66);
    EXPECT_EQ(period(1)->StartTime(), 540);
    EXPECT_EQ(period(2)->StartTime(), 18 * 60);
    // The row's Eve has heat 75 and cool 70, so the core keeps its 78. The start alone would not
    // tell, as it is 18:00 in both.
    EXPECT_EQ(period(2)->CoolSetpoint().T(CTemp::kFahrenheit, 0), 78);
    // The braces hold start, cool and heat: 6:00 with 78 and 68 becomes 6:30 with 74 and 66.
    EXPECT_TRUE(Traced("#1 Tue/Wake  schedule change: { 360, 78, 68} -> { 390, 74, 66}"));
    EXPECT_FALSE(Traced("Tue/Eve  "));
    // Three periods changed, but the row is reported as one write.
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 1);
    // Monday is still the starting program: each day is its own group.
    EXPECT_EQ(dynamic_cast<const CHVACSetpoint_CoolHeat*>(hall->ActiveSchedule()->ProgramByDay(0)->Setpoint(0))->StartTime(), 360);
    // The same row again changes nothing.
    CCallLog::Clear();
    // Eve still differs from the core's period, but a skipped period does not count as a change,
    // so no write is reported.
    bus->OnScheduleRow(&tuesday);
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 0);
}

TEST_F(CZIIInterfaceTest, ErrorReadsGoFirstThenWritesThenStatusReadsAndALaterWriteReplacesAnEarlierOne) {
    StartLinked();
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Temperature(), CInterfaceCZII_COM::kStatusQuery, 0);
    bus->QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Time(2, 1, 2, 3), CInterfaceCZII_COM::kConfig, 0);
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Humidity(), CInterfaceCZII_COM::kStatusQuery, 0);
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Error(), CInterfaceCZII_COM::kStatusQuery, 0);
    RunQuiet();
    // The error read was queued last and goes first, then the write. The two status reads keep the
    // order they were queued in, temperature 1.24 before humidity 1.9.
    EXPECT_EQ(Frames(), (Texts{"read 1.7", "write 1.18 2 1 2 3", "read 1.24", "read 1.9"}));

    Forget();
    // Both writes are the same row with 70 everywhere except the heat of zone 1, so the frame
    // shows which of the two was sent.
    const auto setpoints = [](std::uint8_t heat) {
        auto* row = static_cast<CDataBlockCZII_Setpoint*>(CDataBlockCZII::Create(CDataBlockCZII::kSetpoint, Bytes(16, 70).data(), 16, 0, 0));
        row->SetHeatSetpoint(1, heat);
        return row;
    };
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Temperature(), CInterfaceCZII_COM::kStatusQuery, 0);
    bus->QueueBlockCommand(CMessageCZII::kWrite, setpoints(64), CInterfaceCZII_COM::kConfig, 0);
    bus->QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Time(2, 1, 2, 3), CInterfaceCZII_COM::kConfig, 0);
    bus->QueueBlockCommand(CMessageCZII::kWrite, setpoints(66), CInterfaceCZII_COM::kConfig, 0);
    RunQuiet();
    const std::string cool = "write 1.16 70 70 70 70 70 70 70 70 ";
    // The later write takes the earlier one's place in the queue: 66 goes out ahead of the clock
    // write queued between them, and 64 is not sent at all. Heat of zone 1 is the ninth value,
    // after the eight cools.
    EXPECT_EQ(Frames(), (Texts{cool + "66 70 70 70 70 70 70 70", "write 1.18 2 1 2 3", "read 1.24"}));
}

TEST_F(CZIIInterfaceTest, AStatusQueryWhileACycleIsQueuedQueuesNoOther) {
    StartLinked();
    bus->ProcessStatusQuery();
    const int queued = bus->NQueued();
    // No pass runs between the two queries, so the whole cycle is still queued: the clock, seven
    // schedule rows for each of the two zones and four more rows make 19.
    EXPECT_EQ(queued, 19);
    bus->ProcessStatusQuery();
    EXPECT_EQ(bus->NQueued(), queued);
    RunQuiet();
    EXPECT_EQ(Reads(Frames()).size(), 19u);
}

TEST_F(CZIIInterfaceTest, AnUnansweredRequestIsSentTwiceMoreThenTheErrorRowIsRead) {
    StartLinked();
    sim.SetAnswering(false);
    // The temperature read is the one that fails; the humidity read behind it shows what giving up
    // does to the rest of the queue.
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Temperature(), CInterfaceCZII_COM::kStatusQuery, 0);
    bus->QueueBlockCommand(CMessageCZII::kRead, new CDataBlockCZII_Humidity(), CInterfaceCZII_COM::kStatusQuery, 0);
    // One send and its time-out. PollUntil() moves the clock only in idle, so the time counts from
    // the send: at 5000 ms the request is still waiting, and 1 ms more returns the machine to
    // idle.
    const auto sendAndTimeOut = [&](int retry) {
        ASSERT_TRUE(PollUntil([&] { return StateID() == CInterfaceCZII_COM::kStatusQuery; })) << retry;
        EXPECT_EQ(bus->LastCommand()->RetryCount(), retry);
        Advance(5000);
        Passes(2);
        EXPECT_EQ(StateID(), CInterfaceCZII_COM::kStatusQuery) << "no time-out at exactly 5000 ms";
        Advance(1);
        Passes(1);
        EXPECT_EQ(StateID(), CInterfaceCZII_COM::kIdle);
    };
    sendAndTimeOut(0);
    EXPECT_TRUE(Traced("     TIMEOUT 5.0 sec, Command: Temperature Read "));
    sendAndTimeOut(1);
    // Cleared before the third time-out, so the registrations of state 5 checked below come from
    // giving up and not from an earlier step.
    CCallLog::Clear();
    sendAndTimeOut(2);
    EXPECT_TRUE(Traced("SENT: (Status ): Temperature ( 1/24) Read  (2)"));
    // Given up: the humidity read is gone, the error row is read next, and no zone has a mode.
    EXPECT_EQ(bus->NQueued(), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", ThermostatNamed("Hall")->ID(), 5)));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", ThermostatNamed("Den")->ID(), 5)));
    // The error read times out three times too, and queues no further one.
    sendAndTimeOut(0);
    sendAndTimeOut(1);
    sendAndTimeOut(2);
    // A failed error read must not queue another one, or a silent master would keep the link
    // asking for the error row without end.
    EXPECT_EQ(bus->NQueued(), 0);
    // The simulator records what it takes even while it does not answer, so each request shows
    // three times: the first send and two more.
    EXPECT_EQ(Frames(), (Texts{"read 1.24", "read 1.24", "read 1.24", "read 1.7", "read 1.7", "read 1.7"}));

    // The master answers again: its error code is traced.
    sim.SetAnswering(true);
    {
        auto lock = sim.Lock();
        sim.SetErrorCode(3);
    }
    bus->QueueErrorRead();
    RunQuiet();
    EXPECT_TRUE(Traced("Carrier ERROR (3): OAT (Outdoor Air Temperature) Sensor missing and required for current system configuration"));
}

TEST_F(CZIIInterfaceTest, ARejectedWriteIsSentTwiceMoreThenTheErrorRowIsRead) {
    StartLinked();
    {
        auto lock = sim.Lock();
        // Three rejections use up the first send and both repeats; with two, the third write would
        // have been taken and no error read would follow.
        sim.RejectNext(3);
    }
    bus->QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Time(2, 1, 2, 3), CInterfaceCZII_COM::kConfig, 0);
    RunQuiet();
    EXPECT_EQ(Frames(), (Texts{"write 1.18 2 1 2 3", "write 1.18 2 1 2 3", "write 1.18 2 1 2 3", "read 1.7"}));
    // A rejection names no row and carries no data, so the trace shows the null row with length 0.
    EXPECT_TRUE(Traced("RCVD: (Config ): Null        ( 0/ 0) Rjctd     (  0) { }"));
    // Acknowledged: back to idle with nothing more.
    Forget();
    bus->QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Time(2, 1, 2, 4), CInterfaceCZII_COM::kConfig, 0);
    RunQuiet();
    EXPECT_EQ(Frames(), (Texts{"write 1.18 2 1 2 4"}));
}

TEST_F(CZIIInterfaceTest, DiscoveryMakesAThermostatForEveryZoneTheAccessRowCountsAndARestartKeepsThem) {
    {
        auto lock = sim.Lock();
        sim.SetZoneCount(3);
    }
    // The house already has zone 2 and asks for discovery. The access row counts three zones, so
    // only 1 and 3 are missing.
    StartHouse(Zone("Den", 2), true);
    ASSERT_TRUE(PollUntil([&] { return Traced("Discovery completed successfully!") && StateID() == CInterfaceCZII_COM::kIdle; }));
    EXPECT_TRUE(Took("read 1.2"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2013, Zone 1, 1)"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2013, Zone 3, 1)"));
    // Den holds zone 2, so discovery makes no second thermostat for it.
    EXPECT_FALSE(CCallLog::Contains("Zone 2"));
    for (int zone : {1, 3}) {
        CThermostatCZII* made = ThermostatNamed("Zone " + std::to_string(zone));
        ASSERT_NE(made, nullptr) << zone;
        EXPECT_EQ(made->DeviceNetID(), zone);
        EXPECT_EQ(made->Interface(), bus);
        EXPECT_EQ(bus->ThermostatOfZone(zone), made);
        EXPECT_NE(made->ID(), 0);
    }
    EXPECT_TRUE(CCallLog::Contains("NotifyLayoutChanged()"));
    // The second data byte is the zone count, 3, set in the simulator above.
    EXPECT_TRUE(Traced("RCVD: (Discovr): Access      ( 1/ 2) Acknw     ( 14) { 04 03 "));

    // A restart keeps the discovered zones on their link, each at its zone.
    Passes(2);
    // The house is written with Den alone and without a reset, so Zone 3 can only come from what
    // the core kept. The call also finds the link anew; pointers taken before it are not used
    // again.
    StartHouse(Zone("Den", 2));
    CThermostatCZII* kept = ThermostatNamed("Zone 3");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->DeviceNetID(), 3);
    EXPECT_EQ(bus->ThermostatOfZone(3), kept);
    // Row 10.21 is day 7 of zone 3: (3 - 1) * 7 + 7 = 21.
    ASSERT_TRUE(PollUntil([&] { return Took("read 10.21") && Quiet(); }));
}

TEST_F(CZIIInterfaceTest, ADiscoveryThatGetsNoAnswerOrABadRowEndsWithErrors) {
    StartHouse();
    bus->SetStatusQueryPeriod(0x7fffffff);
    ASSERT_TRUE(PollUntil([&] { return Quiet(); }));
    // The link is up and quiet before the master falls silent, so the only request left without an
    // answer at first is the discovery's own.
    sim.SetAnswering(false);
    bus->Reset();
    // Discovery gets the same three sends as other requests, each given up after 5000 ms; only
    // after the third does it end with errors.
    for (int send = 0; send < 3; ++send) {
        ASSERT_TRUE(PollUntil([&] { return StateID() == CInterfaceCZII_COM::kDiscoverTStats; })) << send;
        Advance(5001);
        Passes(2);
    }
    // The configuration client hears the end of it.
    EXPECT_TRUE(Traced("Discovery completed with ERRORS! Please repeat..."));
    EXPECT_EQ(bus->DiscoverySuccess(), 0);
    EXPECT_FALSE(Traced("Discovery completed successfully!"));

    // An access row that is not valid counts no zones.
    sim.SetAnswering(true);
    // Lets a request that went out while the master was silent pass its time limit before the
    // second discovery.
    Advance(5001);
    Passes(1);
    {
        auto lock = sim.Lock();
        // Nine is one more than an access row may count, so the row arrives whole but is not
        // valid.
        sim.SetZoneCount(9);
    }
    bus->Reset();
    ASSERT_TRUE(PollUntil([&] { return Traced("Discovery ERROR (0): Datablock received is invalid") && Quiet(); }));
    // The log is not cleared within this test, so this covers the failed discovery as well as the
    // one with the bad row.
    EXPECT_FALSE(CCallLog::Contains("AddNewComponent("));
}

TEST_F(CZIIInterfaceTest, GarbageBadFramesAndUnaskedRepliesNeverStopTheLink) {
    StartLinked();
    // In idle a reply is traced and nothing else.
    const Bytes temperature = ComfortZoneFrame::FromMaster(0x06, 1, 24, {90, 0, 90, 0, 0, 0, 0, 0, 0, 0});
    Receive(temperature);
    EXPECT_TRUE(Traced("RCVD: (Idle   ): Temperature ( 1/24) Acknw    "));
    // The frame is well formed and says 90 for zone 1, but nobody asked: in idle its values must
    // not reach the zone.
    EXPECT_NE(ThermostatNamed("Hall")->GetState().roomTemp.T(CTemp::kFahrenheit, 0), 90);

    // Waiting for the temperature: noise, a plausible header whose CRC fails (its whole claimed
    // length goes), an unknown row and an operating row that is not valid, then the answer.
    Sent(CMessageCZII::kRead, new CDataBlockCZII_Temperature(), CInterfaceCZII_COM::kStatusQuery);
    Bytes badCrc = ComfortZoneFrame::FromMaster(0x06, 1, 24, Bytes(10, 91));
    // Flipping the last byte breaks the checksum and leaves the header and its length plausible.
    // The data are 91, 0x5B in hex, which the trace is searched for below.
    badCrc.back() ^= 0xFF;
    Bytes operating(14, 0);
    // A mode byte of 5 is out of range, so this row has a good checksum and still fails its own
    // check.
    operating[12] = 5;
    Bytes burst{0x00, 0xFF, 0x14, 0x00};
    for (const Bytes& part : {badCrc, ComfortZoneFrame::FromMaster(0x06, 1, 3, Bytes(8, 0)), ComfortZoneFrame::FromMaster(0x06, 1, 12, operating)})
        burst.insert(burst.end(), part.begin(), part.end());
    // Noise and all three frames arrive in one call, so the receiver has to find each frame's
    // start within the same buffer.
    Receive(burst);
    // The invalid row was a reply all the same, and left nothing cached.
    EXPECT_EQ(StateID(), CInterfaceCZII_COM::kIdle);
    // The row cached by the first status cycle is still there; the invalid one did not replace it.
    const CDataBlockCZII_Operating* cached = bus->OperatingRow();
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->IsValid());
    Sent(CMessageCZII::kRead, new CDataBlockCZII_Temperature(), CInterfaceCZII_COM::kStatusQuery);
    // A cut frame waits for its rest.
    Receive(Bytes(temperature.begin(), temperature.begin() + 12));
    // Twelve bytes are less than the whole frame, so the machine keeps waiting, and the receiver
    // has to keep them until the next call brings the rest.
    EXPECT_EQ(StateID(), CInterfaceCZII_COM::kStatusQuery);
    Receive(Bytes(temperature.begin() + 12, temperature.end()));
    EXPECT_EQ(StateID(), CInterfaceCZII_COM::kIdle);
    EXPECT_EQ(ThermostatNamed("Hall")->GetState().roomTemp.T(CTemp::kFahrenheit, 0), 90);
    // Neither the frame with the broken checksum nor the unknown row appears in the trace as a
    // received row.
    EXPECT_FALSE(Traced("Temperature ( 1/24) Acknw     ( 10) { 5B"));
    EXPECT_FALSE(Traced("Unknown"));

    // The link goes on.
    bus->ProcessStatusQuery();
    // A full cycle of 19 reads after the garbage shows that no leftover bytes disturb the replies
    // that follow.
    RunQuiet();
    EXPECT_EQ(Reads(Frames()).size(), 19u);
}

}  // namespace
}  // namespace qmtest
