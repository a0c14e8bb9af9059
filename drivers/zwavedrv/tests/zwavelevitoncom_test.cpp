// The Leviton interface against the simulated interface and its mesh: the reset and the two
// discoveries, the states' reply handling, the queue's order and merging, time-outs and resends,
// and what the line brings.
#include <algorithm>

#include "varkel/runtime/calllog.h"
#include "zwavefixture.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;

// Drives the interface's state machine in two ways. Tests of whole sequences queue commands or
// call Reset and then run passes, so the simulator answers and its command list shows what went
// out and in which order. Tests of a single state use Sent to force the machine to idle and send
// one command directly, then Receive to feed reply bytes, and check the state after each piece
// without running a pass. Results are read from the simulator's commands, the events the test
// clients record, the trace and the call log. Time is the fake clock's, so time-outs happen only
// when a test advances it.
TEST_F(ZWaveTest, ResetRunsTheThermostatThenTheLightingDiscoveryClassByClass) {
    {
        // The block releases the simulator's lock before Start, and before Commands() takes it
        // again.
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20");
        sim.AddNode(7, LevitonSimulator::kSwitch, "Hall");
        sim.AddNode(8, LevitonSimulator::kDimmer, "Den");
        LevitonSimulator::Node& keypad = sim.AddNode(10, LevitonSimulator::kController, "Keypad");
        keypad.buttons[0] = {3, {7, 8}};
    }
    Start(true);
    bus->QueueNodeCommand(9, "ON,UP", CZWaveLevitonCOM::kConfigureNode);
    bus->Reset();
    // Seeing the last query is not enough, because its answer still has to be handled; Quiet()
    // also waits for the idle state and an empty queue.
    ASSERT_TRUE(PassUntil([&] { return Contains(Commands(), ">?FI0,2,0,2") && Quiet(); }));
    // Each class is searched by instance, 1 then 2, until no further node is found, and a node's
    // name is asked for before the next instance. Only the controller gets the extra pairs, SE45
    // then SE133, for each of its four buttons. The second >DE marks the start of the lighting
    // discovery.
    const Lines expected = {">DE", ">?FI0,8,0,1", ">?FI0,8,0,2", ">DE", ">?FI0,16,0,1", ">N7?NN", ">?FI0,16,0,2", ">?FI0,17,0,1",
                            ">N8?NN", ">?FI0,17,0,2", ">?FI0,2,0,1", ">N10?NN", ">N10SE45,2,1", ">N10SE133,2,1", ">N10SE45,2,2",
                            ">N10SE133,2,2", ">N10SE45,2,3", ">N10SE133,2,3", ">N10SE45,2,4", ">N10SE133,2,4", ">?FI0,2,0,2"};
    // The command queued before the reset is purged.
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(lights->names, (Lines{"Switch #7", "Dimmer #8", "Controller #10"}));
    // Button 1 on the line is buttons[0] in the simulator: scene 3 with members 7 and 8.
    EXPECT_TRUE(Contains(lights->events, "scene of 10/1 3"));
    EXPECT_TRUE(Contains(lights->events, "member of 10/1 7"));
    EXPECT_TRUE(Contains(lights->events, "member of 10/1 8"));
    for (const char* name : {"Switch", "Dimmer", "Controller"})
        EXPECT_TRUE(CCallLog::Contains(std::string("BroadcastConfigUpdate(0, Device class to discover: ") + name + ", 0)")) << name;
    // The thermostat component is not built yet: the family makes none, so the node is not new.
    EXPECT_TRUE(TraceHas("  Searching for Thermostat instance 1"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2011, Z-Wave Thermostat #5, 1)"));
    EXPECT_TRUE(TraceHas("  New node discovered: #7"));
    // One completion each for the thermostat and the lighting discovery.
    EXPECT_EQ(TraceCount("Discovery completed successfully!"), 2);
    EXPECT_TRUE(TraceHas("SENT: >DE  (0)"));
    EXPECT_TRUE(TraceHas("RCVD: $"));
}

// A command to a node is finished only when both <E000, the interface's acknowledgement, and
// <X000, the delivery to the node, have come. Leaving on the first would let the next command out
// while a reply to this one is still due.
TEST_F(ZWaveTest, ConfigureNodeNeedsAcknowledgementAndDeliveryInEitherOrder) {
    Start();
    Sent(">N5ON,UP", CZWaveLevitonCOM::kConfigureNode);
    Receive("<X000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kConfigureNode);
    Receive("<E000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);

    // A line cut before its CR LF waits; the rest of a buffer stays for the next line.
    Sent(">N5OFF,UP", CZWaveLevitonCOM::kConfigureNode);
    // Text ahead of the < is skipped, so this line still counts as the acknowledgement. The cut
    // <X0 stays in the buffer, and even the CR alone does not complete it.
    Receive("junk<E000\r\n<X0");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kConfigureNode);
    Receive("00\r");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kConfigureNode);
    Receive("\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);

    // ">UP" and commands to the selected nodes are complete once acknowledged.
    for (const char* text : {">UP", ">N,ON"}) {
        Sent(text, CZWaveLevitonCOM::kConfigureNode);
        Receive("<E000\r\n");
        EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle) << text;
    }

    // A transport error is traced and the command resent at the head.
    Sent(">N5ON,UP", CZWaveLevitonCOM::kConfigureNode);
    // The acknowledgement was good but delivery failed, so the machine goes idle with the command
    // back in the queue: one entry.
    Receive("<E000\r\n<X001\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_TRUE(TraceHas("NO ACKNOWLEDGEMENT FROM NODE error reported! (Node too far from controller)"));
    EXPECT_EQ(bus->NQueued(), 1);
    Sent(">N5ON,UP", CZWaveLevitonCOM::kConfigureNode);
    // A nonzero <E is a protocol error; a transport code without a text of its own, here 7, is
    // traced with its number.
    Receive("<E05\r\n<X007\r\n");
    EXPECT_TRUE(TraceHas("PROTOCOL ERROR reported!"));
    EXPECT_TRUE(TraceHas("UNDOCUMENTED Z_WAVE TRANSPORT LEVEL error reported: 7"));
}

// The four seconds pass inside Receive: the test neither advances the clock nor runs a pass, yet
// the tick count is at least 4000 higher when the state is idle again.
TEST_F(ZWaveTest, SetpointCommandWaitsFourSecondsBeforeIdle) {
    Start();
    const auto before = platform::TickCount();
    Sent(">N5SE67,1,1,9,70", CZWaveLevitonCOM::kConfigureNode);
    Receive("<E000\r\n<X000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_GE(platform::TickCount() - before, 4000u);
}

// A status query needs the transport report and the node's answer, in either order. No <E000 is
// fed here, so unlike a configuration command it does not wait for one.
TEST_F(ZWaveTest, StatusQueryEndsOnceTransportAndReplyAreInWhicheverComesFirst) {
    Start(true, 5);
    Sent(">N5SE64,2", CZWaveLevitonCOM::kStatusQuery);
    // Node 5, class 64, value 1 reaches the thermostat as "64 1"; the 003 between them is not
    // passed on.
    Receive("<N005:064,003,001\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kStatusQuery);
    Receive("<X000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_EQ(thermostat->reports, Lines{"64 1"});

    // A report of another class, or of another node, is not the answer.
    Sent(">N5SE66,2", CZWaveLevitonCOM::kStatusQuery);
    // The query still ends, but node 6's report must not reach the thermostat at node 5, so the
    // count stays at one.
    Receive("<X000\r\n<N006:066,003,001\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_EQ(thermostat->reports.size(), 1u);

    // A set-point report is dropped while a newer set point of its type heads the queue.
    bus->QueueNodeCommand(5, "SE67,1,1,9,72", CZWaveLevitonCOM::kConfigureNode);
    // Type 1 is queued to become 72, so the 70 reported for type 1 is already out of date and
    // would put the old value back. The report for type 2 has no queued command against it and is
    // delivered.
    Sent(">N5SE67,2,1", CZWaveLevitonCOM::kStatusQuery);
    Receive("<X000\r\n<N005:067,003,001,009,070\r\n");
    EXPECT_EQ(thermostat->reports.size(), 1u);
    Sent(">N5SE67,2,2", CZWaveLevitonCOM::kStatusQuery);
    Receive("<X000\r\n<N005:067,003,002,009,078\r\n");
    EXPECT_EQ(thermostat->reports.back(), "67 2 9 78");

    // Level reports go to the light controller; a transport error ends the query.
    Sent(">?N7", CZWaveLevitonCOM::kStatusQuery);
    Receive("<X000\r\n<N007L050\r\n");
    EXPECT_EQ(lights->events, Lines{"level 7 50"});
    Sent(">?N7", CZWaveLevitonCOM::kStatusQuery);
    // Without delivery no answer can follow, so the query ends on the error alone instead of
    // waiting for a report.
    Receive("<X002\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_TRUE(TraceHas("TRANSMISSION ERROR reported!"));
}

TEST_F(ZWaveTest, UnsolicitedButtonAndSceneReportsReachTheLightsInIdle) {
    Start(true);
    ASSERT_TRUE(sim.ButtonReport(10, 2, 7));
    ASSERT_TRUE(sim.SceneReport(8, 3, 40));
    ASSERT_TRUE(sim.LevelReport(8, 40));
    ASSERT_TRUE(PassUntil([&] { return lights->events.size() >= 2; }));
    // Three reports were sent but only two events are awaited. The extra passes give the level
    // report time to arrive, and it must leave no event: in idle a level is not passed on.
    Passes(5);
    EXPECT_EQ(lights->events, (Lines{"button 10 2 7", "scene 8 3 40"}));
}

// The acknowledgement alone does not end a controller reset. The $ does, even at the end of a line
// that begins as a transport report.
TEST_F(ZWaveTest, ResetControllerStateWaitsForTheDollarLine) {
    Start();
    Sent(">DE", CZWaveLevitonCOM::kResetController);
    Receive("<E000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kResetController);
    Receive("<X000$\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
}

TEST_F(ZWaveTest, ThermostatDiscoveryEndsWithErrorsOnAnInvalidNodeAndAfterTheLastInstance) {
    Start();
    bus->BeginDiscovery();
    Sent(">?FI0,8,0,1", CZWaveLevitonCOM::kDiscoverTStats);
    // Node number 0 names no node; as the answer to the first instance it ends the discovery with
    // the error broadcast.
    Receive("<F000\r\n");
    EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle);
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(99, Discovery completed with ERRORS! Please repeat..., 0)"));

    // Every instance answering: the search stops after 232 and still ends.
    CCallLog::Clear();
    bus->BeginDiscovery();
    // Each round answers with a valid node, so nothing but the instance limit can end the search.
    // Sent forces idle before each query, which keeps the loop in step whatever the machine queued
    // itself.
    for (int instance = 1; instance <= CZWaveLevitonCOM::kMaxInstance; ++instance) {
        Sent(">?FI0,8,0," + std::to_string(instance), CZWaveLevitonCOM::kDiscoverTStats);
        Receive("<F005\r\n");
    }
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(99, Discovery completed with ERRORS! Please repeat..., 0)"));
}

// All five commands are queued before a pass runs. The level query came first but goes last. The
// set point 70 for type 1 is replaced by 72, which goes out ahead of the 78 for type 2, so four
// commands leave instead of five.
TEST_F(ZWaveTest, QueueSendsCommandsBeforeQueriesAndOnlyTheNewestSetpoint) {
    {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20");
        sim.AddNode(7, LevitonSimulator::kDimmer, "Den");
    }
    Start();
    bus->QueueTextCommand(">?N7", CZWaveLevitonCOM::kStatusQuery, 0);
    bus->QueueNodeCommand(5, "SE67,1,1,9,70", CZWaveLevitonCOM::kConfigureNode);
    bus->QueueNodeCommand(5, "SE67,1,2,9,78", CZWaveLevitonCOM::kConfigureNode);
    bus->QueueNodeCommand(7, "L49,UP", CZWaveLevitonCOM::kConfigureNode);
    bus->QueueNodeCommand(5, "SE67,1,1,9,72", CZWaveLevitonCOM::kConfigureNode);
    ASSERT_TRUE(PassUntilCommands(4));
    EXPECT_EQ(Commands(), (Lines{">N5SE67,1,1,9,72", ">N5SE67,1,2,9,78", ">N7L49,UP", ">?N7"}));
    auto lock = sim.Lock();
    EXPECT_EQ(sim.NodeByNumber(5)->setpoints[1], 72);
    EXPECT_EQ(sim.NodeByNumber(7)->level, 49);
}

TEST_F(ZWaveTest, UnansweredCommandIsSentThreeTimesThenItsNodeIsGivenUp) {
    {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20").silent = true;
    }
    // The thermostat client must exist at node 5, as it is the one told when the node is given up.
    Start(false, 5);
    bus->QueueNodeCommand(5, "SE64,1,1", CZWaveLevitonCOM::kConfigureNode);
    bus->QueueNodeCommand(5, "SE64,1,2", CZWaveLevitonCOM::kConfigureNode);
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(PassUntil([&] { return Commands().size() == static_cast<std::size_t>(attempt + 1); })) << attempt;
        // With the clock standing still, further passes must neither resend nor leave the state;
        // only the step to 10001 ms passes the ten-second limit.
        Passes(3);
        EXPECT_EQ(StateID(), CZWaveLevitonCOM::kConfigureNode);
        clock.Advance(10001);
        system->IdlePass();
    }
    // After the third time-out the thermostat is reported lost once, and the queue is empty
    // because the second command to node 5 went with it.
    EXPECT_EQ(thermostat->lost, 1);
    EXPECT_EQ(bus->NQueued(), 0);
    Passes(5);
    // The node's other command was dropped; the polls go on.
    const Lines sent = Commands();
    // Only the first three are compared, since polls may follow them.
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3), (Lines{">N5SE64,1,1", ">N5SE64,1,1", ">N5SE64,1,1"}));
    EXPECT_FALSE(Contains(sent, ">N5SE64,1,2"));
    EXPECT_EQ(TraceCount("TIMEOUT 10.0 sec, Command = \">N5SE64,1,1\""), 3);
    // The number in brackets counts resends from 0, so the third sending shows 2.
    EXPECT_TRUE(TraceHas("SENT: >N5SE64,1,1  (2)"));
}

// One time-out must leave the machine idle with nothing queued, where an ordinary command would be
// put back for another try.
TEST_F(ZWaveTest, ControllerResetAndNodeInformationAreNeverResent) {
    Start();
    sim.SetAnswering(false);
    for (const char* text : {">DE", ">N9?NN"}) {
        Sent(text, std::string(text) == ">DE" ? CZWaveLevitonCOM::kResetController : CZWaveLevitonCOM::kDiscoverLights);
        clock.Advance(10001);
        system->IdlePass();
        EXPECT_EQ(StateID(), CZWaveLevitonCOM::kIdle) << text;
        EXPECT_EQ(bus->NQueued(), 0) << text;
    }
}

TEST_F(ZWaveTest, LinkLossMarksEveryThermostatLost) {
    Start(true, 5);
    // The thermostat is told at once, inside the call; no time-out has to run first.
    bus->Connected(0);
    EXPECT_EQ(thermostat->lost, 1);
}

TEST_F(ZWaveTest, IdlePollTurnsToTheThermostatAndQueuesTheLevelQueries) {
    {
        auto lock = sim.Lock();
        sim.AddNode(5, LevitonSimulator::kThermostat, "WDTC-20");
        sim.AddNode(7, LevitonSimulator::kDimmer, "Den").level = 30;
    }
    Start(true, 5);
    // The nodes the light client wants queried; without them only the thermostat would be polled.
    lights->pollNodes = {7};
    // The core's status queries come on its clock.
    ASSERT_TRUE(PassUntil([&] {
        clock.Advance(100);
        return Contains(Commands(), ">?N7") && Contains(Commands(), ">N5SE64,2") && !lights->events.empty();
    }));
    EXPECT_GE(thermostat->polls, 1);
    EXPECT_EQ(lights->events.front(), "level 7 30");
    // The loop above ends on the level event, and the thermostat's answer may still be under way
    // then.
    ASSERT_TRUE(PassUntil([&] { return !thermostat->reports.empty(); }));
    EXPECT_EQ(thermostat->reports.front(), "64 1");
}

TEST_F(ZWaveTest, GarbageAndSilenceNeverStopTheLink) {
    {
        auto lock = sim.Lock();
        sim.AddNode(7, LevitonSimulator::kDimmer, "Den");
    }
    Start();
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end. The lines hold a node number of 999, a report without digits, a $ that nobody waits for
    // and three replies without a code.
    ASSERT_TRUE(sim.Send(std::string("\x00\xff<N999L050\r\n<Nxx\r\n$\r\n<E\r\n<X\r\n<F\r\n", 34)));
    Passes(5);
    bus->QueueNodeCommand(7, "ON,UP", CZWaveLevitonCOM::kConfigureNode);
    ASSERT_TRUE(PassUntilCommands(1));
    // Exactly one sending shows that none of the leftovers was taken for an error reply to this
    // command.
    EXPECT_EQ(Commands(), Lines{">N7ON,UP"});
}

}  // namespace
}  // namespace qmtest
