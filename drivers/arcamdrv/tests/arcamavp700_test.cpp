// The AVP700 and its tuner on the processor's line against the simulator: commands and their
// awaited groups, time-outs, answers, the tuner's link, poll and frequency answers.
#include "arcamfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

using qmtest::ArcamAvp700;

// The first idle pass's power queries are answered before each test.
class Avp700Test : public ArcamTest {
protected:
    void SetUp() override {
        ArcamTest::SetUp();
        zone1 = avp->Zone(0);
        zone2 = avp->Zone(1);
        Use(avpSim, avpWire);
        Settle(2);
    }
    // The lock is held until the count is done, so the wire cannot add a line meanwhile.
    int Polls() {
        auto lock = avpWire.Lock();
        return avpSim.Count("PC_@~9");
    }
    // Returns false at once when the bytes cannot be sent, without waiting for done.
    bool Hear(const std::string& bytes, const std::function<bool()>& done) { return avpWire.Send(bytes) && CommUntil(done); }
    // Looks an input up by name, so the tests need not know its index; the first match wins, and
    // an unknown name gives a null pointer.
    CAudioSource* Input(const char* name) {
        for (int i = 0; i < avp->MaxSources(); ++i)
            if (avp->Source(i)->InputName() == name) return avp->Source(i);
        return nullptr;
    }

    CAudioZone* zone1 = nullptr;
    CAudioZone* zone2 = nullptr;
};

// A volume is sent as the character "0" plus the percent: 0x30 + 83 = 0x83 and 0x30 + 90 = 0x8A.
// Zone 2 is asked for 90 and gets 83. Its command goes first because the newer volume of zone 1
// joins the queue behind it when the unsent 20 is dropped.
TEST_F(Avp700Test, VolumeGoesAsOneCharacterAndZoneTwoStopsAt83) {
    avp->SetZoneVolume(zone1, 20);
    avp->SetZoneVolume(zone2, 90);
    avp->SetZoneVolume(zone1, 90);  // replaces the unsent 20
    ASSERT_TRUE(Exchange(2));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_02\x83", "PC_01\x8A"}));
    EXPECT_TRUE(Logged("RegisterVolume", zone2, 83));
    EXPECT_TRUE(Logged("RegisterVolume", zone1, 90));
    EXPECT_NE(TraceLog().find("send Arcam MSG:  PC_02\x83"), std::string::npos);
}

TEST_F(Avp700Test, InputAnswersRegisterOnlyInputsTheHouseWiredUp) {
    ASSERT_TRUE(avp->SetActiveSource(zone1, Input("TAPE")));
    ASSERT_TRUE(avp->SetActiveSource(zone2, Input("DVD")));
    ASSERT_TRUE(Exchange(2));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_11:", "PC_120"}));
    EXPECT_EQ(zone1->ActiveSourceID(), Input("TAPE")->ID());
    // The simulator accepts the DVD input, but for the driver it is not a wired source, so its
    // answer registers -1 instead of a source.
    EXPECT_TRUE(Logged("RegisterCurrentSource", zone2, -1));
    EXPECT_EQ(avp->SourceName(Input("DVD-A")), "DVD-A");
    EXPECT_EQ(avp->NInputs(), 9);
}

// With the simulator silent, only the clock can release the next command. Four commands are queued
// and three waits run out, which leaves the last, the power command, still waiting for its "*"
// answer in the second half of the test.
TEST_F(Avp700Test, EachCommandAwaitsItsGroupUpToItsReplyTimeOut) {
    avpWire.SetAnswering(false);
    avp->SetActiveSource(zone1, Input("CD"));  // 4000 ms
    avp->SetActiveSource(zone2, Input("CD"));  // 3000 ms
    avp->SetZoneVolume(zone1, 50);            // 600 ms
    avp->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Exchange(1));
    for (std::uint32_t timeout : {4000u, 3000u, 600u}) {
        SCOPED_TRACE(timeout);
        const std::size_t sent = Sent().size();
        // The wait must be exceeded, not just reached: at exactly the time-out nothing more goes
        // out, and one millisecond later the next command does.
        clock.Advance(timeout);
        CommQuietly();
        EXPECT_EQ(Sent().size(), sent);
        clock.Advance(1);
        ASSERT_TRUE(Exchange(sent + 1));
    }
    // 50 percent is 0x30 + 50 = 0x62, the letter "b".
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_115", "PC_125", "PC_01b", "PC_*10"}));
    EXPECT_NE(TraceLog().find("Command timed out 1"), std::string::npos);
    EXPECT_NE(TraceLog().find("Command timed out 0"), std::string::npos);

    // An answer of another group leaves the wait; the awaited group ends it.
    avp->SetZoneVolume(zone2, 10);
    // The input answer still registers its source, but the power command awaits "*", so the queued
    // volume stays back.
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('1', '1', '5'), [&] { return zone1->ActiveSourceID() == Input("CD")->ID(); }));
    CommQuietly();
    EXPECT_EQ(Sent().size(), 4u);
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('*', '1', '0'), [&] { return Sent().size() == 5; }));
    EXPECT_NE(TraceLog().find(" CTS"), std::string::npos);
}

