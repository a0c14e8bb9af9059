// The GFR-700 receiver against its simulator: the prompt pacing, queries, sources with zone 2's
// power-on gap, ramps, mute alignment, listen modes, the reply lines and bad input.
#include "adcomfixture.h"

namespace {

using qmtest::AdcomSimulator;

// The core's ramp commands.
constexpr int kRampUp = 5015;
constexpr int kRampDown = 5016;
constexpr int kRampEndUp = 5017;
constexpr int kRampEndDown = 5018;

// Nothing but the connection has happened when key 0 is checked, so the first V key is the
// driver's own; the banner must then bring a second one.
TEST_F(AdcomTest, QueriesOnConnectionOnTheBannerAndFromTheStatusPoll) {
    EXPECT_EQ(KeyAt(0), Key('V', 0));
    EXPECT_TRUE(main->Name() == "Main Zone");
    EXPECT_TRUE(zone2->Name() == "Zone 2");
    EXPECT_EQ(zone2->LogicalID(), 1);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, main->ID(), 1334));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, tuner->ID(), 1366));
    Report(AdcomSimulator::Banner());
    ASSERT_TRUE(Took("V\0", 2));
    // The simulator's state changes without a line being sent, so the driver can learn of it only
    // by asking. The lambda returns 0 because Sim hands back its result.
    Sim([](auto& s) {
        s.zones[0] = {true, "VID3", true, 0};
        s.zones[1] = {true, "VID2", false, 0};
        return 0;
    });
    ASSERT_EQ(port->ProcessStatusQuery(), 1);
    ASSERT_TRUE(Took("S\0", 1));
    // Only zone 2's source is waited for. The checks after it read the main zone at once and count
    // on its lines having arrived by then.
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", zone2, receiver->Source(1)->ID()); }));
    EXPECT_TRUE(main->IsOn() && zone2->IsOn());
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, receiver->Source(2)->ID()));
    EXPECT_EQ(main->MuteState(), 1);
    // The trace numbers zones from 0, so Zone1 is zone 2, in line with its LogicalID of 1.
    EXPECT_GT(TraceCount(". Zone1 Source: VID2"), 0);
    EXPECT_GT(TraceCount(">> CTS"), 0);
}

TEST_F(AdcomTest, OneKeyInFlightUntilThePromptOrSixHundredMilliseconds) {
    // With -1 the simulator gives no prompt, which leaves the time-out as the only way for the
    // second key to go.
    Sim([](auto& s) { return s.promptDelayMs = -1; });
    receiver->SetActiveSource(main, receiver->Source(4));
    receiver->SetActiveSource(main, receiver->Source(0));
    ASSERT_TRUE(Took("Dp"));
    // The limit is exclusive: at exactly 600 ms Dk is still held back, and the one further
    // millisecond below releases it.
    clock.Advance(600);
    Passes(30);
    EXPECT_EQ(CountOf("Dk"), 0) << "the reply wait runs 600 ms";
    clock.Advance(1);
    ASSERT_TRUE(Took("Dk"));
    EXPECT_GT(TraceCount("Command timed out"), 0);
    // A time-out does not drop the queue: the second request still reaches the receiver and sets
    // its source.
    EXPECT_EQ(Sim([](auto& s) { return s.zones[0].source; }), "VID1");

    // The clock stands still: only the prompt lets the next key go, however late it comes.
    Sim([](auto& s) { return s.promptDelayMs = 20; });
    // Dk went out while prompts were off, so its wait has to run out before Dl can be sent.
    clock.Advance(601);
    receiver->SetActiveSource(main, receiver->Source(1));
    receiver->SetActiveSource(main, receiver->Source(2));
    ASSERT_TRUE(Took("Dl"));
    ASSERT_TRUE(Took("Dm"));
    EXPECT_GT(TraceCount("send Adcom MSG: {Dm}"), 0);
}

