// The whole way: the core loads the plug-in from a house file, and what the core asks of the
// controller and the tuner reaches the simulated PT-7010A and comes back as state.
#include "sherbournfixture.h"

namespace {

class SherbournHouse : public SherbournTest {};

TEST_F(SherbournHouse, SourceVolumeAndASeekGoThroughTheDeviceAndBack) {
    Start();
    tuner->TunerOn();
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(6)), 1);  // "CD", wired in the house file
    ASSERT_EQ(pt->SetZoneVolume(main, 35), 1);
    ASSERT_TRUE(PassUntil([&] { return sim.ZoneState(0).volume == qmtest::Pt7010aSimulator::Units(35); }));
    EXPECT_TRUE(sim.ZoneState(0).on);
    EXPECT_EQ(sim.ZoneState(0).input, '0');
    Advance(4001);
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterVolume", main, 35); }));
    EXPECT_EQ(main->ActiveSourceID(), pt->Source(6)->ID());

    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(0)), 1);
    ASSERT_TRUE(PassUntil([&] { return tuner->FreqX10FM() == 1011; }));
    sim.SetSeekTime(2500);
    ASSERT_EQ(tuner->SeekUp(main), 1);
    ASSERT_TRUE(PassUntil([&] { return sim.Seeking(); }));
    Advance(2500);
    ASSERT_TRUE(PassUntil([&] { return tuner->FreqX10FM() == 1079; }));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1079);
}

}  // namespace
