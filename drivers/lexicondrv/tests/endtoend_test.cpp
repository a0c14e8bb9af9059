// The receiver and its tuner as the house file builds them: a source, a mute and a tuning from
// the core reach the receiver, and its reports come back as zone and tuner state.
#include "lexiconfixture.h"

namespace {

TEST_F(LexiconTest, SourceMuteAndTuningReachTheReceiverAndItsReportsRegister) {
    tuner->TunerOn();
    CAudioSource* tunerInput = receiver->Source(9);
    EXPECT_EQ(tunerInput->SysCompID(), tuner->ID());
    ASSERT_EQ(receiver->SetActiveSource(main, tunerInput), 1);
    ASSERT_TRUE(Took({0x82, 0x0B, 0x2A, 0xD5}));
    clock.Advance(700);
    ASSERT_TRUE(Took({0x82, 0x0B, 0x2A, 0xD5}, 2));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", main, tunerInput->ID()); }));
    EXPECT_TRUE(main->IsOn());
    EXPECT_EQ(Sim([](auto& s) { return s.zones[0].input; }), 9);

    clock.Advance(801);
    ASSERT_EQ(receiver->SetMute(main, 1), 1);
    ASSERT_TRUE(PassUntil([&] { return main->MuteState() == 1; }));
    EXPECT_TRUE(Sim([](auto& s) { return s.zones[0].muted; }));

    ASSERT_EQ(tuner->TuneTo(955, 0, main), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim([](auto& s) { return s.fmFrequency; }) == 955; }));
    // The receiver's own frequency report after a seek at its front panel.
    Sim([](auto& s) { return s.fmFrequency = 1033; });
    ASSERT_TRUE(Send(Sim([](auto& s) { return s.TextPacket(); })));
    ASSERT_TRUE(PassUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 1033; }));
    Sim([](auto& s) { return s.zones[0].volume = 52; });
    clock.Advance(501);
    ASSERT_TRUE(Send(Sim([](auto& s) { return s.StatusPacket(); })));
    ASSERT_TRUE(PassUntil([&] { return main->RegisteredVolume() == 52; }));
}

}  // namespace
