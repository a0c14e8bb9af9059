// The internal tuner through its receiver: the link by the "Tuner" input, tuning packets, seeks
// and their end, the tuning mode, and the frequency from the text lines.
#include "lexiconfixture.h"

namespace {

using qmtest::LexiconSimulator;

class TunerTest : public LexiconTest {
protected:
    // The base comes first: it loads the house and finds the tuner, which is null until then.
    void SetUp() override {
        LexiconTest::SetUp();
        Sim([](auto& s) { return s.zones[0].input = 9; });  // the receiver shows the tuner's line
        tuner->TunerOn();
    }
    // The tuning mode as the receiver shows it.
    void ShowMode(const char* line) {
        const std::string traced = std::string(". meta: ") + line;
        // The same line is shown more than once in a test, so the wait is for a new trace and not
        // for an old one.
        const int before = TraceCount(traced);
        ASSERT_TRUE(Send(LexiconSimulator::TextPacket(line, "LOGIC 7")));
        ASSERT_TRUE(PassUntil([&] { return TraceCount(traced) > before; }));
    }
};

TEST_F(TunerTest, DirectTuningGoesToOddFmStepsAndAmInKilohertz) {
    struct Case {
        int frequency, step;
        int tuned;
        std::vector<std::uint8_t> body;
    };
    // The last two bytes are the tuned frequency times ten, high byte first: 1013 is 10130, or
    // 0x2792. An even 1012 moves up to 1013, but 1080 moves down to 1079.
    const Case cases[] = {
        {1012, 0, 1013, {0x84, 0x0A, 0x27, 0x92}},
        {1080, 0, 1079, {0x84, 0x0A, 0x2A, 0x26}},
        {876, -1, 876, {0x84, 0x0A, 0x22, 0x38}},  // 876 - 1 + 1: the arithmetic as given
        {880, -3, 882, {0x84, 0x0A, 0x22, 0x74}},
        {1011, 0, 1011, {0x84, 0x0A, 0x27, 0x7E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        ASSERT_EQ(tuner->TuneTo(c.frequency, c.step, main), 1);
        // The status is set by the call itself, before the receiver takes the packet.
        EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), c.tuned);
        ASSERT_TRUE(Took(c.body));
        // Past the 800 ms reply wait, so that the next case does not depend on an answer.
        clock.Advance(801);
    }
    ASSERT_EQ(tuner->TuneTo(10100, 0, main), 1);
    // AM is kept in tenths of a kilohertz and sent in whole ones: 10100 becomes 1010, or 0x03F2.
    ASSERT_TRUE(Took({0x84, 0x0B, 0x03, 0xF2}));
    // The simulator's answer "TUNER   AM 1010" sets the status.
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10100; }));
    tuner->TunerOff();
    EXPECT_EQ(tuner->TuneTo(1012, 0, main), 0);
}

TEST_F(TunerTest, TunerLinesGiveTheFrequencyAndOtherLinesTheTuningMode) {
    ASSERT_TRUE(Send(LexiconSimulator::TextPacket("TUNER   FM 101.1", "LOGIC 7")));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1011; }));
    ASSERT_TRUE(Send(LexiconSimulator::TextPacket("TUNER AM 1600     12", "LOGIC 7")));
    // The text gives 1600 kHz, kept as 16000; the number after the gap is the preset.
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 16000; }));
    EXPECT_GT(TraceCount(". Preset 12"), 0);
    EXPECT_TRUE(tuner->IsBandAM());
    // An unknown band, a frequency that is no number and one far too large are treated as other
    // lines: they are traced and leave the status at 16000.
    for (const char* line : {"TUNER   XM 12", "TUNER   FM nan", "TUNER   AM 999999999"}) ShowMode(line);
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 16000);

    // While AUTO shows, a band change or a direct tune stops the receiver's tuning first.
    ShowMode("MODE: AUTO");
    ASSERT_EQ(tuner->TunerFM(main), 1);
    ASSERT_TRUE(Took(Short(0x12)));
    ASSERT_TRUE(Took(Short(0x17)));
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". meta: MODE: MANUAL") > 0; }));  // the receiver's answer
    ShowMode("MODE: AUTO");
    clock.Advance(801);
    const int before = Packets();
    ASSERT_EQ(tuner->TuneTo(1013, 0, main), 1);
    // Two in all: the band change above sent the first stop.
    ASSERT_TRUE(Took(Short(0x17), 2));
    clock.Advance(299);
    Passes(30);
    EXPECT_EQ(Packets(), before + 1) << "300 ms pass after the stop before the tune";
    clock.Advance(1);
    ASSERT_TRUE(Took({0x84, 0x0A, 0x27, 0x92}));
    ShowMode("MODE: MANUAL");
    ASSERT_EQ(tuner->TunerAM(main), 1);
    ASSERT_TRUE(Took(Short(0x13)));
    Passes(30);
    // Still two: with MANUAL showing there is nothing to stop, so the band change goes alone.
    EXPECT_EQ(CountOf(Short(0x17)), 2);
}

