// The three devices as the house file builds them: a zone volume and a source from the core reach
// the 7100 and its replies register; a tuning reaches the tuner and its status line sets it.
#include "parasoundfixture.h"

namespace {

TEST_F(ParasoundTest, VolumeSourceAndTuningReachTheDevicesAndTheirRepliesRegister) {
    CAudioSource* tunerInput = controller->Source(3);
    EXPECT_EQ(tunerInput->SysCompID(), tuner->ID());
    EXPECT_EQ(portTuner->SerialSettings().baud, 38400);
    ASSERT_EQ(controller->SetActiveSource(main, tunerInput), 1);
    ASSERT_TRUE(PassUntil([&] { return main->IsOn() && main->ActiveSourceID() == tunerInput->ID(); }));
    EXPECT_EQ(Sim7100([](auto& s) { return s.zones[0].input; }), 0x04);

    ASSERT_EQ(controller->SetZoneVolume(main, 55), 1);
    ASSERT_TRUE(Took(Key(0xB4, 61)));
    Sim7100([](auto& s) { return s.zones[0].volume = 70; });
    clock.Advance(501);
    ASSERT_TRUE(wire7100->Send(Sim7100([](auto& s) { return s.StatusReplies(); })));
    ASSERT_TRUE(PassUntil([&] { return main->RegisteredVolume() == 64; }));

    ASSERT_EQ(tuner->TunerOn(), 1);
    ASSERT_EQ(tuner->TuneTo(979, 0, main), 1);
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 979; }));
    {
        auto lock = wireTuner->Lock();
        EXPECT_TRUE(simTuner.on);
        EXPECT_EQ(simTuner.fmFrequency, 979);
    }
    EXPECT_EQ(main->ActiveTuner(), tuner);
}

}  // namespace