TEST_F(AdcomTest, ZoneTwoPowersOnWithAGapBeforeItsInput) {
    ASSERT_EQ(receiver->SetActiveSource(zone2, receiver->Source(1)), 1);
    // Checked before any pass runs: the source is registered as on when it is requested, not when
    // the receiver confirms it.
    EXPECT_TRUE(Logged("RegisterSourceIsOn", zone2, receiver->Source(1)->ID()));
    ASSERT_TRUE(Took("P3"));
    ASSERT_TRUE(PassUntil([&] { return zone2->IsOn(); }));  // "RM2PWR=ON"
    // The gap is inclusive, unlike the reply wait: nothing goes at 2999 ms, and the input key goes
    // at 3000.
    clock.Advance(2999);
    Passes(30);
    EXPECT_EQ(CountOf(Key('D', 0x06)), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took(Key('D', 0x06)));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", zone2, receiver->Source(1)->ID()); }));

    // Zone 2 has no key for "VID1": an off zone gets only its power key.
    receiver->ZoneCommand(zone2, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Took("P4"));
    ASSERT_TRUE(PassUntil([&] { return !zone2->IsOn(); }));
    // Switching off saves the index of the source that was playing, here 1.
    EXPECT_EQ(zone2->m_nSavedSourceIndex, 1);
    // Counted after P4, so the P3 below is the only key that may be added, even once the 3000 ms
    // gap is over.
    const int before = Keys();
    clock.Advance(601);
    receiver->SetActiveSource(zone2, receiver->Source(0));
    ASSERT_TRUE(Took("P3", 2));
    clock.Advance(3001);
    Passes(30);
    EXPECT_EQ(Keys(), before + 1);
    EXPECT_EQ(receiver->SetActiveSource(zone2, nullptr), 0);
}

TEST_F(AdcomTest, TheTunerInputFollowsTheBandAndZoneTwoLinesLeaveTheBandAlone) {
    // AM and FM are both the tuner input, source 5. The line also sets the band, which decides the
    // key sent when that source is next selected: Do for AM, Dr for FM.
    Report("SOURCE=AM\r");
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, receiver->Source(5)->ID()));
    Report("RM2SOURCE=CD\r");
    EXPECT_TRUE(Logged("RegisterCurrentSource", zone2, receiver->Source(4)->ID()));
    receiver->SetActiveSource(main, receiver->Source(5));
    ASSERT_TRUE(Took("Do"));
    Report("RM2SOURCE=FM\r");  // zone 2 on the tuner: the band stays AM
    clock.Advance(601);
    receiver->SetActiveSource(main, receiver->Source(5));
    ASSERT_TRUE(Took("Do", 2));
    Report("SOURCE=FM\r");
    clock.Advance(601);
    receiver->SetActiveSource(main, receiver->Source(5));
    ASSERT_TRUE(Took("Dr"));
    clock.Advance(601);
    // Zone 2 is still off, so its power key goes first and the input key follows after the gap.
    receiver->SetActiveSource(zone2, receiver->Source(5));
    ASSERT_TRUE(Took("P3"));
    clock.Advance(3000);
    ASSERT_TRUE(Took(Key('D', 0x0B)));
}

