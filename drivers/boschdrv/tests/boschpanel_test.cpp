// The panel on the simulated D9412G: what its replies do to the partitions, zones and faults, the
// points it learns and names, and the frames its commands send.
#include "boschfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

using qmtest::D9412GSimulator;

// Masks out the ready and alarm bits, so that a comparison sees only what the arming state sets.
constexpr int kArmingBits = CSecPartition::kArmed | CSecPartition::kEntryDelay | CSecPartition::kExitDelay;

// The data of reply 10, one state byte per area for areas 1-8. Only areas 1 and 3 can be set; the
// others are 0, not in use.
std::vector<std::uint8_t> Areas(std::uint8_t first, std::uint8_t third = 0) { return {first, 0, third, 0, 0, 0, 0, 0}; }

// The data of reply 13: always 16 bytes, padded with blanks, a longer text cut.
std::vector<std::uint8_t> Text(const std::string& text) {
    std::string padded = text;
    padded.resize(16, ' ');
    return {padded.begin(), padded.end()};
}

class BoschPanel : public qmtest::BoschTest {};

// Started without the reset, so the partitions come from the combined status alone: two, as the
// simulated panel has only areas 1 and 2 in use.
TEST_F(BoschPanel, TheArmingStatesSetModeAndStateAndAMissingAreaIsMade) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(false));
    ASSERT_EQ(panel->NPartitions(), 2);
    EXPECT_TRUE(Area(1)->Name() == "Auto Detect Partition 1");
    EXPECT_EQ(Area(2)->CtlrUser(), 2);
    EXPECT_EQ(Area(1)->State(), CSecPartition::kReady);
    // The order of the rows matters. Disarmed (4), not in use (0) and the unknown 12 clear the
    // arming bits but keep the last mode, so they expect the 2 that state 9 set just before.
    const struct {
        std::uint8_t state;
        int mode, bits;
    } cases[] = {
        {5, 1, CSecPartition::kEntryDelay | CSecPartition::kArmed}, {1, 1, CSecPartition::kArmed},
        {7, 1, CSecPartition::kExitDelay | CSecPartition::kArmed},  {2, 4, CSecPartition::kArmed},
        {8, 3, CSecPartition::kExitDelay | CSecPartition::kArmed},  {3, 3, CSecPartition::kArmed},
        {6, 3, CSecPartition::kEntryDelay | CSecPartition::kArmed}, {9, 2, CSecPartition::kArmed},
        {4, 2, 0}, {0, 2, 0}, {12, 2, 0},
    };
    for (const auto& c : cases) {
        Reply(10, Areas(c.state));
        EXPECT_EQ(Area(1)->ArmingMode(), c.mode) << int(c.state);
        EXPECT_EQ(Area(1)->State() & kArmingBits, c.bits) << int(c.state);
    }

    // Area 3 reported in its entry delay: made, named, and armed in Master.
    Reply(10, Areas(0, 5));
    // The zeros for areas 1 and 2 remove no partition, and those for areas 4-8 make none.
    ASSERT_EQ(panel->NPartitions(), 3);
    ASSERT_NE(Area(3), nullptr);
    EXPECT_TRUE(Area(3)->Name() == "Auto Detect Partition 3");
    EXPECT_EQ(Area(3)->CtlrUser(), 3);
    EXPECT_EQ(Area(3)->ArmingMode(), 1);
    EXPECT_EQ(Area(3)->State(), CSecPartition::kReady | CSecPartition::kEntryDelay | CSecPartition::kArmed);
    EXPECT_TRUE(Traced("Adding Partition 3"));

    // Ready and alarm bytes: bit 7 is area 1.
    Reply(21, {0x80});
    // A set bit means not ready: 80 hex is area 1 alone, so areas 2 and 3 stay ready.
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Area(3)->HasState(CSecPartition::kReady));
    Reply(19, {0x40, 0x80});
    // The first byte is fire and the second burglary. 40 hex is bit 6, area 2, whose fire also
    // raises the general alarm bit; 80 hex is area 1, a burglary without fire.
    EXPECT_EQ(Area(1)->State() & (CSecPartition::kAlarm | CSecPartition::kFire), CSecPartition::kAlarm);
    EXPECT_EQ(Area(2)->State() & (CSecPartition::kAlarm | CSecPartition::kFire), CSecPartition::kAlarm | CSecPartition::kFire);
    EXPECT_FALSE(Area(3)->HasState(CSecPartition::kAlarm | CSecPartition::kFire));
    Reply(19, {0, 0});
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kAlarm));
}

