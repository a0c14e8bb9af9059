// The controller and its tuner as the house file builds them: a zone's volume, tone and source
// from the core reach the controller, its status replies register, and a tuning reaches the
// tuner on input 1.
#include "matrixfixture.h"

namespace {

TEST_F(MatrixTest, ZoneLevelsSourceAndTuningReachTheControllerAndItsPollsRegister) {
    CAudioZone* zone = Zone(2);
    CTabLayoutManager::Instance().AddTabID(zone->ID());
    ASSERT_EQ(matrix->SetZoneVolume(zone, 80), 1);
    // A source change sends the zone's volume again: the one the controller reported.
    ASSERT_TRUE(PassUntil([&] { return zone->RegisteredVolume() == 80; }));
    ASSERT_EQ(matrix->AdjustSound(zone, 0, 75), 1);
    ASSERT_EQ(matrix->AdjustSound(zone, 1, 25), 1);
    ASSERT_EQ(matrix->SetActiveSource(zone, matrix->Source(0)), 1);
    ASSERT_TRUE(Took("MSSC2,1"));
    Passes();
    const auto state = Sim([](auto& s) { return s.zones[1]; });
    EXPECT_EQ(state.attenuation, 14);
    EXPECT_EQ(state.bass, 15);
    EXPECT_EQ(state.treble, 6);
    EXPECT_EQ(state.input, 1);

    // The controller's front panel: the next poll brings it in, and the tuner's status with it.
    Sim([](auto& s) {
        s.zones[1].attenuation = 35;
        s.zones[1].bass = 5;
        return s.tuners[0].fmFrequency = 955;
    });
    clock.Advance(1001);
    ASSERT_TRUE(Took("MGST2"));
    ASSERT_TRUE(Took("MGSS1"));
    ASSERT_TRUE(PassUntil([&] { return zone->RegisteredVolume() == 50 && tuner->Status(CAudioTuner::kStatusFM) == 955; }));
    EXPECT_EQ(zone->SoundAttrib(0), 20);
    EXPECT_EQ(zone->SoundAttrib(1), 25);
    EXPECT_EQ(zone->ActiveSourceID(), matrix->Source(0)->ID());
    EXPECT_EQ(matrix->Source(0)->SysCompID(), tuner->ID());

    tuner->TunerOn();
    ASSERT_EQ(tuner->TuneTo(1033, 0, zone), 1);
    ASSERT_TRUE(Took("MSSD1,103.3"));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1033; }));
    EXPECT_EQ(Sim([](auto& s) { return s.tuners[0].fmFrequency; }), 1033);
}

}  // namespace
