// The internal tuner through its receiver: the link, band and seek keys, preset sequences from
// the receiver's digits, and band and frequency from the receiver's lines.
#include "adcomfixture.h"

namespace {

class AdcomTunerTest : public AdcomTest {
protected:
    // The keys the receiver took from the n-th on, as their second code bytes.
    std::string KeysFrom(int n) {
        const std::vector<std::string> keys = Commands();
        std::string codes;
        for (std::size_t i = static_cast<std::size_t>(n); i < keys.size(); ++i) codes += keys[i].substr(1);
        return codes;
    }
    // Passes until the receiver took count keys in all; the clock is moved past each reply wait.
    bool Sent(int count) {
        for (int i = 0; i < 20 && Keys() < count; ++i) {
            Passes(5);
            clock.Advance(601);
        }
        return PassUntil([&] { return Keys() >= count; });
    }
};

TEST_F(AdcomTunerTest, PresetsGoAsEntryTensAndADigit) {
    struct Case {
        int index;
        std::string keys;
    };
    const Case cases[] = {
        {0, "g\x74"}, {11, "g\x7F\x75"}, {31, "g\x7F\x7F\x7F\x75"}, {19, "g\x7F\x7F"}, {24, "g\x7F\x7F\x78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const int before = Keys();
        ASSERT_EQ(tuner->ExecuteExCommand(c.index), 1);
        ASSERT_TRUE(Sent(before + static_cast<int>(c.keys.size())));
        EXPECT_EQ(KeysFrom(before), c.keys);
        EXPECT_EQ(KeyAt(before)[0], 'D');
    }
    EXPECT_EQ(tuner->NExCommands(), 32);
    EXPECT_TRUE(tuner->ExCommandName(0) == "Tune Preset 1");
    EXPECT_TRUE(tuner->ExCommandName(31) == "Tune Preset 32");
    EXPECT_TRUE(tuner->ExCommandName(32) == "ERROR");
}

TEST_F(AdcomTunerTest, DigitsWithinThreeSecondsAndEnterTuneAPreset) {
    const int before = Keys();
    receiver->SystemCommand(main, 1451);
    clock.Advance(2999);
    receiver->SystemCommand(main, 1452);
    receiver->SystemCommand(main, 1462);  // preset 12: index 11
    ASSERT_TRUE(Sent(before + 3));
    EXPECT_EQ(KeysFrom(before), "g\x7F\x75");
    receiver->SystemCommand(main, 1462);  // the number was used up
    receiver->SystemCommand(main, 1454);
    receiver->SystemCommand(main, 1455);  // 45 is above 32: 5
    receiver->SystemCommand(main, 1462);
    ASSERT_TRUE(Sent(before + 5));
    EXPECT_EQ(KeysFrom(before + 3), "g\x78");
    receiver->SystemCommand(main, 1452);
    clock.Advance(3001);
    receiver->SystemCommand(main, 1453);  // too late to follow the 2: 3
    receiver->SystemCommand(main, 1462);
    ASSERT_TRUE(Sent(before + 7));
    EXPECT_EQ(KeysFrom(before + 5), "g\x76");
    EXPECT_EQ(receiver->SystemCommand(main, 1470), 0);
}

TEST_F(AdcomTunerTest, BandAndSeekKeysAndTheReceiversLinesSetBandAndFrequency) {
    Report("FM_FREQ=10110\r");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1011);
    EXPECT_GT(TraceCount(". FM freq: 101.10"), 0);
    Report("AM_FREQ=1600\r");  // the band is FM: only kept
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 0);
    const int before = Keys();
    tuner->TunerFM(main);  // already FM: nothing
    tuner->TunerAM(main);
    ASSERT_TRUE(Sent(before + 1));
    EXPECT_EQ(KeyAt(before), "Do");
    EXPECT_TRUE(tuner->IsBandAM());
    // The receiver's answer "SOURCE=AM", "AM_FREQ=1010" gives the tuner its frequency.
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10100; }));
    tuner->SeekUp(main);
    ASSERT_TRUE(Sent(before + 2));
    EXPECT_EQ(KeyAt(before + 1), "Da");
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusAM) == 10200; }));
    tuner->SeekDown(main);
    ASSERT_TRUE(Sent(before + 3));
    EXPECT_EQ(KeyAt(before + 2), "Db");
    Report("SOURCE=FM\r");
    EXPECT_TRUE(tuner->IsBandFM());  // the FM frequency it kept came with the band
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1011);
}

TEST_F(AdcomTunerTest, AnUnlinkedTunerDropsItsKeysWithAReport) {
    // A second tuner of the kind, which the system owns.
    auto* loose = dynamic_cast<CAudioTuner*>(system->CreateComponent(11030, CQMString("Spare")));
    ASSERT_NE(loose, nullptr);
    loose->SeekUp(main);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(adcomGFRTuner, 275)"));
    // The receiver keeps its own tuner when its sources change; the spare stays unlinked.
    receiver->NotifySourceConfigChanged(receiver->Source(5));
    Passes(30);
    const int before = Keys();
    tuner->SeekDown(main);
    ASSERT_TRUE(Sent(before + 1));
    CCallLog::Clear();
    loose->SeekDown(main);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(adcomGFRTuner, 275)"));
}

}  // namespace
