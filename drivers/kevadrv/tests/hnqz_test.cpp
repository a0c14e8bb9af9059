// The HNQZ tuners against the box simulator: commands out, 31-byte status frames in, and polls.
#include "devicefixture.h"

#include "drivers/kevadrv/kevahnqzinterface.h"
#include "drivers/kevadrv/kevaHNQZTuner.h"
#include "drivers/kevadrv/sim/hnqzbox.h"

namespace {

class HNQZTest : public KevaDeviceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.wire.IsOpen());
        BuildSerial(20, box.wire, {{"T1", 11011, 1}, {"T2", 11011, 2}});
        system->CommPass();  // opens the port
    }
    CKevaHNQZTuner* Tuner(int n) { return Get<CKevaHNQZTuner>("T" + std::to_string(n)); }
    CKevaHNQZInterface* Link() { return LinkOf<CKevaHNQZInterface>(); }
    bool Settled() {
        return PassUntil([&] { return Link()->NCommands() == 0 && !Link()->Waiting(); });
    }
    // One poll and its frame.
    bool Poll() {
        const int polls = box.Count("Q3");
        clock.Advance(251);
        return PassUntil([&] { return box.Count("Q3") == polls + 1; }) && Settled();
    }

    Simulated<qmtest::HnqzBox> box;
};

TEST_F(HNQZTest, AFrameFeedsBothTuners) {
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Tuner(1)->TunerNumber(), 1);
    EXPECT_EQ(Tuner(2)->TunerNumber(), 2);
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusFM), 1011);
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_TRUE(Tuner(2)->IsBandAM());
    EXPECT_EQ(Tuner(1)->ComponentFlags(), (1 << 30) | (1 << 15) | 1);
    // Frames one byte short or long are not status frames.
    for (const std::string& frame : {std::string("T1B2P00F0999  T2B1P00F0600   \r"),
                                     std::string("T1B2P00F0999    T2B1P00F0600   \r")}) {
        ASSERT_TRUE(Deliver(box.wire, frame, Link()));
        EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusFM), 1011);
    }
    box.wire.Send("noise T1B2P00F0999   T2B1P00F0600   \r");
    ASSERT_TRUE(PassUntil([&] { return Tuner(1)->Status(CAudioTuner::kStatusFM) == 999; }));
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusAM), 6000);
}

TEST_F(HNQZTest, OnlyTheNewestTuneCommandIsSent) {
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Tuner(2)->TuneTo(10100, 0, nullptr), 0);  // off
    Tuner(2)->TunerOn();
    Tuner(2)->TunerFM(nullptr);
    EXPECT_EQ(Tuner(2)->TuneTo(999, 0, nullptr), 1);
    EXPECT_EQ(Tuner(2)->TuneTo(1011, 0, nullptr), 1);
    EXPECT_EQ(Link()->NCommands(), 3);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{"Q3", "X1", "T2B2", "T2B2F1011"}));
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusFM), 1011);
    Tuner(2)->TunerAM(nullptr);
    Tuner(2)->TuneTo(10100, 0, nullptr);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("T2B1F1010"), 1);
    EXPECT_EQ(Tuner(2)->Status(CAudioTuner::kStatusAM), 10100);
}

// The box still reports the old station while our tune command waits in the queue.
TEST_F(HNQZTest, AStatusHalfDuringATuneChangesNothing) {
    ASSERT_TRUE(Poll());
    Tuner(1)->TunerOn();
    box.wire.SetAnswering(false);
    ASSERT_TRUE(PassUntil([&] { return box.Count("X1") == 1; }));
    Tuner(1)->TuneTo(1033, 0, nullptr);
    box.wire.Send("T1B2P00F0950   T2B1P00F0600   \r");
    ASSERT_TRUE(PassUntil([&] { return Tuner(2)->Status(CAudioTuner::kStatusAM) == 6000; }));
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusFM), 1011);
    // The frame ended the wait: the tune command went out, unanswered; the next poll shows it.
    ASSERT_TRUE(PassUntil([&] { return box.Count("T1B2F1033") == 1; }));
    box.wire.SetAnswering(true);
    clock.Advance(501);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusFM), 1033);
}