TEST_F(Avp700Test, TheTunerIsLinkedOnlyOnTheTunerInput) {
    EXPECT_EQ(avp->LinkedTuner(), tuner);
    EXPECT_EQ(tuner->Controller(), avp);
    // Moves the tuner component from the tuner input to input 3. The change takes effect through
    // NotifySourceConfigChanged, which reports the wrong input and clears the link on both sides.
    Input("TUNER")->SetSysCompID(CAudioSource::kNoComponent);
    avp->Source(3)->SetSysCompID(tuner->ID());
    avp->NotifySourceConfigChanged(avp->Source(3));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamAVP700, 974)"));
    EXPECT_NE(TraceLog().find("Error: Internal Tuner assigned to input 3"), std::string::npos);
    EXPECT_EQ(avp->LinkedTuner(), nullptr);
    EXPECT_EQ(tuner->Controller(), nullptr);
    // Unlinked, the tuner input cannot be selected and the tuner's commands go nowhere.
    EXPECT_EQ(avp->SetActiveSource(zone1, Input("TUNER")), 0);
    tuner->SeekUp(zone1);
    tuner->TunerAM(zone1);
    CommQuietly(true);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Avp700Test, BandCommandsGoPerZoneAndATunerInputAnswerAsksForTheFrequency) {
    ASSERT_TRUE(tuner->TunerAM(zone2));
    ASSERT_TRUE(tuner->TunerAM(zone2));  // already on AM: nothing more
    // AM status counts tenths of a kHz, so the simulator's 1000 kHz reads 10000; FM status counts
    // tenths of a MHz, so 101.60 reads 1016.
    ASSERT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10000; }));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_127", "PC_@~9"}));
    EXPECT_TRUE(Logged("RegisterCurrentSource", zone2, Input("TUNER")->ID()));
    ASSERT_TRUE(tuner->TunerFM(zone1));
    // Band change and seek are queued together, so the frequency queries that their answers cause
    // line up behind both. By then the simulator has moved from 101.50 to 101.60 MHz, and both
    // queries bring that value.
    ASSERT_TRUE(tuner->SeekUp(zone1));  // its answer asks for the frequency again
    ASSERT_TRUE(Exchange(6));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1016);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_127", "PC_@~9", "PC_116", "PC_9~1", "PC_@~9", "PC_@~9"}));
    // TuneTo sends nothing here, as the unchanged count of six lines shows.
    EXPECT_EQ(tuner->TuneTo(1020, 0, zone1), tuner->IsOn());
    CommQuietly();
    EXPECT_EQ(Sent().size(), 6u);
}

TEST_F(Avp700Test, SelectingTheTunerPollsItsFrequencyEvery800MsUntilItAnswers) {
    // The band is set beforehand so that the selection sends the AM input, "7".
    tuner->m_nBand = CAudioTuner::kBandAM;
    avpWire.SetAnswering(false);
    ASSERT_TRUE(avp->SetActiveSource(zone1, Input("TUNER")));
    ASSERT_TRUE(Exchange(1));
    EXPECT_EQ(Sent()[0], "PC_117");
    // Times count from the selection. At 2800 ms no poll is due; at 2801 ms one is queued, but the
    // selection still awaits its answer; at 4001 ms that wait is over and the poll goes out.
    clock.Advance(2800);
    system->IdlePass();  // not yet due
    clock.Advance(1);
    system->IdlePass();
    clock.Advance(1200);  // the selection's 4 s wait is over
    ASSERT_TRUE(Exchange(2));
    clock.Advance(601);
    CommQuietly();
    EXPECT_EQ(Polls(), 1);  // one poll was queued, at 2801 ms
    avpWire.SetAnswering(true);
    clock.Advance(200);
    system->IdlePass();
    ASSERT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10000; }));
    EXPECT_EQ(Polls(), 2);
    // Longer than the 800 ms interval, so a poll still running would show as a third query.
    clock.Advance(801);
    CommQuietly(true);
    EXPECT_EQ(Polls(), 2);  // answered: the poll is over
}