TEST_F(AdcomTest, RampsRepeatTheirStepUntilTheEnd) {
    // Immediate prompts take the reply wait out of play, so the counts below measure the ramp's
    // own pace.
    Sim([](auto& s) { return s.promptDelayMs = 0; });
    receiver->ZoneCommand(main, kRampUp, 0, 0);
    ASSERT_TRUE(Took("D+"));
    // The first step goes at once, and each round adds one after 201 ms: 200 ms is not enough, one
    // more is. Five rounds make 1 + 5 = 6 steps, the count that must still stand after the ramp's
    // end.
    for (int i = 0; i < 5; ++i) {
        clock.Advance(200);
        Passes(5);
        EXPECT_EQ(CountOf("D+"), 1 + i) << "at most one step per 200 ms";
        clock.Advance(1);
        ASSERT_TRUE(Took("D+", 2 + i));
    }
    receiver->ZoneCommand(main, kRampEndUp, 0, 0);
    clock.Advance(1000);
    Passes(30);
    EXPECT_EQ(CountOf("D+"), 6);

    receiver->ZoneCommand(zone2, kRampDown, 0, 0);
    ASSERT_TRUE(Took(Key('D', 0x02)));
    // Zone 2 steps faster than the main zone: 151 ms is enough for its second step, where the main
    // zone sends nothing at 200.
    clock.Advance(151);
    ASSERT_TRUE(Took(Key('D', 0x02), 2));
    receiver->ZoneCommand(zone2, kRampEndDown, 0, 0);
    clock.Advance(1000);
    Passes(30);
    EXPECT_EQ(CountOf(Key('D', 0x02)), 2);
    // The simulator counts each down step as -1, so two keys give -2 and show that both reached
    // zone 2.
    EXPECT_EQ(Sim([](auto& s) { return s.zones[1].volumeSteps; }), -2);
    // A ramp without a zone is reported through AssertWrap instead of being followed.
    receiver->ZoneCommand(nullptr, kRampUp, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(adcom, 373)"));
}

TEST_F(AdcomTest, ZoneVolumeSendsNoLevelAndOnlyAlignsTheMute) {
    // Gives the driver a known mute state for both zones, against which SetZoneVolume compares the
    // core's.
    Report("MUTE=ON\rRM2MUTE=OFF\r");
    EXPECT_EQ(main->MuteState(), 1);
    const int before = Keys();
    receiver->SetZoneVolume(main, 40);  // both agree: nothing
    receiver->SetZoneVolume(zone2, 40);
    Passes(30);
    EXPECT_EQ(Keys(), before);
    // RegisterMute changes the core's side only and sends no key. The receiver's last report now
    // disagrees in both zones, and the next volume call sends the key that settles it.
    main->RegisterMute(0);   // the core's state moved on its own
    zone2->RegisterMute(1);
    receiver->SetZoneVolume(main, 40);
    ASSERT_TRUE(Took("D]"));
    clock.Advance(601);
    receiver->SetZoneVolume(zone2, 40);
    ASSERT_TRUE(Took(Key('D', 0x03)));
    EXPECT_TRUE(Sim([](auto& s) { return s.zones[1].muted; }));
}

TEST_F(AdcomTest, ListenModesAndZonePower) {
    ASSERT_EQ(receiver->NModeCategories(), 1);
    EXPECT_EQ(receiver->ModeCategory(0)->NOptions(), 23);
    ASSERT_EQ(receiver->ExecuteListenMode(nullptr, main, 0, 12), 1);  // "DTS-ES"
    ASSERT_TRUE(Took("D9"));
    // There is one mode category, so category 1 is out of range and the call returns 0.
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, main, 1, 0), 0);
    clock.Advance(601);
    receiver->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOn, 0, 0);  // no source yet: the first is selected
    ASSERT_TRUE(Took("Dk"));
    // Gives the main zone a current source, so that switching it off below has index 0 to save.
    Report("PWR=ON\rSOURCE=VID1\r");
    clock.Advance(601);
    receiver->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Took("P0"));
    ASSERT_TRUE(PassUntil([&] { return !main->IsOn(); }));
    EXPECT_EQ(main->m_nSavedSourceIndex, 0);
    EXPECT_GT(TraceCount(". Zone0 Power: Standby"), 0);
}

TEST_F(AdcomTest, BadInputIsReportedOrIgnoredAndTheLineGoesOn) {
    // A delivery of 256 bytes is refused as a whole with 0. One of 200 is taken, and the 60 after
    // it overflow the buffer (260 in all), which is reported although the call still returns 1.
    EXPECT_EQ(Feed(std::string(256, 'x')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(adcom, 632)"));
    EXPECT_EQ(Feed(std::string(200, 'x')), 1);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(adcom, 638)"));
    EXPECT_EQ(Feed(std::string(60, 'y')), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(adcom, 638)"));
    // The buffer started again from the last delivery, so the next line is read whole.
    EXPECT_EQ(Feed("\rPWR=ON\r"), 1);
    EXPECT_TRUE(main->IsOn());
    // Empties the log so that the two -1 registrations below can come only from the next delivery.
    CCallLog::Clear();
    // One delivery with several faults: a line without "=", an unknown and an empty source, a mute
    // word that is neither ON nor OFF, a number with a letter in it and one too large for 32 bits.
    // The delivery is still accepted.
    EXPECT_EQ(Feed("ON\rSOURCE=DVD\rRM2SOURCE=\r\n>MUTE=MAYBE\rFM_FREQ=12x\rAM_FREQ=99999999999999\r"), 1);
    EXPECT_EQ(TraceCount("receive Adcom MSG: ON"), 0);
    // An unknown or empty source name registers as -1, no source, instead of leaving the former
    // one standing.
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, -1));
    EXPECT_TRUE(Logged("RegisterCurrentSource", zone2, -1));
    EXPECT_EQ(main->MuteState(), 0);
    // A number that cannot be read whole is dropped before the frequency trace; the leading 12 of
    // "12x" is not used.
    EXPECT_EQ(TraceCount(". FM freq"), 0);
    EXPECT_EQ(TraceCount(". AM freq"), 0);
    // A line split over deliveries is read once its CR comes.
    EXPECT_EQ(Feed("RM2PW"), 1);
    EXPECT_EQ(Feed("R=ON\r"), 1);
    EXPECT_TRUE(zone2->IsOn());
}

}  // namespace
