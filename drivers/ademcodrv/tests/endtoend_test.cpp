// The panel as a house names it, on the simulated VISTA-128BP: what it learns at start-up and from
// the panel's own sensors, and an arm reaching the panel.
#include "ademcofixture.h"

namespace {

class AdemcoEndToEnd : public qmtest::AdemcoTest {};

TEST_F(AdemcoEndToEnd, LearnsThePartitionsAndAZoneFromThePanelAndArmsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Cycle());
    ASSERT_EQ(panel->NPartitions(), 2);
    EXPECT_TRUE(Partition(1)->Name() == "Auto Detect Partition 1");
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kReady));

    // The back door opens at the panel: printed and notified, the zone comes with its name.
    ASSERT_TRUE(sim.Remote("fault 2"));
    ASSERT_TRUE(PassUntil([&] { return ZoneNumber(2) && ZoneNumber(2)->Faulted(); }));
    EXPECT_TRUE(ZoneNumber(2)->Name() == "Back Door");
    EXPECT_TRUE(ZoneNumber(2)->IsInPartitionExclusive(Partition(1)->ID()));
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kReady));
    ASSERT_TRUE(sim.Remote("restore 2"));
    ASSERT_TRUE(PassUntil([&] { return Partition(1)->HasState(CSecPartition::kReady); }));

    // Away with the user's code: the panel arms and its event says so.
    ASSERT_EQ(panel->ArmPartition(Partition(1), 2, "1234"), 1);
    ASSERT_TRUE(PassUntil([&] { return Partition(1)->HasState(CSecPartition::kArmed); }));
    EXPECT_EQ(Partition(1)->ArmingMode(), 2);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ArmingAt(1), 'A');
        EXPECT_EQ(sim.Count("aa"), 1);
    }
    // The next status cycle agrees.
    ASSERT_TRUE(Cycle());
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kArmed));
    // A wrong code arms nothing.
    ASSERT_EQ(panel->DisarmPartition(Partition(1), "9999"), 1);
    ASSERT_TRUE(Cycle());
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kArmed));
}

}  // namespace
