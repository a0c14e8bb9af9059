// The whole way: the core loads the plug-in from a house file; the zones take the unit's names,
// and what the core asks reaches the simulated CT610 and comes back as state.
#include "bkfixture.h"

namespace {

class BKHouse : public bktest::BKTest {};

TEST_F(BKHouse, ZonesSyncAndVolumeSourceAndAKeypadButtonGoThroughTheUnit) {
    Start();
    CAudioZone* living = ct->Zone(1);
    EXPECT_EQ(living->Name(), "Living Room");
    ASSERT_EQ(ct->SetActiveSource(living, ct->Source(9)), 1);  // the internal tuner, code 0
    ASSERT_TRUE(PassUntil([&] { return sim.ZoneState(2).power == 1 && sim.ZoneState(2).audioIn == 0; }));
    Advance(2000);
    ASSERT_EQ(ct->SetZoneVolume(living, 75), 1);
    ASSERT_TRUE(PassUntil([&] { return sim.ZoneState(2).volume == 30; }));
    Advance(900);
    ct->ClientActivatedZone(living);
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterVolume", living, 75); }));
    EXPECT_EQ(living->ActiveSourceID(), ct->Source(9)->ID());
    EXPECT_TRUE(living->IsOn());

    ASSERT_EQ(ct->ZoneCommand(living, 5034, 4, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return sim.Count("(0,S,I,80=6D;)") > 0; }));
    ASSERT_TRUE(PassUntil([&] { return sim.Count("(00,S,I,64=F9;)") > 0; }));
}

}  // namespace