TEST_F(BoschPanel, TheFaultWordIsRebuiltFromTheHighestBitWhenItChanges) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(false));
    // Two bits share one text, and each set bit adds its own entry, so the text appears twice.
    Reply(9, {0x03, 0x00});
    EXPECT_EQ(panel->Faults(), (std::vector<CQMString>{CQMString("User Tamper Code"), CQMString("User Tamper Code")}));
    {
        auto lock = sim.Lock();
        // Bits 15, 5 and 0 are set, which gives three texts in that order.
        sim.FaultWord() = 0x8021;
    }
    ASSERT_TRUE(Polled());
    EXPECT_EQ(panel->Faults(), (std::vector<CQMString>{CQMString("Event Log Threshold"), CQMString("AC Failed"), CQMString("Extra RF Point")}));
    // The logged calls are counted around a second poll with the same word: an unchanged word must
    // not clear and rebuild the list.
    const int rebuilt = CCallLog::Count("RemoveAllFaults(" + std::to_string(panel->ID()) + ")");
    ASSERT_TRUE(Polled());
    EXPECT_EQ(CCallLog::Count("RemoveAllFaults(" + std::to_string(panel->ID()) + ")"), rebuilt);
}

TEST_F(BoschPanel, APointConfigurationMakesTheZonesInUseInEveryAreaAndThePanelNamesThem) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(false));
    // Every value 3: the on-board points 1-8 are made all the same, points 9-12 are not; of 13-16
    // the two of value 0.
    std::vector<std::uint8_t> configuration(62, 0xFF);
    // Two bits per point, so four points a byte and 62 bytes for 248. Byte 3 holds points 13-16,
    // and 3C is 00 11 11 00 in binary: 13 and 16 are in use, 14 and 15 are not.
    configuration[3] = 0x3C;
    Reply(16, configuration);
    ASSERT_EQ(panel->NZones(), 10);
    for (int point : {1, 4, 5, 8, 13, 16}) {
        CSecZone* zone = Point(point);
        ASSERT_NE(zone, nullptr) << point;
        EXPECT_TRUE(zone->Name() == ("Auto Detect Zone " + std::to_string(point)).c_str()) << point;
        // The configuration does not say which area a point is in, so a new zone joins every
        // partition.
        EXPECT_TRUE(zone->IsInPartition(Area(1)->ID()) && zone->IsInPartition(Area(2)->ID())) << point;
    }
    for (int point : {9, 12, 14, 15}) EXPECT_EQ(Point(point), nullptr) << point;
    EXPECT_TRUE(Traced("Adding New Zone: Auto Detect Zone 13"));
    // One text request for each new zone, still queued because no pass has run since the reply.
    EXPECT_EQ(panel->NPollQueued(), 10);

    // Each text request answered: the panel's text with its blanks cut.
    {
        auto lock = sim.Lock();
        sim.PointAt(13).text = "ATTIC";
    }
    ASSERT_TRUE(Quiet());
    EXPECT_TRUE(Point(1)->Name() == "FRONT DOOR");
    EXPECT_TRUE(Point(13)->Name() == "ATTIC");
    // The simulated point 16 has no text, and the empty answer still replaces the automatic name.
    EXPECT_TRUE(Point(16)->Name() == "");
    EXPECT_TRUE(Traced("ZONE NAME: 4 GARAGE DOOR"));
    // The same configuration again must find the zones it made before and not double them.
    Reply(16, configuration);
    EXPECT_EQ(panel->NZones(), 10);

    // A text nobody asked for names no zone.
    ASSERT_TRUE(Polled());
    Reply(13, Text("STRAY"));
    // Reply 13 carries no point number, so the link takes it from the request it last sent. That
    // was a status poll, hence the -1 in the trace.
    EXPECT_TRUE(Asserted("bosch", 614));
    EXPECT_TRUE(Traced("ZONE NAME: -1 STRAY"));
    for (int i = 0; i < panel->NZones(); ++i) EXPECT_FALSE(panel->Zone(i)->Name() == "STRAY");
}

