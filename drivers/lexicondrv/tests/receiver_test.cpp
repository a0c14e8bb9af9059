// The RV-5 receiver against its simulator: pacing and the two queues, sources, volumes, tone,
// mutes and power from the status and flag packets, listen modes from the text, and bad input.
#include "lexiconfixture.h"

namespace {

using qmtest::LexiconSimulator;

class ReceiverTest : public LexiconTest {
protected:
    // Both zones on, main on "CD", zone 2 on "DVD", as the receiver reports them.
    void PowerUp() {
        // The fields are on, input, volume and muted. Changing them here sends nothing; the flag
        // and status packets sent below carry them to the driver.
        Sim([](auto& s) {
            s.zones[0] = {true, 6, 40, false};
            s.zones[1] = {true, 1, 30, false};
            return 0;
        });
        clock.Advance(1000);
        ASSERT_TRUE(Send(Sim([](auto& s) { return s.FlagPacket(); })));
        // The flags go first and the status waits for the 0x81 they set off, so the driver has
        // seen the power rise before inputs and volumes arrive.
        ASSERT_TRUE(PassUntil([&] { return CountOf(Short(0x81)) >= 1; }));  // power rose: the flags asked again
        ASSERT_TRUE(Send(Sim([](auto& s) { return s.StatusPacket(); })));
        ASSERT_TRUE(PassUntil([&] { return main->IsOn() && zone2->IsOn(); }));
        Passes(30);
    }
};

TEST_F(ReceiverTest, ConnectionQueriesRegisterInputsPowerAndVolumes) {
    EXPECT_EQ(PacketAt(0), Short(0x92));
    EXPECT_EQ(PacketAt(1), Short(0x90));
    EXPECT_EQ(PacketAt(2), Short(0x94));
    EXPECT_TRUE(main->Name() == "Main Zone");
    EXPECT_TRUE(zone2->Name() == "Zone 2");
    EXPECT_EQ(zone2->LogicalID(), 2);
    EXPECT_TRUE(receiver->SourceName(receiver->Source(9)) == "Tuner");
    EXPECT_EQ(receiver->NInputs(), 12);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, receiver->ID(), 1573));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, main->ID(), 1335));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, zone2->ID(), 1338));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, zone2->ID(), 2244));
    PowerUp();
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, receiver->Source(6)->ID()));
    EXPECT_TRUE(Logged("RegisterCurrentSource", zone2, receiver->Source(1)->ID()));
    EXPECT_EQ(main->RegisteredVolume(), 40);
    EXPECT_EQ(zone2->RegisteredVolume(), 30);
    EXPECT_GT(TraceCount(". main zone: CD"), 0);

    // Standby from the flags turns both zones off; an off code in the status does too.
    Sim([](auto& s) { return s.zones[0].on = s.zones[1].on = false; });
    // Only the flag packet is sent, so the zones can go off here by the standby flag alone.
    ASSERT_TRUE(Send(Sim([](auto& s) { return s.FlagPacket(); })));
    ASSERT_TRUE(PassUntil([&] { return !main->IsOn() && !zone2->IsOn(); }));
    EXPECT_GT(TraceCount(". Standby Mode"), 0);
}

TEST_F(ReceiverTest, CommandsGoBeforeStatusQueriesAndQueriesArePaced) {
    // A silent simulator cannot end the reply wait, so only the fake clock lets the next packet
    // out.
    Sim([](auto& s) { return s.answering = false; });
    receiver->ClientActivatedZone(main);
    receiver->ExecuteCommand(main, 1);
    receiver->ClientActivatedZone(receiver->Zone(5));  // no such zone: nothing
    ASSERT_TRUE(Took(Pair(0x01, 0xFE)));
    // Three connection queries and the command make four. The zone's status queries were asked for
    // first, yet they still wait behind the command.
    EXPECT_EQ(Packets(), 4);
    clock.Advance(800);
    Passes(30);
    EXPECT_EQ(Packets(), 4) << "the reply wait runs 800 ms";
    // The wait is over only after more than 800 ms: at 800 nothing moves, at 801 the command times
    // out and the first query, 0x82, goes.
    clock.Advance(1);
    ASSERT_TRUE(Took(Short(0x82)));
    EXPECT_GT(TraceCount("Command timed out"), 0);
    Sim([](auto& s) { return s.answering = true; });
    clock.Advance(801);
    ASSERT_TRUE(Took(Short(0x81)));  // the text answer ended the wait; the 250 ms gap ran
    clock.Advance(249);
    Passes(30);
    EXPECT_EQ(CountOf(Short(0x80)), 0) << "within the 250 ms gap after a query";
    // The gap opens at exactly 250 ms, unlike the reply wait: 249 holds 0x80 back and one more
    // millisecond frees it.
    clock.Advance(1);
    ASSERT_TRUE(Took(Short(0x80)));
}