TEST_F(HNQZTest, PollsAtMostEveryQuarterSecond) {
    ASSERT_TRUE(Poll());
    clock.Advance(250);
    Passes(5);
    EXPECT_EQ(box.Count("Q3"), 1);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return box.Count("Q3") == 2; }));
    // Nothing is polled while commands wait.
    box.wire.SetAnswering(false);
    Tuner(1)->SeekUp(nullptr);
    Tuner(1)->SeekUp(nullptr);
    Tuner(1)->SeekUp(nullptr);
    clock.Advance(251);
    ASSERT_TRUE(PassUntil([&] { return box.Count("T1A1") == 3; }));  // seeks do not wait for an answer
    Passes(5);
    EXPECT_EQ(box.Count("Q3"), 2);
}

TEST_F(HNQZTest, AnUnansweredCommandHoldsTheNextFor500Ms) {
    box.wire.SetAnswering(false);
    Tuner(1)->TunerOn();
    Tuner(1)->TunerOff();
    ASSERT_TRUE(PassUntil([&] { return box.Count("X1") == 1; }));
    Passes(5);
    EXPECT_EQ(box.Count("X0"), 0);
    clock.Advance(501);
    ASSERT_TRUE(PassUntil([&] { return box.Count("X0") == 1; }));
}

TEST_F(HNQZTest, Presets) {
    ASSERT_TRUE(Poll());
    Tuner(1)->TuneToDevicePreset(nullptr, 4);
    Tuner(1)->SaveDevicePreset(2);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(box.Count("T1P05"), 1);
    EXPECT_EQ(box.Count("T1L03"), 1);
    EXPECT_EQ(Tuner(1)->m_nCurrentPreset, -1);  // global presets: the box's number is not followed
    Tuner(1)->SetConfigDropList(1);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Tuner(1)->m_nCurrentPreset, 2);
    EXPECT_TRUE(CCallLog::Contains("MarkChanged(" + std::to_string(Tuner(1)->ID()) + ")"));
    int current = -1;
    EXPECT_EQ(ChoiceList(Tuner(1), &current), (std::vector<std::string>{"Use Global Presets", "Use Tuner Presets"}));
    EXPECT_EQ(current, 1);

    struct Case {
        int index;
        const char* name;
        const char* stored;
    } cases[] = {{4, "5. Jazz", "Jazz"}, {4, "6. Rock", "6. Rock"}, {5, "6.Talk", "6.Talk"}, {29, "30. News", "News"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Tuner(1)->SetPresetName(c.index, c.name), 1);
        EXPECT_EQ(Text8(Tuner(1)->PresetName(c.index)), c.stored) << c.name;
    }
    EXPECT_EQ(Tuner(1)->SetPresetName(30, "x"), 0);
    const std::vector<CListedPreset> listed = PresetList(Tuner(1));
    ASSERT_EQ(listed.size(), 30u);
    EXPECT_EQ(listed[0], (CListedPreset{0, "Preset 1"}));
    EXPECT_EQ(listed[29], (CListedPreset{29, "News"}));
}

TEST_F(HNQZTest, OversizedInputIsDropped) {
    const std::string bytes = "T" + std::string(599, 'x');
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(Link()->ProcessIncomingData(data, 512), 0);
    EXPECT_NE(TraceLog().find("WARNING Buffer Overflow"), std::string::npos);
    EXPECT_EQ(Link()->ProcessIncomingData(data, 300), 1);
    EXPECT_EQ(Link()->ProcessIncomingData(data, 300), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevaHNQZTuner, 614)"));
    ASSERT_TRUE(Poll());  // its frame ends the stray one
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Tuner(1)->Status(CAudioTuner::kStatusFM), 1011);
}

}  // namespace