TEST_F(BoschPanel, TheStatusBitmapsFollowThePointsAtThePanel) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    ASSERT_EQ(panel->NZones(), 8);
    ASSERT_TRUE(sim.Remote("fault 2"));
    {
        // Held only for this block: the simulator needs the lock itself to answer the poll that
        // follows.
        auto lock = sim.Lock();
        sim.PointAt(3).bypassed = true;
        sim.PointAt(8).faulted = true;
    }
    ASSERT_TRUE(Polled());
    EXPECT_TRUE(Point(2)->Faulted());
    EXPECT_TRUE(Point(8)->Faulted());
    EXPECT_TRUE(Point(3)->Bypassed());
    EXPECT_FALSE(Point(1)->Faulted() || Point(1)->Bypassed() || Point(2)->Bypassed());
    // The open points 2 and 8 are both in area 1; area 2 has only point 4, which is closed.
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kReady));
    ASSERT_TRUE(sim.Remote("restore 2"));
    ASSERT_TRUE(Polled());
    EXPECT_FALSE(Point(2)->Faulted());
}

TEST_F(BoschPanel, ArmingAndDisarmingSendKeyCodesThatAreNeverTraced) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    Taken();
    // Master Instant on area 2: the arm key, the function 11 as two digits, the code, enter.
    ASSERT_EQ(panel->ArmPartition(Area(2), 2, "1234"), 1);
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(Lines().size(), 1u);
    // The area goes out as an index from 0, so area 2 is 01. The length 0B is ten data bytes and
    // the checksum, which the 35 characters compared leave out.
    EXPECT_EQ(Lines()[0].substr(0, 35), "78 0B 10 01 0A 01 01 01 02 03 04 0E");
    EXPECT_FALSE(Traced("Send: 78"));
    EXPECT_TRUE(Traced("> ArmPartition, mode 2"));
    // The link holds its next frame for this long after an arm, and the clock moves only when
    // told, so without this step the poll could not go out.
    Advance(CBoschController::kArmPauseMs);
    ASSERT_TRUE(Polled());
    EXPECT_EQ(Area(2)->ArmingMode(), 2);
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kArmed));

    // A point opens while armed: the alarm; disarming then also silences it.
    ASSERT_TRUE(sim.Remote("fault 4"));
    ASSERT_TRUE(Polled());
    ASSERT_TRUE(Area(2)->HasState(CSecPartition::kAlarm));
    Taken();
    ASSERT_EQ(panel->StopAlarmPartition(Area(2), "1234"), 1);
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(Lines().size(), 2u);
    // The two frames differ only in their last key, 0E to disarm and 0C to silence. Both leave
    // without the clock moving, so a disarm starts no arm pause.
    EXPECT_EQ(Lines()[0].substr(0, 26), "78 08 10 01 01 02 03 04 0E");
    EXPECT_EQ(Lines()[1].substr(0, 26), "78 08 10 01 01 02 03 04 0C");
    EXPECT_TRUE(Traced("> StopAlarmPartition"));
    ASSERT_TRUE(Polled());
    EXPECT_FALSE(Area(2)->HasState(CSecPartition::kArmed | CSecPartition::kAlarm));

    // A wrong code: the panel refuses, the link says so and goes on. Area 1, not in alarm, gets
    // one disarm frame.
    ASSERT_TRUE(sim.Remote("restore 4"));
    // The 1 means only that the frame was queued. Whether the code is a user's is known to the
    // panel alone, which answers 252 with error 4.
    ASSERT_EQ(panel->ArmPartition(Area(1), 1, "9999"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_TRUE(Traced(". NACK, error 04"));
    Advance(CBoschController::kArmPauseMs);
    Taken();
    ASSERT_EQ(panel->DisarmPartition(Area(1), "1234"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Lines().size(), 1u);
    // Searches the whole trace, so the digits must not show up in any line, sent or received.
    EXPECT_EQ(TraceLog().find("01 02 03 04"), std::string::npos);
}

TEST_F(BoschPanel, ACodeOfAnythingButDigitsOrTooLongForTheFrameSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    // ':' '<' and '>' would be the arm, silence and enter keys.
    for (const char* code : {"", ":", "12<4", "12>", "1a", "-1"}) {
        // A key is the character less '0': '<' is 60 - 48 = 12, the silence key. The code is
        // therefore checked before a frame is queued.
        EXPECT_EQ(panel->ArmPartition(Area(1), 1, code), 0) << code;
        EXPECT_EQ(panel->DisarmPartition(Area(1), code), 0) << code;
    }
    // Besides its code a Master Instant frame holds nine bytes and a disarm six: 119 and 122
    // digits fill 128 bytes.
    EXPECT_EQ(panel->ArmPartition(Area(1), 2, std::string(120, '1')), 0);
    EXPECT_EQ(panel->DisarmPartition(Area(1), std::string(123, '1')), 0);
    EXPECT_EQ(panel->NUserQueued(), 0);
    EXPECT_EQ(panel->ArmPartition(Area(1), 2, std::string(119, '1')), 1);
    EXPECT_EQ(panel->DisarmPartition(Area(1), std::string(122, '1')), 1);
    EXPECT_EQ(panel->NUserQueued(), 2);
}

TEST_F(BoschPanel, AutomaticArmingAndBypassSendTheirFunctions) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    for (int mode = 1; mode <= 4; ++mode) {
        Taken();
        ASSERT_EQ(panel->AutoArmPartition(Area(1), mode), 1);
        ASSERT_TRUE(Quiet());
        ASSERT_EQ(Lines().size(), 1u);
        // The panel's functions 2-5 stand for modes 1-4, so mode 1 sends 77 03 02 01.
        EXPECT_EQ(Lines()[0].substr(0, 11), "77 03 0" + std::to_string(mode + 1) + " 01") << mode;
        ASSERT_TRUE(Polled());
        EXPECT_EQ(Area(1)->ArmingMode(), mode);
        ASSERT_TRUE(sim.Remote("disarm 1"));
    }
    for (int mode : {0, 5}) {
        // Cleared in each round, so that the assertion found belongs to this mode and not to the
        // one before.
        CCallLog::Clear();
        EXPECT_EQ(panel->AutoArmPartition(Area(1), mode), 0);
        EXPECT_TRUE(Asserted("bosch", 226)) << mode;
    }
    EXPECT_EQ(panel->NUserQueued(), 0);

    Taken();
    ASSERT_EQ(panel->BypassZone(Area(1), Point(5)), 1);
    ASSERT_EQ(panel->UnbypassZone(Area(1), Point(6)), 1);
    ASSERT_TRUE(Quiet());
    // Bypass is 11 and unbypass 12 in hex, and they go out in the order asked.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"76 03 11 05 70", "76 03 12 06 6E"}));
    EXPECT_TRUE(Traced("Send: 76 03 11 05 70"));
    EXPECT_TRUE(Traced("> UnbypassZone 6"));
}

TEST_F(BoschPanel, ShortRepliesAndAStrangeCombinedStatusAreDroppedAndTheLinkGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const int state = Area(1)->State(), zones = panel->NZones();
    // The fewest data bytes each reply needs. Each is sent one byte short and filled with FF, so
    // that a reply applied by mistake would show in the states compared below.
    const struct {
        int type, needed;
    } cases[] = {{8, 31}, {9, 2}, {10, 8}, {13, 16}, {16, 62}, {19, 2}, {20, 80}, {21, 1}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(c.needed - 1), 0xFF);
        // The combined status must begin with 29, so this leaves the length as the only thing
        // wrong with it.
        if (c.type == 20) data[0] = 29;
        Reply(c.type, data);
        EXPECT_TRUE(Traced("Short reply " + std::to_string(c.type) + ": " + std::to_string(c.needed - 1) + " data bytes")) << c.type;
    }
    std::vector<std::uint8_t> strange(80, 0xFF);
    // Now long enough, but with the wrong first byte: dropped with an assertion and not as a short
    // reply.
    strange[0] = 30;
    Reply(20, strange);
    EXPECT_TRUE(Asserted("bosch", 597));
    // An unknown code, then a combined status without even a first byte to look at; neither may
    // change anything.
    Reply(0x42, {1, 2, 3});
    Reply(20, {});
    EXPECT_EQ(Area(1)->State(), state);
    EXPECT_EQ(panel->NZones(), zones);
    EXPECT_TRUE(panel->Faults().empty());
    for (int i = 0; i < panel->NZones(); ++i) EXPECT_FALSE(panel->Zone(i)->Faulted() || panel->Zone(i)->Bypassed());

    // Garbage on the line, a reply split over two writes, and silence: the link reads on.
    ASSERT_TRUE(sim.Remote("garbage"));
    // Applies to the next reply, the one to the poll below, which must be put together from its
    // two parts.
    ASSERT_TRUE(sim.Remote("split"));
    ASSERT_TRUE(sim.Remote("fault 1"));
    ASSERT_TRUE(Polled());
    EXPECT_TRUE(Point(1)->Faulted());
    sim.SetAnswering(false);
    ASSERT_TRUE(PollSent());
    // The wait ends only once more than kReplyMs has passed, and the idle pass is what notices it;
    // until then no further poll could be sent.
    Advance(CBoschController::kReplyMs + 1);
    system->IdlePass();
    sim.SetAnswering(true);
    ASSERT_TRUE(sim.Remote("restore 1"));
    ASSERT_TRUE(Polled());
    EXPECT_FALSE(Point(1)->Faulted());
}

}  // namespace
