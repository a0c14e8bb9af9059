// The plug-in from the house file to the simulated controller and back: the core's zone
// operations reach the controller, and its status frames register.
#include <gtest/gtest.h>

#include "mzcfixture.h"

namespace {

TEST_F(MZCTest, CoreVolumeAndSourceReachTheControllerAndItsStatusRegisters) {
    Start();
    CAudioZone* zone = ZoneAt(3);
    ASSERT_EQ(mzc->SetActiveSource(zone, mzc->Source(4)), 1);
    ASSERT_EQ(mzc->SetZoneVolume(zone, 30), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.zones[3].attenuation; }) == 43; })) << TraceLog();
    EXPECT_TRUE(Sim([](auto& s) { return s.zones[3].on && s.zones[3].source == 4; }));
    EXPECT_TRUE(zone->IsOn());

    // Past the holds, the controller's next report is taken whole.
    clock.Advance(1501);
    Report(Sim([](auto& s) { return s.ZoneStatus(3); }));
    EXPECT_EQ(zone->ActiveSourceID(), mzc->Source(4)->ID());
    EXPECT_EQ(zone->GetUIVolume(), qmtest::MZCController::PercentOf(43));
    EXPECT_EQ(TraceCount("Command timed out"), 0);
}

}  // namespace
