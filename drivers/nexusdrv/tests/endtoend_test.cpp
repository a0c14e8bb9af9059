// The controller and its tuner as the house file builds them: a zone volume, a source and a
// tuning from the core reach the C-6, and its answers to the polls come back as zone and tuner
// state.
#include "nexusfixture.h"

namespace {

TEST_F(NexusTest, VolumeSourceAndTuningReachTheControllerAndItsRepliesRegister) {
    ASSERT_NO_FATAL_FAILURE(Build());
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    CAudioZone* zone = controller->Zone(1);
    tuner->InUse(1);
    ASSERT_EQ(controller->SetActiveSource(zone, controller->Source(0)), 1);
    ASSERT_EQ(controller->SetZoneVolume(zone, 64), 1);
    ASSERT_EQ(tuner->TuneTo(995, 0, zone), 1);
    ASSERT_TRUE(Took("Z021"));
    clock.Advance(501);
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.fmFrequency; }) == 995; }));
    Sim([&](auto& s) {
        EXPECT_TRUE(s.zones[1].on);
        EXPECT_EQ(s.zones[1].input, 0);
        EXPECT_EQ(s.zones[1].attenuation, Attenuation(64));
        return 0;
    });
    EXPECT_EQ(zone->ActiveSourceID(), controller->Source(0)->ID());
    // The controller's own changes at its keypads, as the next polls find them.
    Sim([](auto& s) {
        s.zones[2].attenuation = 12;
        s.zones[2].input = 4;
        s.fmFrequency = 1033;
        return 0;
    });
    clock.Advance(60001);
    ASSERT_TRUE(Took("MON1", 2));  // a command: the polls wait a second after it
    clock.Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return controller->Zone(2)->ActiveSourceID() == controller->Source(4)->ID(); }));
    EXPECT_EQ(controller->Zone(2)->RegisteredVolume(), Percent(12));
    EXPECT_EQ(zone->RegisteredVolume(), Percent(Attenuation(64)));
    ASSERT_TRUE(PassUntil([&] { return tuner->m_nFMFreq == 1033; }));
}

}  // namespace
