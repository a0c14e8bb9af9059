// The internal tuner through its controller's port against the simulated device: bands, tuning,
// seeks and the frequency reports.
#include "sherbournfixture.h"

namespace {

// Each test starts with the Main Zone on the tuner's input and the band on FM at 101.1, so the
// counts and frequencies in the test bodies build on a settled state.
class SherbournTuner : public SherbournTest {
protected:
    void SetUp() override {
        Start();
        tuner->TunerOn();
        // The Main Zone on the tuner.
        sim.SetZone(0, Zone{true, '2', 480, false});
        // The simulated device was moved to source '2' first, so the zone finds its new source in
        // the device's answer. A pass without that answer leaves ActiveSourceID unchanged.
        pt->ClientActivatedZone(main);
        ASSERT_TRUE(PassUntil([&] { return main->ActiveSourceID() == pt->Source(0)->ID(); }));
        ASSERT_TRUE(PassUntil([&] { return tuner->FreqX10FM() == 1011; }));  // it asked for the tuner
        Quiet();
    }
    // Takes the count on entry and passes until one more copy arrives. Call it right after the
    // action, before any pass, or the copy is already in the count. Earlier copies don't satisfy
    // it, so a repeated "123" can be awaited.
    bool Sends(const std::string& command) {
        const std::size_t before = sim.Count(command);
        return PassUntil([&] { return sim.Count(command) > before; });
    }
};

TEST_F(SherbournTuner, TuneToSendsTheBandsFormatAndTheReportSetsTheFrequency) {
    // FM is given in tenths and sent with one more digit, 1079 as 10790; AM is given at ten times
    // the dial and sent without the last digit, 10100 as 1010.
    EXPECT_EQ(tuner->TuneTo(1079, 0, main), 1);
    ASSERT_TRUE(Sends("12710790"));
    ASSERT_TRUE(PassUntil([&] { return tuner->FreqX10FM() == 1079; }));
    EXPECT_EQ(tuner->TuneTo(10100, 0, main), 1);
    ASSERT_TRUE(Sends("1281010"));
    ASSERT_TRUE(PassUntil([&] { return tuner->IsBandAM() && tuner->m_nAMFreq == 10100; }));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_TRUE(Traced(". AM 1010"));

    tuner->TunerOff();
    const std::size_t before = Sent();
    EXPECT_EQ(tuner->TuneTo(1011, 0, main), 0);
    // The passes give a wrongly queued command the chance to reach the simulator before the counts
    // are compared.
    Quiet();
    EXPECT_EQ(Sent(), before);
}

TEST_F(SherbournTuner, AReportOfTheStoredFrequencyChangesNothing) {
    // Drops the SetStatus calls logged during set-up, which would fail the checks below.
    CCallLog::Clear();
    Deliver("@14JF010110@");
    EXPECT_TRUE(Traced(". FM 101.1"));
    EXPECT_FALSE(CCallLog::Contains("SetStatus"));
    Deliver("@14JX010110@");  // no band of its
    EXPECT_FALSE(CCallLog::Contains("SetStatus"));
}

TEST_F(SherbournTuner, BandCommandsGoOnlyForAnotherBandWhichTheDeviceReports) {
    const std::size_t before = Sent();
    // The band is FM already: the call still returns 1, but nothing goes out.
    EXPECT_EQ(tuner->TunerFM(main), 1);
    Quiet();
    EXPECT_EQ(Sent(), before);
    EXPECT_EQ(tuner->TunerAM(main), 1);
    EXPECT_TRUE(tuner->IsBandFM());  // until the device says so
    ASSERT_TRUE(Sends("11y"));
    ASSERT_TRUE(PassUntil([&] { return tuner->IsBandAM(); }));
    // The band answer asks for the frequency.
    ASSERT_TRUE(PassUntil([&] { return tuner->m_nAMFreq == 10100; }));
}

TEST_F(SherbournTuner, ASeekHoldsThePollBackUntilASecondSeekKey) {
    EXPECT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Sends("123"));
    // Counted after the seek went out. The four steps below each pass a second on the fake clock,
    // and none may add a poll.
    const std::size_t polls = sim.Count("14M");
    for (int i = 0; i < 4; ++i) {
        Advance(1001);
        Quiet();
    }
    EXPECT_EQ(sim.Count("14M"), polls);
    EXPECT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Sends("11z"));
    Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return sim.Count("14M") > polls; }));
    // Not seeking, the next key seeks again.
    EXPECT_EQ(tuner->SeekDown(main), 1);
    ASSERT_TRUE(Sends("124"));
}

TEST_F(SherbournTuner, ASeekEndsAfterAMinuteWithTheBandCommand) {
    // The device's own seek now far outlasts the minute, so the end seen here comes from the
    // tuner. The steps add up to 60001 ms, just past it.
    sim.SetSeekTime(600000);
    EXPECT_EQ(tuner->SeekDown(main), 1);
    ASSERT_TRUE(Sends("124"));
    Advance(30000);
    Quiet();
    EXPECT_EQ(sim.Count("11z"), 0u);
    Advance(30001);
    ASSERT_TRUE(Sends("11z"));
}

TEST_F(SherbournTuner, AZoneLeavingTheTunerEndsTheSeek) {
    EXPECT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Sends("123"));
    sim.SetZone(0, Zone{true, '0', 480, false});
    pt->ClientActivatedZone(main);
    ASSERT_TRUE(PassUntil([&] { return main->ActiveSourceID() == pt->Source(6)->ID(); }));
    EXPECT_EQ(tuner->SeekUp(main), 1);
    // A seek still running would have turned this key into "11z", as a second key does.
    ASSERT_TRUE(Sends("123"));
    EXPECT_EQ(sim.Count("11z"), 0u);
}

}  // namespace
