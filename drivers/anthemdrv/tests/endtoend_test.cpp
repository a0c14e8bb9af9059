// The processor and its tuner as the house file builds them: a zone volume, a source and a
// tuning from the core reach the D2, and its answers to the polls come back as zone and tuner
// state.
#include "anthemfixture.h"

#include "varkel/audio/tablayoutmanager.h"

namespace {

TEST_F(AnthemTest, VolumeSourceAndTuningReachTheProcessorAndItsRepliesRegister) {
    CTabLayoutManager::Instance().AddTabID(Zone(2)->ID());
    tuner->InUse(1);
    Passes(1);
    ASSERT_EQ(controller->SetActiveSource(Zone(2), controller->Source(4)), 1);
    ASSERT_EQ(controller->SetZoneVolume(Zone(2), 70), 1);
    ASSERT_EQ(tuner->TuneTo(987, 0, Zone(2)), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.fmFrequency; }) == 987; }));
    Sim([&](auto& s) {
        EXPECT_TRUE(s.zones[1].on);
        EXPECT_EQ(s.zones[1].input, 4);
        EXPECT_DOUBLE_EQ(s.zones[1].dB, SentDB(kZone, 70));
        return 0;
    });
    // Changes at the processor's own front panel, as the polls find them.
    Sim([](auto& s) {
        s.zones[1].input = 7;
        s.zones[1].dB = -30.5;
        s.fmFrequency = 1033;
        return 0;
    });
    clock.Advance(20001);
    ASSERT_TRUE(Took("P2V?", 2));
    ASSERT_TRUE(PassUntil([&] { return Zone(2)->ActiveSourceID() == controller->Source(7)->ID(); }));
    ASSERT_TRUE(PassUntil([&] { return Zone(2)->RegisteredVolume() == Percent(kZone, -30.5); }));
    ASSERT_TRUE(PassUntil([&] { return tuner->m_nFMFreq == 1033; }));
    EXPECT_TRUE(Zone(2)->IsOn());
}

}  // namespace