TEST_F(ReceiverTest, SourceOfAnOffZoneGoesTwiceWithAPauseForItToWake) {
    ASSERT_EQ(receiver->SetActiveSource(zone2, receiver->Source(1)), 1);
    // No pass has run yet, so the call itself registers the source as on, before the receiver has
    // the packet.
    EXPECT_TRUE(Logged("RegisterSourceIsOn", zone2, receiver->Source(1)->ID()));
    // The second code byte is the first one inverted: 0x61 and 0x9E add up to 0xFF.
    ASSERT_TRUE(Took(Pair(0x61, 0x9E)));
    clock.Advance(699);
    Passes(30);
    EXPECT_EQ(CountOf(Pair(0x61, 0x9E)), 1);
    // 699 + 1 ms: the second sending is due at exactly 700 ms.
    clock.Advance(1);
    ASSERT_TRUE(Took(Pair(0x61, 0x9E), 2));
    EXPECT_EQ(Sim([](auto& s) { return s.zones[1].input; }), 1);
    // Both calls are one past the end and refused with 0: inputs run from 0 to 11, zones from 0 to
    // 1.
    EXPECT_EQ(receiver->SetActiveSource(zone2, receiver->Source(12)), 0);
    EXPECT_EQ(receiver->SetActiveSource(receiver->Zone(2), receiver->Source(1)), 0);
}

TEST_F(ReceiverTest, VolumeIsScaledAboveEightyHeldAfterACommandAndClampedWhenReported) {
    PowerUp();
    // No answers and no passes between the next three calls, so the volumes meet in the queue and
    // the replacement can be seen.
    Sim([](auto& s) { return s.answering = false; });
    receiver->SetZoneVolume(main, 50);
    receiver->SetZoneVolume(zone2, 20);
    receiver->SetZoneVolume(main, 90);  // replaces the queued 50, behind zone 2's
    ASSERT_TRUE(Took({0x84, 0x06, 20}));
    clock.Advance(801);
    // Above 80 two steps of volume make one on the receiver: 90 goes out as 80 + 10 / 2 = 85. Zone
    // 2's 20 is below that and goes unchanged.
    ASSERT_TRUE(Took({0x84, 0x05, 85}));
    EXPECT_EQ(CountOf({0x84, 0x05, 50}), 0);
    Sim([](auto& s) { return s.answering = true; });
    clock.Advance(801);
    receiver->SetZoneVolume(main, 100);
    // 80 + 20 / 2 = 90, the highest value sent for a volume of 100.
    ASSERT_TRUE(Took({0x84, 0x05, 90}));  // its status answer comes within the hold
    Passes(30);
    EXPECT_NE(main->RegisteredVolume(), 100);

    // The hold after a volume command lasts 500 ms; past it, reports count again.
    clock.Advance(501);
    struct Case {
        int reported, registered;
    };
    // The scale run backwards: 85 gives 80 + 5 * 2 = 90 and 90 gives 100. 99 would give 118 and is
    // clamped to 100, while 40 lies below the scaled part and stays.
    for (const Case c : {Case{85, 90}, Case{90, 100}, Case{99, 100}, Case{40, 40}}) {
        Sim([&](auto& s) { return s.zones[0].volume = c.reported; });
        ASSERT_TRUE(Send(Sim([](auto& s) { return s.StatusPacket(); })));
        ASSERT_TRUE(PassUntil([&] { return main->RegisteredVolume() == c.registered; })) << c.reported;
    }
}

TEST_F(ReceiverTest, ToneSendsNewStepsOnlyAndReportsAreHeldAfterAChange) {
    EXPECT_EQ(receiver->SoundAdjustmentsAvailable(main), 1);
    EXPECT_EQ(receiver->SoundAdjustmentsAvailable(zone2), 0);
    // The settings and steps in this test fit 8 * step + 2: step 6 is 50, step 9 is 74, and the
    // reported step 3 below is 26.
    ASSERT_EQ(receiver->AdjustSound(main, 0, 50), 1);  // step 6, as the receiver starts
    ASSERT_EQ(receiver->AdjustSound(main, 1, 74), 1);  // step 9
    EXPECT_EQ(main->SoundAttrib(0), 50);
    ASSERT_TRUE(Took({0x84, 0x08, 9}));
    // The bass step was 6 already, so nothing is sent for it. The treble packet was queued later
    // and has arrived, so a bass packet would have been counted by now.
    EXPECT_EQ(CountOf({0x84, 0x07, 6}), 0);
    // Only attributes 0 and 1 are tone; attribute 2 holds the listen mode and is refused here.
    EXPECT_EQ(receiver->AdjustSound(main, 2, 10), 0);
    Passes(30);
    EXPECT_EQ(main->SoundAttrib(1), 74) << "the answer within 800 ms is not registered";

    clock.Advance(801);
    Sim([](auto& s) { return s.treble = 3; });
    ASSERT_TRUE(Send(Sim([](auto& s) { return s.StatusPacket(); })));
    ASSERT_TRUE(PassUntil([&] { return main->SoundAttrib(1) == 26; }));
}

