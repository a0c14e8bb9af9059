// The CT610 against its simulator: the zone sync and set-up, volume, tone and source, the holds
// on replies after our own changes, and the internal tuner.
#include "bkfixture.h"
#include "drivers/bkdrv/bkct610.h"
#include "varkel/runtime/calllog.h"

namespace {

using bktest::BKTest;

class BKCT610 : public BKTest {
protected:
    void SetUp() override { Start(); }
    CBKCT610* Unit() { return dynamic_cast<CBKCT610*>(ct); }
};

TEST_F(BKCT610, TheSyncNamesNumbersAndGroupsTheZonesFromTheUnit) {
    EXPECT_EQ(ct->Zone(0)->LogicalID(), 1);
    EXPECT_EQ(ct->Zone(1)->LogicalID(), 2);
    EXPECT_EQ(ct->Zone(2)->LogicalID(), 3);
    EXPECT_EQ(ct->Zone(0)->Name(), "Kitchen");  // spaces on the right cut
    EXPECT_EQ(ct->Zone(1)->Name(), "Living Room");
    EXPECT_EQ(ct->Zone(3)->LogicalID(), -1);
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->ZoneGroups(0), 0x01);
    EXPECT_EQ(Unit()->ZoneGroups(1), 0x05);  // "A.C."
    EXPECT_EQ(Unit()->ZoneGroups(2), 0x02);
    EXPECT_EQ(Unit()->Firmware(), 300);
    EXPECT_FALSE(Unit()->Syncing());
    EXPECT_EQ(Unit()->SetupTriesLeft(), 0);  // the keypad numbers answered
    EXPECT_TRUE(CCallLog::Contains("WriteEvent(1, . Firmware Version 3.00)"));
    EXPECT_TRUE(CCallLog::Contains("WriteEvent(1, . zone 1 Title: Kitchen\n)"));
    EXPECT_TRUE(CTabLayoutManager::Instance().HasAnyTabID(ct->Zone(2)->ID()));
}

TEST_F(BKCT610, ARestartedUnitGetsItsSetUpAgain) {
    sim.SetKeypadDevice(3, 4);
    sim.Restart();
    ASSERT_TRUE(PassUntil([&] { return Unit()->SetupTriesLeft() == 3; }));
    Advance(8001);
    ASSERT_TRUE(PassUntil([&] { return Unit()->KeypadDevice(3) == 4; }));
    EXPECT_TRUE(Traced(". IN 1 device 4"));
}

TEST_F(BKCT610, VolumeGoesInTheUnitsStepsAndRepliesAreHeldAndClamped) {
    CAudioZone* kitchen = ct->Zone(0);
    CAudioZone* living = ct->Zone(1);
    ASSERT_EQ(ct->SetZoneVolume(kitchen, 100), 1);
    ASSERT_TRUE(Sent("(0,S,P01=FF,01=28;)"));
    EXPECT_EQ(sim.ZoneState(1).volume, 40);
    EXPECT_FALSE(Logged("RegisterVolume", kitchen, 100));  // the unit's answer came within 800 ms
    // Another zone at the same value is sent at once (the last value is each zone's own).
    ct->SetZoneVolume(living, 100);
    ASSERT_TRUE(Sent("(0,S,P02=FF,01=28;)"));
    // The same value for the same zone within 500 ms is not repeated.
    ct->SetZoneVolume(kitchen, 100);
    Quiet();
    EXPECT_EQ(sim.Count("(0,S,P01=FF,01=28;)"), 1u);
    Advance(900);
    ct->SetZoneVolume(kitchen, 50);
    ASSERT_TRUE(Sent("(0,S,P01=FF,01=14;)"));
    Advance(900);
    Deliver("(0,R,P01=FF,01=30;)");  // above the unit's 40
    EXPECT_TRUE(Logged("RegisterVolume", kitchen, 100));
}

class BKCT610OldFirmware : public BKTest {};

