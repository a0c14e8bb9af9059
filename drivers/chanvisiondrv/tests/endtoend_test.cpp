// The switcher as the house file builds it: a source selection from the core reaches the unit.
#include "chanvisionfixture.h"

namespace {

TEST_F(ChannelVisionTest, ASourceSelectionFromTheCoreReachesTheUnit) {
    CAudioSource* dvd = switcher->Source(5);
    EXPECT_TRUE(dvd->InputConfigured());
    EXPECT_FALSE(switcher->Source(0)->InputConfigured());
    ASSERT_EQ(switcher->SetActiveSource(switcher->Zone(1), dvd), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.routing[1]; }) == 6; }));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: [O02I06]") == 1; }));
}

}  // namespace
