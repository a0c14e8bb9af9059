// The panel as a house names it: loaded with a reset on the simulated panel, what it learned saved
// and there again after a restart, before the panel says a word.
#include "elkfixture.h"

namespace {

class ELKEndToEnd : public qmtest::ELKTest {};

TEST_F(ELKEndToEnd, TheLearnedAreasAndZonesAreKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const int areaId = Area(1)->ID(), zoneId = ZoneNumber(4)->ID();
    ASSERT_EQ(system->SaveData(), 1);
    StopCore();

    {
        auto lock = sim.Lock();
        sim.AreaAt(1).name.clear();  // a panel that would tell nothing more
    }
    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_EQ(panel->NPartitions(), 2);
    ASSERT_NE(Area(1), nullptr);
    EXPECT_EQ(Area(1)->ID(), areaId);
    EXPECT_TRUE(Area(1)->Name() == "Main Floor");
    EXPECT_TRUE(Area(2)->Name() == "Garage");
    EXPECT_EQ(panel->NZones(), 4);
    ASSERT_NE(ZoneNumber(4), nullptr);
    EXPECT_EQ(ZoneNumber(4)->ID(), zoneId);
    EXPECT_TRUE(ZoneNumber(4)->Name() == "Garage Door");
    EXPECT_EQ(ZoneNumber(4)->UserData(), 34);
    EXPECT_TRUE(ZoneNumber(4)->IsInPartitionExclusive(Area(2)->ID()));
    // Until the panel reports, the areas count as out of touch.
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kLinkLost));
    ASSERT_TRUE(Quiet());
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_EQ(panel->LoginPIN(), "4321");
}

}  // namespace