TEST_F(Avp700Test, TunerAnswersSetBandAndFrequencyAndOthersChangeNothing) {
    // The first number decides the band: 101 is taken as MHz, 5 as hundreds of kHz, so 5 and 30
    // make 530 kHz, status 5300.
    ASSERT_TRUE(Hear(ArcamAvp700::FrequencyReply(101, 50), [&] { return tuner->Status(CAudioTuner::kStatusFM) == 1015; }));
    ASSERT_TRUE(Hear(ArcamAvp700::FrequencyReply(100, 70), [&] { return tuner->Status(CAudioTuner::kStatusFM) == 1007; }));
    EXPECT_NE(TraceLog().find(". Tuner FM Frequency 100.70"), std::string::npos);
    ASSERT_TRUE(Hear(ArcamAvp700::FrequencyReply(5, 30), [&] { return tuner->Status(CAudioTuner::kStatusAM) == 5300; }));
    EXPECT_TRUE(tuner->IsBandAM());
    CCallLog::Clear();
    // First numbers that fit neither band (50, 120, 4), a second number past 99 and an answer cut
    // off after the "P".
    for (const std::string& bad : {ArcamAvp700::FrequencyReply(50, 0), ArcamAvp700::FrequencyReply(120, 0),
                                   ArcamAvp700::FrequencyReply(4, 0), ArcamAvp700::FrequencyReply(90, 100),
                                   std::string("AV_@P\r")})
        Deliver(avp, bad);
    // The text stops after the tuner's ID, so a status of any kind would match.
    EXPECT_FALSE(CCallLog::Contains(std::string("SetStatus(") + std::to_string(tuner->ID())));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 5300);
}

TEST_F(Avp700Test, PowerAndMuteAnswersRegisterTheZoneState) {
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('*', '2', '1') + ArcamAvp700::Reply('1', '2', ':'),
                     [&] { return zone2->ActiveSourceID() == Input("TAPE")->ID(); }));
    EXPECT_TRUE(zone2->IsOn());
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('*', '2', '0'), [&] { return !zone2->IsOn(); }));
    EXPECT_EQ(zone2->m_nSavedSourceIndex, 5);
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('.', '1', '0'), [&] { return Logged("RegisterMute", zone1, 1); }));
    // Cleared so that the mute registered just before cannot count. Of the two answers that
    // follow, the first repeats the state the zone already has and registers nothing; the second,
    // "1", ends the mute.
    CCallLog::Clear();
    ASSERT_TRUE(Hear(ArcamAvp700::Reply('.', '1', '0') + ArcamAvp700::Reply('.', '1', '1'),
                     [&] { return Logged("RegisterMute", zone1, 0); }));
    EXPECT_FALSE(Logged("RegisterMute", zone1, 1));  // muted already
}

TEST_F(Avp700Test, ShortAnswersAndOverflowsAreReportedAndOddAnswersChangeNothing) {
    // The last two pieces have no CR, so they wait in the buffer until the one delivered below.
    // The others fail by a missing "P", a zone 3, a missing value and a volume byte below "0".
    for (const char* odd : {"AV_*X11\r", "AV_*P31\r", "AV_*P1\r", "AV_0P1\x10\r", "noise", "AV_.P2"})
        Deliver(avp, odd);
    Deliver(avp, "\r");  // ends the last, which has no value
    EXPECT_FALSE(CCallLog::Contains("Register"));
    Deliver(avp, "AVx\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamAVP700, 674)"));
    // 128 bytes in one delivery are refused with 0. The 3 and 125 bytes further down reach the
    // same total in two deliveries: the second returns 1, but the overflow is reported.
    EXPECT_EQ(Deliver(avp, std::string(128, 'A')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamAVP700, 613)"));
    Deliver(avp, "AV_");
    EXPECT_EQ(Deliver(avp, std::string(125, 'x')), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamAVP700, 620)"));
    // The bytes before this answer had no CR to end them, yet it must still be understood after
    // the overflow.
    Deliver(avp, ArcamAvp700::Reply('*', '2', '1'));
    EXPECT_TRUE(zone2->IsOn());
}

TEST_F(Avp700Test, ListenModesZoneCommandsAndZoneQueries) {
    EXPECT_EQ(avp->ExecuteListenMode(nullptr, zone1, 0, 20), 1);  // "Hall"
    EXPECT_EQ(avp->ExecuteListenMode(nullptr, zone1, 0, 24), 0);
    EXPECT_EQ(avp->ExecuteListenMode(nullptr, zone1, 1, 0), 0);
    avp->ClientActivatedZone(zone2);
    avp->ZoneCommand(zone1, CAudioZoneCtlr::kCmdZoneOn, 0, 0);  // no source: the first is selected
    avp->ZoneCommand(zone2, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    avp->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamAVP700, 418)"));
    ASSERT_TRUE(Exchange(6));
    // The listen mode makes one line, the activated zone three (power, input and volume queries),
    // and the two zone commands one each. The refused modes and the null zone send nothing.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PC_614", "PC_*29", "PC_129", "PC_/29", "PC_110", "PC_*20"}));
    EXPECT_EQ(avp->ModeCategory(0)->OptionName(20), "Hall");
}

}  // namespace
