// The AVR receiver and its tuner against the simulated receiver: key codes and zone parameters,
// the main zone's wake-up gap, echoed keys and front-panel events, the mode push and the replies.
#include "bkfixture.h"

namespace {

class BKAVR : public bktest::DIPTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(Load(sim.DevicePath(), R"({ "name": "Tuner", "type": 11005 },
            { "name": "AVR", "type": 10004, "link": "DIP",
              "sources": [ { "name": "Internal Tuner", "component": "Tuner" }, { "name": "DVD" } ] })"));
        avr = Component<CAudioZoneCtlr>("AVR");
        tuner = Component<CAudioTuner>("Tuner");
        ASSERT_TRUE(avr && tuner);
        main = avr->Zone(0);
        zone2 = avr->Zone(1);
        ASSERT_TRUE(Sent("(0,G,F4,29;)"));
        Quiet();
    }
    bool Sent(const std::string& message) { return SentTo(sim, message); }

    qmtest::AvrSimulator sim;
    CAudioZoneCtlr* avr = nullptr;
    CAudioTuner* tuner = nullptr;
    CAudioZone* main = nullptr;
    CAudioZone* zone2 = nullptr;
};

TEST_F(BKAVR, VolumeAndToneInTheReceiversSteps) {
    EXPECT_EQ(main->Name(), "Zone 1 - Surround");
    EXPECT_EQ(main->LogicalID(), 1);
    ASSERT_EQ(avr->SetZoneVolume(main, 100), 1);
    ASSERT_TRUE(Sent("(0,S,P01=FF,1=6F;)"));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterVolume", main, 100); }));
    Advance(150);  // the gap after a volume
    avr->SetZoneVolume(zone2, 50);
    ASSERT_TRUE(Sent("(0,S,P02=FF,1=37;)"));
    Advance(150);
    Deliver("(0,R,P01=FF,01=60;)");
    EXPECT_TRUE(Traced(". zone 1  Volume DB: 0"));
    // Bass 75 is the flat step the zone starts at: nothing goes.
    const std::size_t before = sim.Messages().size();
    EXPECT_EQ(avr->AdjustSound(main, 0, 75), 1);
    Quiet();
    EXPECT_EQ(sim.Messages().size(), before);
    avr->AdjustSound(main, 0, 50);
    avr->AdjustSound(main, 1, 100);
    ASSERT_TRUE(Sent("(0,S,P01=FF,4A=18;)"));
    ASSERT_TRUE(Sent("(0,S,P01=FF,52=30;)"));  // the treble did not replace the bass
    EXPECT_EQ(sim.ZoneState(1).bass, 24);
}

TEST_F(BKAVR, ASourceForTheOffMainZoneWaitsForItToWake) {
    ASSERT_EQ(avr->SetActiveSource(main, avr->Source(3)), 1);  // "DVD"
    ASSERT_TRUE(Sent("(0,S,I,01=40;)"));
    Quiet();
    EXPECT_EQ(sim.Count("(0,S,I,01=B0;)"), 0u);
    Advance(3000);
    ASSERT_TRUE(Sent("(0,S,I,01=B0;)"));
    ASSERT_TRUE(PassUntil([&] { return main->ActiveSourceID() == avr->Source(3)->ID(); }));
    EXPECT_EQ(sim.ZoneState(1).input, 4);
    // A report of another input within 3 s of our change is not taken; after it, it is.
    avr->SetActiveSource(main, avr->Source(4));  // "CD"
    Deliver("(0,R,P01=FF,03=03;)");
    EXPECT_NE(main->ActiveSourceID(), avr->Source(2)->ID());
    Advance(3000);
    Deliver("(0,R,P01=FF,03=03;)");
    EXPECT_EQ(main->ActiveSourceID(), avr->Source(2)->ID());
}

TEST_F(BKAVR, EchoedKeysFrontPanelAndModesComeBackAsState) {
    sim.SetEcho(true);
    ASSERT_EQ(avr->SetMute(zone2, 1), 1);
    ASSERT_TRUE(Sent("(0,S,I,02=F1;)"));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Mute ON, zone 2"); }));
    EXPECT_EQ(zone2->MuteState(), 1);
    sim.FrontPanel(1, 10);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Vol up"); }));
    Advance(251);
    ASSERT_TRUE(Sent("(0,G,P01=FF,1;)"));
    // A stereo report pushes the decoder as none, half a second later.
    Deliver("(0,R,P01=FF,F3=01,F2=07;)");
    Quiet();
    EXPECT_NE(main->SoundAttrib(2), 1);
    Advance(501);
    ASSERT_TRUE(PassUntil([&] { return main->SoundAttrib(2) == 1; }));
    EXPECT_EQ(main->SoundAttrib(3), -1);
    EXPECT_EQ(main->SoundAttrib(4), 7);
    ASSERT_EQ(avr->ExecuteListenMode(nullptr, main, 1, 3), 1);
    ASSERT_TRUE(Sent("(0,S,I,1=57;)"));
    ASSERT_TRUE(Sent("(0,S,I,1=4D;)"));
    ASSERT_EQ(avr->ExecuteListenMode(nullptr, main, 2, 11), 1);
    ASSERT_TRUE(Sent("(0,S,P1=FF,F2=B;)"));
}

TEST_F(BKAVR, TheTunerTunesAndReadsTheFirstStepAsNothing) {
    tuner->InUse(1);
    tuner->m_nBand = CAudioTuner::kBandAM;
    ASSERT_EQ(tuner->TuneTo(5300, 0, main), 1);
    ASSERT_TRUE(Sent("(0,S,P01=FF,05=02;)"));
    ASSERT_TRUE(Sent("(0,G,P01=FF,05;)"));  // the follow-up from the idle loop
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 5300);
    Deliver("(0,R,P01=FF,05=01;)");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 5300);
    Deliver("(0,R,P01=FF,04=01,06=01;)");
    EXPECT_TRUE(tuner->IsBandFM());
    EXPECT_NE(tuner->Status(CAudioTuner::kStatusFM), 875);
    Deliver("(0,R,P01=FF,06=02;)");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 877);
    Deliver("(0,R,P02=FF,06=05;)");  // zone 2's items are not the tuner's
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 877);
}

}  // namespace