TEST_F(BKCT610OldFirmware, EveryVolumeGoesAndMuteRepliesAreIgnored) {
    sim.SetFirmware("2.50");
    Start();
    auto* unit = dynamic_cast<CBKCT610*>(ct);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Firmware(), 251);
    CAudioZone* kitchen = ct->Zone(0);
    ct->SetZoneVolume(kitchen, 50);
    ASSERT_TRUE(Sent("(0,S,P01=FF,01=14;)"));
    ct->SetZoneVolume(kitchen, 50);
    ASSERT_TRUE(PassUntil([&] { return sim.Count("(0,S,P01=FF,01=14;)") == 2; }));
    Deliver("(0,R,Z01,25=1;)");
    EXPECT_FALSE(Logged("RegisterMute", kitchen, 1));
}

TEST_F(BKCT610, VolumeAndToneOfAZoneDoNotReplaceEachOther) {
    sim.SetSilent(true);
    CAudioZone* kitchen = ct->Zone(0);
    ct->SetMute(kitchen, 1);  // holds the queue: nothing below goes before all are queued
    ct->SetZoneVolume(kitchen, 40);
    ct->AdjustSound(kitchen, 0, 50);
    ct->AdjustSound(kitchen, 1, 100);
    ct->SetZoneVolume(kitchen, 50);  // replaces the first volume only
    ASSERT_TRUE(Sent("(0,S,P01=FF,01=14;)"));
    ASSERT_TRUE(Sent("(0,S,P01=FF,05=06;)"));
    ASSERT_TRUE(Sent("(0,S,P01=FF,06=0C;)"));
    EXPECT_EQ(sim.Count("(0,S,P01=FF,01=10;)"), 0u);
    sim.SetSilent(false);
    Advance(1001);
    Deliver("(0,R,P01=FF,05=06,07=1;)");
    EXPECT_EQ(kitchen->SoundAttrib(0), 50);
    EXPECT_EQ(kitchen->SoundAttrib(2), 0);  // loudness on
}

TEST_F(BKCT610, ASourceForAnOffZonePowersItAndRegisters) {
    CAudioZone* kitchen = ct->Zone(0);
    ASSERT_EQ(ct->SetActiveSource(kitchen, ct->Source(1)), 1);  // "IN 2", code 4
    ASSERT_TRUE(Sent("(0,S,Z01,24=1;)"));
    ASSERT_TRUE(Sent("(0,S,P01=FF,03=04;)"));
    ASSERT_TRUE(Sent("(0,S,P01=FF,04=02;)"));
    ASSERT_TRUE(PassUntil([&] { return kitchen->IsOn() && kitchen->ActiveSourceID() == ct->Source(1)->ID(); }));
    EXPECT_EQ(sim.ZoneState(1).audioIn, 4);
    // Unknown zones and items change nothing.
    Deliver("(0,R,P09=FF,01=28;)(0,R,Z09,24=0;)(0,R,P01=FF,7F=1;)");
    EXPECT_TRUE(kitchen->IsOn());
    ASSERT_EQ(ct->ZoneCommand(kitchen, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return !kitchen->IsOn(); }));
    EXPECT_EQ(sim.ZoneState(1).power, 0);
}

TEST_F(BKCT610, TheTunerTunesInTheUnitsStepsAndReadsItsReplies) {
    CAudioZone* kitchen = ct->Zone(0);
    tuner->InUse(1);
    tuner->TunerAM(kitchen);
    ASSERT_TRUE(Sent("(0,S,P01=FF,03=1;)"));
    tuner->m_nBand = CAudioTuner::kBandAM;
    ASSERT_EQ(tuner->TuneTo(5300, 0, kitchen), 1);
    ASSERT_TRUE(Sent("(0,S,P01=FF,08=02;)"));
    Deliver("(0,R,P01=FF,08=02;)");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 5300);
    tuner->m_nBand = CAudioTuner::kBandFM;
    ASSERT_EQ(tuner->TuneTo(1079, 0, kitchen), 1);
    ASSERT_TRUE(Sent("(0,S,P01=FF,09=67;)"));
    Deliver("(0,R,P01=FF,09=67;)");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1079);
    tuner->InUse(0);
    EXPECT_EQ(tuner->TuneTo(1011, 0, kitchen), 0);
    // Without its controller the tuner drops what it hears.
    ct->UnInstall();
    Deliver("(0,R,P01=FF,09=02;)");
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1079);
}

}  // namespace
