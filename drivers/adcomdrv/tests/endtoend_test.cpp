// The receiver and its tuner as the house file builds them: a source, a mute and a tuning from
// the core reach the receiver, and its reports come back as zone and tuner state.
#include "adcomfixture.h"

namespace {

TEST_F(AdcomTest, SourceMuteAndTuningReachTheReceiverAndItsReportsRegister) {
    EXPECT_EQ(receiver->Source(5)->SysCompID(), tuner->ID());
    receiver->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    ASSERT_TRUE(Took("Dk"));
    clock.Advance(601);
    ASSERT_EQ(receiver->SetActiveSource(main, receiver->Source(5)), 1);
    ASSERT_TRUE(Took("Dr"));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", main, receiver->Source(5)->ID()); }));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1011; }));

    main->RegisterMute(1);
    receiver->SetZoneVolume(main, 30);
    ASSERT_TRUE(Took("D["));
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.zones[0].muted; }); }));

    clock.Advance(601);
    receiver->SystemCommand(main, 1453);
    receiver->SystemCommand(main, 1462);
    ASSERT_TRUE(Took("Dg"));
    clock.Advance(601);
    ASSERT_TRUE(Took("D\x76"));
    // The receiver's front panel tunes on: its report reaches the tuner.
    clock.Advance(601);
    Sim([](auto& s) { return s.fmFrequency = 9870; });
    ASSERT_TRUE(wire->Send(Sim([](auto& s) { return s.FrequencyLine(); })));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 987; }));
}

}  // namespace