TEST_F(ReceiverTest, FlagsRegisterMutesAndMuteCommandsGoAsShortCommands) {
    PowerUp();
    ASSERT_EQ(receiver->SetMute(main, 1), 1);
    // Waiting for each mute state before the next command keeps the three apart, so the counts
    // below can show that each code went out exactly once.
    ASSERT_TRUE(PassUntil([&] { return main->MuteState() == 1; }));
    ASSERT_EQ(receiver->SetMute(zone2, 1), 1);
    ASSERT_TRUE(PassUntil([&] { return zone2->MuteState() == 1; }));
    ASSERT_EQ(receiver->SetMute(zone2, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return zone2->MuteState() == 0; }));
    EXPECT_EQ(CountOf(Short(0x01)), 1);
    EXPECT_EQ(CountOf(Short(0x03)), 1);
    EXPECT_EQ(CountOf(Short(0x04)), 1);
    EXPECT_EQ(receiver->SetMute(receiver->Zone(3), 1), 0);
    EXPECT_GT(TraceCount(". Z2 Mute OFF"), 0);
}

TEST_F(ReceiverTest, ZoneOffSendsItsStandbyPairAndRemembersTheSource) {
    PowerUp();
    ASSERT_EQ(receiver->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    // PowerUp left the main zone on input 6. The index is saved and the zone is off at once,
    // before the standby pair is taken.
    EXPECT_EQ(main->m_nSavedSourceIndex, 6);
    EXPECT_FALSE(main->IsOn());
    ASSERT_TRUE(Took(Pair(0x06, 0xC9)));
    receiver->ZoneCommand(zone2, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Took(Pair(0x46, 0xB9)));
    receiver->ExecuteGlobalCommand(0);
    ASSERT_TRUE(Took(Pair(0x9B, 0x64)));
    EXPECT_TRUE(receiver->GlobalCommandName(0) == "Standby, power off");
    // An index past the last name gives the text "ERROR", here 1 for the single global command and
    // 7 for the zone commands.
    EXPECT_TRUE(receiver->GlobalCommandName(1) == "ERROR");
    EXPECT_TRUE(receiver->CommandName(6) == "osd: EXIT Menu");
    EXPECT_TRUE(receiver->CommandName(7) == "ERROR");
    // A null zone must end in a logged assertion and must not be followed.
    receiver->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(lexicon, 411)"));
}

TEST_F(ReceiverTest, ListenModesGoAsCodePairsAndComeBackFromTheSecondTextLine) {
    ASSERT_EQ(receiver->ExecuteListenMode(nullptr, main, 0, 1), 1);  // "Stereo"
    ASSERT_TRUE(Took(Pair(0x1F, 0xE0)));
    ASSERT_TRUE(PassUntil([&] { return main->SoundAttrib(2) == 1; }));  // "2-CH STEREO" came back
    // There is one mode category, index 0, so category 1 is refused.
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, main, 1, 0), 0);
    struct Case {
        const char* line;
        int mode;
    };
    // HALL belongs to the "DSP" option, 4. It stands before LOGIC 7 so that the fall back to 0 is
    // a visible change.
    for (const Case c : {Case{"DOLBY PLII", 2}, Case{"NEO:6 MUSIC", 3}, Case{"HALL", 4}, Case{"LOGIC 7", 0},
                         Case{"PARTY", 0}}) {
        ASSERT_TRUE(Send(LexiconSimulator::TextPacket("CD", c.line)));
        // The trace line is the sign that the packet was handled; the mode cannot be waited for,
        // since PARTY leaves it at 0.
        ASSERT_TRUE(PassUntil([&] { return TraceCount(std::string(". meta: ") + c.line) > 0; })) << c.line;
        EXPECT_EQ(main->SoundAttrib(2), c.mode) << c.line;
    }
}

TEST_F(ReceiverTest, BadInputIsDroppedAndTheLineGoesOn) {
    // Garbage without FE, a status packet too short, an unknown type, a packet cut short.
    EXPECT_EQ(Feed(std::string(100, '\x41')), 1);
    // Feed calls the driver directly on the test's thread, so each result can be checked at once
    // without passes.
    EXPECT_EQ(Feed(LexiconSimulator::Packet(4, {0x03, 0x07, 70, 70, 6})), 1);
    EXPECT_EQ(Feed(LexiconSimulator::Packet(9, {0x01})), 1);
    EXPECT_EQ(Feed(LexiconSimulator::Packet(3, {'T', 'U'})), 1);
    EXPECT_FALSE(main->IsOn());
    // Checked before the overflow as well, so that the assertion found later can only come from
    // the 600 bytes.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(lexicon, 761)"));
    // An overflow drops the oldest bytes: the cut packet's head goes, the newest packet counts.
    EXPECT_EQ(Feed(std::string("\xFE\x04\x06", 3) + std::string(600, '\x10')), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(lexicon, 761)"));
    clock.Advance(1000);
    Sim([](auto& s) { return s.zones[0] = {true, 3, 20, false}; });
    // The filler bytes are still in front of this packet; the driver has to pass over them to its
    // FE.
    EXPECT_EQ(Feed(Sim([](auto& s) { return s.StatusPacket(); })), 1);
    EXPECT_EQ(main->RegisteredVolume(), 20);
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, receiver->Source(3)->ID()));
}

}  // namespace