TEST_F(TunerTest, ASeekRunsUntilASecondRequestOrQuietForThreeQuartersOfASecond) {
    ASSERT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Took(Short(0x16)));
    // The seek starts with 0x16, and its direction pair follows 200 ms later: 0x3E for up, 0x3F
    // for down.
    clock.Advance(200);
    ASSERT_TRUE(Took(Pair(0x3E, 0xC1)));
    ASSERT_EQ(tuner->SeekUp(main), 1);  // a second request ends it
    ASSERT_TRUE(Took(Short(0x17)));
    // Still one: the second request sent only the stop and began no new seek.
    EXPECT_EQ(CountOf(Short(0x16)), 1);
    EXPECT_EQ(tuner->m_nBaseSetting, 1);

    clock.Advance(801);
    ASSERT_EQ(tuner->SeekDown(main), 1);
    ASSERT_TRUE(Took(Short(0x16), 2));
    clock.Advance(200);
    ASSERT_TRUE(Took(Pair(0x3F, 0xC0)));
    // Frequency reports keep the seek going; 750 ms without one end it.
    clock.Advance(700);
    ASSERT_TRUE(Send(LexiconSimulator::TextPacket("TUNER   FM 99.5", "LOGIC 7")));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 995; }));
    // 1400 ms have passed since the direction pair, but only 700 since the last report, so the
    // quiet time of 750 ms is not over.
    clock.Advance(700);
    Passes(30);
    ASSERT_EQ(tuner->SeekDown(main), 1);
    ASSERT_TRUE(Took(Short(0x17), 2)) << "still seeking: the request ends it";
    clock.Advance(801);
    ASSERT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Took(Short(0x16), 3));
    clock.Advance(200);
    ASSERT_TRUE(Took(Pair(0x3E, 0xC1), 2));
    // Lets what is already on the line be handled first; a report read after the jump would start
    // the quiet time again.
    Passes(30);
    clock.Advance(751);
    Passes(30);
    ASSERT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(Took(Short(0x16), 4)) << "the seek had ended: a new one starts";
    tuner->TunerOff();
    EXPECT_EQ(tuner->SeekDown(main), 0);
}

TEST_F(TunerTest, TheLinkFollowsTheTunerInput) {
    // Unwired, the tuner's packets are dropped.
    receiver->Source(9)->SetSysCompID(CAudioSource::kNoComponent);
    receiver->NotifySourceConfigChanged(receiver->Source(9));
    Passes(30);
    const int before = Packets();
    EXPECT_EQ(tuner->TuneTo(1013, 0, main), 0);
    // The band change returns 1 even without a link, unlike the tune, so the packet count has to
    // show that nothing went out.
    EXPECT_EQ(tuner->TunerFM(main), 1);
    Passes(30);
    EXPECT_EQ(Packets(), before);
    ASSERT_TRUE(Send(LexiconSimulator::TextPacket("TUNER   FM 95.5", "LOGIC 7")));
    Passes(30);
    // The link works both ways: without it the receiver's frequency text does not reach the tuner
    // either.
    EXPECT_NE(tuner->Status(CAudioTuner::kStatusFM), 955);

    // Wiring the input again restores the link without a reload.
    receiver->Source(9)->SetSysCompID(tuner->ID());
    receiver->NotifySourceConfigChanged(receiver->Source(9));
    Passes(30);
    ASSERT_EQ(tuner->TuneTo(1013, 0, main), 1);
    ASSERT_TRUE(Took({0x84, 0x0A, 0x27, 0x92}));
}

}  // namespace
