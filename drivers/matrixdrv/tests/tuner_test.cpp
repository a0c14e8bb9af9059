// The internal tuners: their commands on their input's number through the controller's line,
// and the controller's status lines for their input.
#include "matrixfixture.h"

namespace {

using Sends = std::vector<std::string>;

// Puts a tuner on each of the two tuner inputs of a four-zone controller, so that a command or
// status reaching the wrong one shows. Both are switched on, since a tuner that is off does not
// tune.
class MatrixTunerTest : public MatrixTest {
protected:
    void SetUp() override {
        Start(10022, R"(, "sources": [ { "name": "IN 1", "component": "FM Tuner" }, { "name": "IN 2", "component": "Tuner 2" } ] },
                  { "name": "FM Tuner", "type": 11006 }, { "name": "Tuner 2", "type": 11006 })");
        second = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner 2"));
        ASSERT_TRUE(tuner && second);
        tuner->TunerOn();
        second->TunerOn();
    }
    CAudioTuner* second = nullptr;
};

// The tuner counts FM in tenths of a MHz and AM in tenths of a kHz: 1011 is sent as "101.1" and
// 10100 as "1010". The band key only toggles, so asking for FM while on FM must send nothing.
TEST_F(MatrixTunerTest, BandAndTuningGoOutOnTheTunersInputAndTheStatusLineSetsTheTuner) {
    ExpectSends([&] { EXPECT_EQ(second->TuneTo(1011, 0, nullptr), 1); }, Sends{"MSSD2,101.1"});
    EXPECT_EQ(second->Status(CAudioTuner::kStatusFM), 1011);
    ExpectSends([&] { EXPECT_EQ(second->TunerFM(nullptr), 1); }, Sends{});
    ExpectSends([&] { EXPECT_EQ(second->TunerAM(nullptr), 1); }, Sends{"MCMD2,5"});
    EXPECT_TRUE(second->IsBandAM());
    ExpectSends([&] { second->TuneTo(10100, 0, nullptr); }, Sends{"MSSD2,1010"});
    EXPECT_EQ(second->Status(CAudioTuner::kStatusAM), 10100);
    Sim([](auto& s) { return s.tuners[1].amFrequency = 1600; });
    ExpectSends([&] { matrix->ClientActivatedZone(Zone(1)); }, Sends{"MGST1"});
    // Zone 1 is not on a tuner input, so its status query brings no tuner status; the line is sent
    // by hand instead. Sim releases the wire's lock before Send is called.
    ASSERT_TRUE(wire->Send(Sim([](auto& s) { return s.TunerStatus(2); })));
    ASSERT_TRUE(PassUntil([&] { return second->Status(CAudioTuner::kStatusAM) == 16000; }));
    EXPECT_GE(TraceCount(". Tuner AM Frequency 1600"), 1);
    // Nothing of that was the first tuner's.
    EXPECT_TRUE(tuner->IsBandFM());
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 0);

    // A tuner that is off does not tune.
    second->TunerOff();
    EXPECT_EQ(second->TuneTo(10000, 0, nullptr), 0);
}

// Any seek key stops a running seek, whichever direction started it: the first down call sends
// stop (3) and only the second sends down (1). From 1011 two ups and one down give 1013.
TEST_F(MatrixTunerTest, OneSeekFlagForBothDirections) {
    ExpectSends([&] {
        tuner->SeekUp(nullptr);
        tuner->SeekUp(nullptr);
        tuner->SeekUp(nullptr);
        tuner->SeekDown(nullptr);
        tuner->SeekDown(nullptr);
        tuner->SeekDown(nullptr);
    }, Sends{"MCMD1,2", "MCMD1,3", "MCMD1,2", "MCMD1,3", "MCMD1,1", "MCMD1,3"});
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1013);
}

// Each line has one flaw, such as a missing frequency, band 3, a letter for a number or input 3.
// Feed still returns 1, because the line was taken even though no tuner changed.
TEST_F(MatrixTunerTest, ShortOrForeignStatusLinesAreIgnored) {
    for (const char* line : {"MSST1,1\n", "MSST1,1,2,0,0\n", "MSST1,1,3,0,0,99.9\n", "MSST1,1,2,0,0,x\n", "MSSTx,1,2,0,0,99.9\n",
                             "MSST3,1,2,0,0,99.9\n", "MSST\n", "MSST1\n"})
        ASSERT_EQ(Feed(line), 1);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 0);
    // A complete line shows that the tuner was listening all along: 99.9 is stored as 999, and
    // only for input 1.
    ASSERT_EQ(Feed("MSST1,1,2,0,0,99.9\n"), 1);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 999);
    EXPECT_EQ(second->Status(CAudioTuner::kStatusFM), 0);
}

TEST_F(MatrixTest, ATunerOnAnotherInputIsReportedAndStaysUnlinked) {
    // Named for input 3, and for input 1 as well: the wrong input wins, so that it cannot send.
    Start(10024, R"(, "sources": [ { "name": "IN 1", "component": "FM Tuner" }, { "name": "IN 3", "component": "FM Tuner" } ] },
                  { "name": "FM Tuner", "type": 11006 })");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(matrixS, 813)"));
    EXPECT_GE(TraceCount("Error: Internal Tuner assigned to input 3"), 1);
    tuner->TunerOn();
    // All three calls run on a tuner that is on, so the silence comes from the missing link and
    // not from its power state.
    ExpectSends([&] {
        tuner->TunerAM(nullptr);
        tuner->SeekUp(nullptr);
        tuner->TuneTo(1010, 0, nullptr);
    }, Sends{});
    // The tuner ignores status lines too, even for input 1. "MSST20" checks that the whole number
    // is compared and not just its first digit.
    for (const char* line : {"MSST1,1,2,0,0,99.9\n", "MSST20,1,2,0,0,99.9\n"}) ASSERT_EQ(Feed(line), 1);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 0);
}

}  // namespace
