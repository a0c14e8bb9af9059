// The D2's internal tuner: its "T" lines, its frequency polls and its replies.
#include "anthemfixture.h"

namespace {

class AnthemTuner : public AnthemTest {
protected:
    // Counts the change marks logged for this tuner alone; the tests compare it before and after a
    // reply.
    int Changes() { return CCallLog::Count("MarkChanged(" + std::to_string(tuner->ID()) + ")"); }
};

TEST_F(AnthemTuner, TuningLinesByBand) {
    Passes(1);
    // FM frequencies are held in tenths of a megahertz, so 1011 goes as 101.1.
    ASSERT_EQ(tuner->TuneTo(1011, 0, nullptr), 1);
    ASSERT_TRUE(Took("TFT101.1"));
    // AM is held in tenths of a kilohertz: 10100 goes as 1010, and 5400 as 540 padded with a space
    // to four places.
    tuner->m_nAMFreq = 10100;
    ASSERT_EQ(tuner->TunerAM(nullptr), 1);  // the band switch retunes to the stored frequency
    ASSERT_TRUE(Took("TAT1010"));
    EXPECT_TRUE(tuner->IsBandAM());
    ASSERT_EQ(tuner->TuneTo(5400, 0, nullptr), 1);
    ASSERT_TRUE(Took("TAT 540"));
    EXPECT_EQ(tuner->TunerAM(nullptr), 1);  // already on AM: nothing sent
    ASSERT_EQ(tuner->TunerFM(nullptr), 1);
    // The FM frequency outlived the time on AM, so switching back sends 101.1 a second time.
    ASSERT_TRUE(Took("TFT101.1", 2));
    ASSERT_EQ(tuner->SeekUp(nullptr), 1);
    ASSERT_EQ(tuner->PrevPressed(), 1);
    ASSERT_TRUE(Took("T-"));
    EXPECT_EQ(CountOf("T+"), 1);
    EXPECT_EQ(CountOf("TAT 540"), 1);
    EXPECT_TRUE(tuner->IsOn());
}

TEST_F(AnthemTuner, FrequencyReplies) {
    Passes(1);
    tuner->m_nFMFreq = 1011;
    int before = Changes();
    Reply("TFT98.7");
    EXPECT_EQ(tuner->m_nFMFreq, 987);
    EXPECT_EQ(Changes(), before + 1);
    // The padded form reads as the same 987, and an unchanged frequency marks no change.
    Reply("TFT 98.7");
    EXPECT_EQ(Changes(), before + 1);
    Reply("TFT101.1");
    EXPECT_EQ(tuner->m_nFMFreq, 1011);
    EXPECT_TRUE(tuner->IsBandFM());  // an FM frequency leaves the band alone
    Reply("TAT1010");
    EXPECT_TRUE(tuner->IsBandAM());
    EXPECT_EQ(tuner->m_nAMFreq, 10100);
    before = Changes();
    // Missing, malformed and overflowing numbers, and a zone's line, must leave both frequencies
    // as they were.
    for (const char* line : {"TAT", "TFTx", "TA1010", "T", "TAT99999999999", "TFTe5", "P1P1"}) Reply(line);
    EXPECT_EQ(Changes(), before);
    EXPECT_EQ(tuner->m_nAMFreq, 10100);
    EXPECT_EQ(tuner->m_nFMFreq, 1011);
}

TEST_F(AnthemTuner, PolledEverySecondForTenSecondsAfterASeekThenEveryFive) {
    Passes(1);
    tuner->InUse(1);
    clock.Advance(1001);
    ASSERT_TRUE(Took("TT?"));  // the first ten seconds count as after a seek
    clock.Advance(9000);
    Passes();
    // Read after the passes, since one more poll may go out as the fast period ends.
    const int settledFrom = CountOf("TT?");
    clock.Advance(1001);
    Passes();
    EXPECT_EQ(CountOf("TT?"), settledFrom);
    // With the 1001 ms above this makes 5001, just past the slow interval.
    clock.Advance(4000);
    ASSERT_TRUE(Took("TT?", settledFrom + 1));
    ASSERT_EQ(tuner->SeekUp(nullptr), 1);
    ASSERT_TRUE(Took("T+"));
    for (int i = 1; i <= 3; ++i) {
        clock.Advance(1001);
        ASSERT_TRUE(Took("TT?", settledFrom + 1 + i)) << i;
    }
    ASSERT_TRUE(PassUntil([&] { return tuner->m_nFMFreq == Sim([](auto& s) { return s.fmFrequency; }); }));
    // Each seek step moves the simulator by 2, that is 0.2 MHz, from its starting 101.1.
    EXPECT_EQ(tuner->m_nFMFreq, 1011 + 2 * qmtest::AnthemSimulator::kSeekSteps);
    tuner->InUse(0);
    clock.Advance(20000);
    const int idle = CountOf("TT?");
    Passes();
    EXPECT_EQ(CountOf("TT?"), idle);
}

}  // namespace
