// The T-2 tuners: band, tuning and seek lines, the frequency polls while a seek settles, and the
// XM tuner's channel line.
#include "nexusfixture.h"

#include "varkel/audio/tunerserver.h"

namespace {

class NexusTuner : public NexusTest {
protected:
    void SetUp() override { Build(); }
    // Puts a line straight into the port, without the simulator, and runs the idle pass that hands
    // it to the tuner.
    void Reply(const std::string& line) {
        Feed(line + "\r\n");
        system->IdlePass();
    }
    // Counts since the log began, so a test compares it with a count taken earlier.
    int Changes() { return CCallLog::Count("MarkChanged(" + std::to_string(tuner->ID()) + ")"); }
};

TEST_F(NexusTuner, BandAndTuningLines) {
    Passes(1);
    ASSERT_EQ(tuner->TunerAM(nullptr), 1);
    ASSERT_TRUE(Took("AMB"));
    // AM frequencies are held at ten times the number on the line, 10100 for AMF1010; FM ones go
    // out as held, 1011 for FMF1011.
    ASSERT_EQ(tuner->TuneTo(10100, 0, nullptr), 1);
    ASSERT_TRUE(Took("AMF1010"));
    ASSERT_EQ(tuner->TunerFM(nullptr), 1);
    ASSERT_TRUE(Took("FMS"));
    // One TunerFM call sends both FMB and FMS, and FMB has already gone when FMS is seen.
    EXPECT_EQ(CountOf("FMB"), 1);
    ASSERT_EQ(tuner->TuneTo(1011, 0, nullptr), 1);
    ASSERT_TRUE(Took("FMF1011"));
    tuner->TunerOff();
    EXPECT_EQ(tuner->TunerFM(nullptr), 1);  // already on FM: nothing sent, but switched on
    EXPECT_TRUE(tuner->IsOn());
    Passes();
    EXPECT_EQ(CountOf("FMB"), 1);
}

TEST_F(NexusTuner, FrequencyRepliesStoreAndMarkChanges) {
    Passes(1);
    tuner->m_nFMFreq = 1011;
    const int before = Changes();
    // 101.1 is the stored 1011 again, so no change is marked; 99.5 then stores 995 and marks one.
    Reply("FM101.1");
    EXPECT_EQ(Changes(), before);
    Reply("FM99.5");
    EXPECT_EQ(tuner->m_nFMFreq, 995);
    EXPECT_EQ(Changes(), before + 1);
    Reply("AM1010");
    EXPECT_EQ(tuner->m_nAMFreq, 10100);
    EXPECT_TRUE(tuner->IsBandAM());
    // No number, a lone point, a letter for a digit and two unknown lines: each must leave both
    // frequencies as they were.
    for (const char* line : {"AM", "FM.", "AMx", "FREQ", "ZZZ"}) Reply(line);
    EXPECT_EQ(tuner->m_nAMFreq, 10100);
    EXPECT_EQ(tuner->m_nFMFreq, 995);
}

TEST_F(NexusTuner, ASeekIsPolledEverySecondUntilItSettlesThenEveryTenSeconds) {
    // Needed for any frequency poll to go out at all; a tuner not in use is not asked.
    tuner->InUse(1);
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    clock.Advance(10001);
    ASSERT_TRUE(Took("FREQ?"));
    ASSERT_EQ(tuner->SeekUp(nullptr), 1);
    ASSERT_TRUE(Took("SEEK+"));
    // Moving answers, then one that repeats the last: the station has settled.
    for (int poll = 2; poll <= 2 + qmtest::NexusSimulator::kSeekSteps; ++poll) {
        // The poll before the seek was number 1, so counting goes on from 2. With n seek steps the
        // loop makes n + 1 polls, the last of which repeats the frequency before it.
        clock.Advance(1001);
        ASSERT_TRUE(Took("FREQ?", poll)) << poll;
        ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: FM") >= poll; }));
    }
    Passes(3);
    EXPECT_EQ(tuner->m_nFMFreq, Sim([](auto& s) { return s.fmFrequency; }));
    const int settled = CountOf("FREQ?");
    clock.Advance(1001);
    Passes();
    EXPECT_EQ(CountOf("FREQ?"), settled);
    // With the 1001 ms above this makes 10001 since the last poll, just past the slow interval.
    clock.Advance(9000);
    EXPECT_TRUE(Took("FREQ?", settled + 1));
}

TEST_F(NexusTuner, ATunerNotInUseIsNotPolled) {
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    clock.Advance(20002);
    Passes();
    EXPECT_EQ(CountOf("FREQ?"), 0);
    // The one MON1 is from the first pass. Its repeat does not depend on use and comes after the
    // next 60001 ms.
    EXPECT_EQ(CountOf("MON1"), 1);
    clock.Advance(60001);
    EXPECT_TRUE(Took("MON1", 2));
}

class NexusXMTuner : public NexusTest {
protected:
    void SetUp() override { Build(10037, R"({ "name": "Tuner", "type": 11027, "link": "Link" })"); }
};

TEST_F(NexusXMTuner, TheChannelLineGivesChannelStationArtistAndTrack) {
    // The station name comes from the tuner server by channel number, so it must be there before
    // the first channel line is answered.
    CTunerServer::SetXMStation(23, CQMString("Deep Tracks"));
    Sim([](auto& s) { return s.artist = "Some Band"; });
    Passes(1);
    ASSERT_TRUE(PassUntil([&] { return tuner->m_nFMFreq == 23; }));
    EXPECT_EQ(tuner->m_nAMFreq, 23);
    EXPECT_TRUE(tuner->m_strStation == "Deep Tracks");
    EXPECT_TRUE(tuner->m_strArtist == "Some Band");
    EXPECT_TRUE(tuner->m_strTitle == "Track");
    EXPECT_EQ(tuner->IsXMTuner(), 1);
    ASSERT_EQ(tuner->TuneTo(99, 0, nullptr), 1);
    ASSERT_TRUE(Took("CH099"));
    // Cleared so that the 99 checked below can come only from the line fed next.
    tuner->m_nFMFreq = 0;
    Feed("MON1 099\r\n");
    system->IdlePass();
    EXPECT_EQ(tuner->m_nFMFreq, 99);
    // Channel 99 was given no name, and a line without text fields also clears the artist of the
    // channel before.
    EXPECT_TRUE(tuner->m_strStation == "Unknown");
    EXPECT_TRUE(tuner->m_strArtist == "");
    // A missing, empty or non-numeric channel leaves the tuner on 99.
    for (const char* line : {"MON1", "MON1 |a|b|c|d", "CH?", "MON1 x12"}) Feed(std::string(line) + "\r\n");
    system->IdlePass();
    EXPECT_EQ(tuner->m_nFMFreq, 99);
    // A CH? answer is read like a MON1 one, with the title in the fifth field.
    Feed("CH? 042|a|b|Artist|Song\r\n");
    system->IdlePass();
    EXPECT_EQ(tuner->m_nFMFreq, 42);
    EXPECT_TRUE(tuner->m_strTitle == "Song");
}

}  // namespace
