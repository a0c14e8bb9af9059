// The Z-tuner against its simulator: commands in the tuner's notation, its status lines read into
// the tuner's state, and bad lines.
#include "parasoundfixture.h"

namespace {

class ZTunerTest : public ParasoundTest {
protected:
    bool Took(const std::string& line) {
        return PassUntil([&] { return TunerLines(line) >= 1; });
    }
};

TEST_F(ZTunerTest, OnBandSeekAndTuningInTheTunersNotation) {
    EXPECT_EQ(tuner->TuneTo(1011, 0, nullptr), 0);  // off: nothing sent
    ASSERT_EQ(tuner->TunerOn(), 1);
    ASSERT_TRUE(Took("W 1 1 1"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(TunerStatus(3103, 1011)); }));
    EXPECT_GT(TraceCount(". FM 101.10"), 0);
    EXPECT_EQ(TunerLines("W 1 7 101.10"), 0);

    ASSERT_EQ(tuner->TuneTo(1079, 0, nullptr), 1);
    ASSERT_TRUE(Took("W 1 7 107.90"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1079; }));
    ASSERT_EQ(tuner->TuneTo(881, 0, nullptr), 1);
    ASSERT_TRUE(Took("W 1 7 88.10"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 881; }));
    ASSERT_EQ(tuner->SeekUp(nullptr), 1);
    ASSERT_TRUE(Took("W 1 6 1"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 883; }));
    EXPECT_EQ(tuner->TunerFM(nullptr), 1);  // already FM: nothing sent

    ASSERT_EQ(tuner->TunerAM(nullptr), 1);
    ASSERT_TRUE(Took("W 1 8 2"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10100; }));
    ASSERT_EQ(tuner->TuneTo(5300, 0, nullptr), 1);
    ASSERT_TRUE(Took("W 1 7 0530"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 5300; }));
    ASSERT_EQ(tuner->TuneTo(10100, 0, nullptr), 1);
    ASSERT_TRUE(Took("W 1 7 1010"));
    ASSERT_EQ(tuner->SeekDown(nullptr), 1);
    ASSERT_TRUE(Took("W 1 6 2"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10000; }));

    ASSERT_EQ(tuner->TunerOff(), 1);
    ASSERT_TRUE(Took("W 1 1 0"));
    Passes(10);
    EXPECT_EQ(TunerLines("W 1 8 1"), 0);
    EXPECT_GT(TraceCount("send ParasoundZ2 MSG:  W 1 1 0"), 0);
}

TEST_F(ZTunerTest, StatusLinesSetPowerBandAndFrequency) {
    struct Case {
        const char* line;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"*PW1 BD1 ST1  FR101.10\r", {TunerStatus(3103, 1011)}},
        {"junk*PW1 BD2 ST0  FR1010  \r", {TunerStatus(3102, 10100)}},
        {"*PW0 BD1 ST1  FR 99.50\r", {TunerStatus(3101, 0)}},
        // Without a power field the line counts as on.
        {"*XX0 BD1 ST1  FR 99.50\r", {TunerStatus(3103, 995)}},
    };
    for (const Case& c : cases) {
        tuner->SetStatus(CAudioTuner::kStatusPower, 1);
        CCallLog::Clear();
        EXPECT_EQ(Feed(portTuner, c.line), 1);
        for (const std::string& call : c.calls) EXPECT_TRUE(CCallLog::Contains(call)) << c.line << call;
        EXPECT_EQ(CCallLog::Count("SetStatus("), static_cast<int>(c.calls.size())) << c.line;
    }
    // Too short, without a band or a frequency field, another band, a frequency out of range.
    CCallLog::Clear();
    for (const char* line : {"*PW1 BD1 ST1 FR99.5\r", "*PW1 XX1 ST1  FR101.10\r", "*PW1 BD1 ST1  XX101.10\r",
                             "*PW1 BD3 ST1  FR101.10\r", "*PW1 BD1 ST1  FR1e300 \r", "*PW1 BD2 ST1  FR-1010 \r",
                             "*PW1 BD1 ST1  FRnan   \r"})
        EXPECT_EQ(Feed(portTuner, line), 1) << line;
    EXPECT_EQ(CCallLog::Count("SetStatus("), 0);

    EXPECT_EQ(Feed(portTuner, std::string(128, '*')), 0);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasoundZ2tuner", 195)));
    EXPECT_EQ(Feed(portTuner, "*" + std::string(120, 'z')), 1);
    EXPECT_EQ(Feed(portTuner, "*PW1 BD1 ST1  FR 98.10\r" + std::string(5, 'z')), 1);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasoundZ2tuner", 201)));
    EXPECT_TRUE(CCallLog::Contains(TunerStatus(3103, 981)));
}

TEST_F(ZTunerTest, AShortLineEndsTheWait) {
    wireTuner->SetAnswering(false);
    tuner->SeekUp(nullptr);
    tuner->SeekUp(nullptr);
    ASSERT_TRUE(Took("W 1 6 1"));
    EXPECT_EQ(portTuner->HasCommand(), 0);
    EXPECT_EQ(Feed(portTuner, "*PW1\r"), 1);
    EXPECT_EQ(portTuner->HasCommand(), 1);
}

}  // namespace
