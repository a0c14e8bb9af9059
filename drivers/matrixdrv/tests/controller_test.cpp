// The controller's commands, their pacing and queueing, its polls and its replies, against the
// controller's simulator on the line.
#include "matrixfixture.h"

#include "common/qmfile.h"
#include "varkel/house/idserver.h"

namespace {

using Sends = std::vector<std::string>;

// Volumes leave as attenuations and come back through the simulator's "MVL" reply, so the
// registered value is the one the device can express, not the one asked for. The two scales do not
// match step for step: 90 percent is sent as 8, which registers as 88.
TEST_F(MatrixTest, VolumeMuteAndUnmuteGoOutAsAttenuationsAndTheRepliesRegister) {
    ExpectSends([&] { EXPECT_EQ(matrix->SetZoneVolume(Zone(3), 50), 1); }, Sends{"MSVL3,35"});
    EXPECT_EQ(Zone(3)->RegisteredVolume(), 50);
    ExpectSends([&] { matrix->SetZoneVolume(Zone(3), 90); }, Sends{"MSVL3,8"});
    EXPECT_EQ(Zone(3)->RegisteredVolume(), 88);

    // Mute is an attenuation of its own, 101, and must leave the registered 88 alone, since
    // unmuting computes its level from that. 88 percent is sent as 9, not as the 8 that produced
    // it.
    ExpectSends([&] { EXPECT_EQ(matrix->SetMute(Zone(3), 1), 1); }, Sends{"MSVL3,101"});
    EXPECT_EQ(Zone(3)->MuteState(), 1);
    EXPECT_EQ(Zone(3)->RegisteredVolume(), 88);
    // Unmuting sends the level the zone had.
    ExpectSends([&] { matrix->ZoneCommand(Zone(3), CAudioZoneCtlr::kCmdMuteToggle, 0, 0); }, Sends{"MSVL3,9"});
    EXPECT_EQ(Zone(3)->MuteState(), 0);

    for (const auto& [line, percent] : std::vector<std::pair<std::string, int>>{{"MVL3,0\n", 100}, {"MVL3,70\n", 0}}) {
        ASSERT_EQ(Feed(line), 1);
        EXPECT_EQ(Zone(3)->RegisteredVolume(), percent) << line;
    }
    EXPECT_EQ(matrix->SetZoneVolume(nullptr, 50), 0);
}

// Source indexes count from 0 and inputs from 1, so Source(3) is sent as input 4. The volume that
// follows is the registered one, which is why a report of 35 is fed in first.
TEST_F(MatrixTest, ASourceIsFollowedByTheZonesVolumeAndTurnsTheZoneOn) {
    matrix->Source(3)->SetInputConfigured(1);
    ASSERT_TRUE(Feed("MVL2,35\n"));
    ExpectSends([&] { EXPECT_EQ(matrix->SetActiveSource(Zone(2), matrix->Source(3)), 1); }, Sends{"MSSC2,4", "MSVL2,35"});
    EXPECT_TRUE(Zone(2)->IsOn());
    EXPECT_EQ(Zone(2)->ActiveSourceID(), matrix->Source(3)->ID());
    EXPECT_EQ(Sim([](auto& s) { return s.zones[1].input; }), 4);
    EXPECT_EQ(matrix->SetActiveSource(Zone(2), nullptr), 0);
    EXPECT_EQ(matrix->SetActiveSource(Zone(9), matrix->Source(0)), 0);

    // Off keeps the source for the next on.
    ExpectSends([&] { matrix->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0); }, Sends{"MSSC2,0"});
    EXPECT_FALSE(Zone(2)->IsOn());
    EXPECT_EQ(Zone(2)->m_nSavedSourceIndex, 3);
    EXPECT_EQ(Zone(2)->ActiveSourceID(), matrix->Source(3)->ID());
    // A second report of input 0 must not overwrite the saved source; the zone still comes back on
    // input 4.
    ASSERT_TRUE(Feed("MSC2,0\n"));
    ExpectSends([&] { matrix->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdZoneOn, 0, 0); }, Sends{"MSSC2,4"});
}

// Percentages map to 0 for flat, 1 to 10 for cut and 11 to 20 for boost, so 50 is sent as 0 while
// 0 is sent as 1. Attribute 0 is bass and 1 is treble; attribute 2 is refused and sends nothing.
TEST_F(MatrixTest, ToneGoesOutInTheDevicesRangesAndLocalChangesFreezeItsReports) {
    ExpectSends([&] { EXPECT_EQ(matrix->AdjustSound(Zone(2), 0, 50), 1); }, Sends{"MSBS2,0"});
    ExpectSends([&] { matrix->AdjustSound(Zone(2), 0, 0); }, Sends{"MSBS2,1"});
    ExpectSends([&] { matrix->AdjustSound(Zone(2), 1, 100); }, Sends{"MSTR2,20"});
    EXPECT_EQ(matrix->AdjustSound(Zone(2), 2, 50), 0);
    EXPECT_EQ(matrix->AdjustSound(nullptr, 0, 50), 0);

    // The controller's answers came within 1000 ms of the change: the zone keeps what was set.
    ASSERT_TRUE(Feed("MBS2,15\n"));
    EXPECT_EQ(Zone(2)->SoundAttrib(0), 0);
    // One millisecond past the freeze the same report is taken: bass 15 registers as 75 percent.
    clock.Advance(1001);
    ASSERT_TRUE(Feed("MBS2,15\n"));
    EXPECT_EQ(Zone(2)->SoundAttrib(0), 75);
    // 21 is above the tone range: it is logged and registers as flat, 50.
    ASSERT_TRUE(Feed("MTR2,21\n"));
    EXPECT_EQ(Zone(2)->SoundAttrib(1), 50);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(matrixS, 856)"));
}

// A replaced command loses its place, and the new one joins the end. The queue goes from V2, B2,
// V3 to B2, V3, V2 when zone 2's volume is set again, then treble is added, and the second bass
// removes the first. Zone 3's volume, queued third, therefore goes out first.
TEST_F(MatrixTest, ANewerLevelCommandReplacesOnlyAWaitingOneOfItsKindForItsZone) {
    wire->SetAnswering(false);
    matrix->ClientActivatedZone(Zone(1));
    ASSERT_TRUE(Took("MGST1"));
    // The controller has not answered: what follows waits.
    matrix->SetZoneVolume(Zone(2), 50);
    matrix->AdjustSound(Zone(2), 0, 50);
    matrix->SetZoneVolume(Zone(3), 50);
    matrix->SetZoneVolume(Zone(2), 60);
    matrix->AdjustSound(Zone(2), 1, 50);
    matrix->AdjustSound(Zone(2), 0, 100);
    Passes();
    EXPECT_EQ(Lines().back(), "MGST1");
    // With no answers each waiting command needs its own 1000 ms. "MGCF" and "MGST1" are already
    // recorded, so the four steps wait for totals of 3 to 6 lines.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(1000);
        ASSERT_TRUE(CommUntil([&] { return Lines().size() >= static_cast<std::size_t>(3 + i); }));
    }
    Passes();
    const Sends all = Lines();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(Sends(all.end() - 4, all.end()), (Sends{"MSVL3,35", "MSVL2,28", "MSTR2,0", "MSBS2,20"}));
}

// An "ACK" does not release the next command, because the real report is still to come: at 999 ms
// zone 2's volume is held, and at 1000 ms it goes. An "ERR" does release it, with no time passing.
TEST_F(MatrixTest, TheNextCommandWaitsForAReplyOtherThanAckOrForOneSecond) {
    wire->SetAnswering(false);
    matrix->SetZoneVolume(Zone(1), 50);
    ASSERT_TRUE(Took("MSVL1,35"));
    matrix->SetZoneVolume(Zone(2), 50);
    ASSERT_TRUE(wire->Send("ACK\n"));
    Passes();
    clock.Advance(999);
    Passes();
    EXPECT_EQ(CountOf("MSVL2,35"), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took("MSVL2,35"));

    matrix->SetZoneVolume(Zone(3), 50);
    Passes();
    EXPECT_EQ(CountOf("MSVL3,35"), 0);
    ASSERT_TRUE(wire->Send("ERR\n"));
    ASSERT_TRUE(Took("MSVL3,35"));
    EXPECT_GE(TraceCount("send MatrixS MSG:  MSVL3,35"), 1);
    EXPECT_GE(TraceCount("receive MatrixS MSG:  ERR"), 1);
}

// The interval must be exceeded, not just reached: nothing is polled at 1000 ms, and zone 1 is at
// 1001. Zone 2 is on no tab and is not polled.
TEST_F(MatrixTest, TabZonesArePolledAtTheirIntervalOnlyWhileNoCommandWaits) {
    wire->SetAnswering(false);
    // One zone on a tab: at least 1000 ms.
    clock.Advance(1000);
    Passes();
    EXPECT_EQ(CountOf("MGST1"), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took("MGST1"));
    EXPECT_EQ(TraceCount("POSTING STATUS QUERIES"), 1);
    EXPECT_EQ(CountOf("MGST2"), 0);

    // A command waits: no poll however long.
    matrix->SetZoneVolume(Zone(1), 50);
    // Only idle passes run here, so the volume stays queued while 5000 ms go by; passes that also
    // serve the line would send it and let a poll through.
    system->IdlePass();
    clock.Advance(5000);
    system->IdlePass();
    EXPECT_EQ(TraceCount("POSTING STATUS QUERIES"), 1);
    ASSERT_TRUE(Took("MSVL1,35"));
}

// Polls that still wait when the next interval ends are dropped for the new batch, so a silent
// controller does not pile them up.
TEST_F(MatrixTest, AnUnsentPollBatchIsReplacedByTheNext) {
    // The same house again, with zones 2 and 3 on tabs too: 1050 ms. It numbers its zones as before.
    const int zone2 = Zone(2)->ID(), zone3 = Zone(3)->ID();
    StopCore();
    // Resetting the ID server makes the rebuilt house hand out the same IDs, which the tab entries
    // depend on; the assertion after Start confirms it for zone 3.
    CIDServer::Reset();
    for (int id : {zone2, zone3}) CTabLayoutManager::Instance().AddTabID(id);
    Start(10024, kTunerOnInput1);
    ASSERT_EQ(Zone(3)->ID(), zone3);
    wire->SetAnswering(false);
    clock.Advance(1050);
    system->IdlePass();
    EXPECT_EQ(TraceCount("POSTING STATUS QUERIES"), 0);
    clock.Advance(1);
    system->IdlePass();
    // The first of the batch goes out and is not answered; the rest waits, and is replaced.
    ASSERT_TRUE(CommUntil([&] { return CountOf("MGST1") == 1; }));
    // 1051 ms both starts a new poll round and ends the one-second wait for the first "MGST1", so
    // the new batch's first query can go at once.
    clock.Advance(1051);
    system->IdlePass();
    ASSERT_TRUE(CommUntil([&] { return CountOf("MGST1") == 2; }));
    clock.Advance(1000);
    ASSERT_TRUE(CommUntil([&] { return CountOf("MGST2") == 1; }));
    clock.Advance(1000);
    ASSERT_TRUE(CommUntil([&] { return CountOf("MGST3") == 1; }));
    clock.Advance(1000);
    // Extra passes give leftovers of the first batch a chance to show; the last four lines would
    // then differ.
    for (int i = 0; i < 20; ++i) system->CommPass();
    const Sends all = Lines();
    EXPECT_EQ(Sends(all.end() - 4, all.end()), (Sends{"MGST1", "MGST1", "MGST2", "MGST3"}));
}

// The braces set attenuation, bass, treble and input in that order. Attenuation 0 is 100 percent,
// bass 15 is 75, treble 3 is 10 and input 3 is Source(2).
TEST_F(MatrixTest, ZoneStatusRegistersAndAsksATunerInputForItsStatus) {
    matrix->Source(2)->SetInputConfigured(1);
    Sim([](auto& s) { return s.zones[4] = {0, 15, 3, 3}; });
    ExpectSends([&] { matrix->ClientActivatedZone(Zone(5)); }, Sends{"MGST5"});
    EXPECT_EQ(Zone(5)->RegisteredVolume(), 100);
    EXPECT_EQ(Zone(5)->SoundAttrib(0), 75);
    EXPECT_EQ(Zone(5)->SoundAttrib(1), 10);
    EXPECT_EQ(Zone(5)->ActiveSourceID(), matrix->Source(2)->ID());
    EXPECT_TRUE(Zone(5)->IsOn());

    // On the tuner's input the tuner's status follows.
    Sim([](auto& s) { return s.zones[4].input = 1; });
    ExpectSends([&] { matrix->ClientActivatedZone(Zone(5)); }, (Sends{"MGST5", "MGSS1"}));
    // The mute value in a status registers as volume 0, and input 0 turns the zone off. The saved
    // source stays 0, the index of input 1 from the step before, and no tuner query follows.
    Sim([](auto& s) { return s.zones[4] = {101, 15, 3, 0}; });
    ExpectSends([&] { matrix->ClientActivatedZone(Zone(5)); }, Sends{"MGST5"});
    EXPECT_EQ(Zone(5)->RegisteredVolume(), 0);
    EXPECT_FALSE(Zone(5)->IsOn());
    EXPECT_EQ(Zone(5)->m_nSavedSourceIndex, 0);
}

// The controller has eight zones, so 9, 40, 99 and 0 are out of range; other lines lack fields or
// carry a letter for a number. An unchanged count of log entries shows that none of them reached a
// logged call.
TEST_F(MatrixTest, RepliesForZonesThatDoNotExistAndMalformedOnesChangeNothing) {
    const int before = static_cast<int>(CCallLog::Entries().size());
    ASSERT_TRUE(Feed("MVL9,0\nMVL0,0\nMGST40,0,0,0,1\nMSC99,1\nMBS9,3\nMVL3\nMGST3,1,2\nMVLx,3\nMCF1,8,2\nERR\n"));
    EXPECT_EQ(static_cast<int>(CCallLog::Entries().size()), before);
}

// A single delivery of 512 bytes is refused outright. Smaller ones gather in the buffer: 306 and
// 205 bytes make 511 without a report, and the next character overflows it. The volume line after
// that registers, which shows that no old text was left in front of it.
TEST_F(MatrixTest, OverlongDeliveriesAndOverflowsAreReportedAndEmptyTheBuffer) {
    EXPECT_EQ(Feed(std::string(512, 'x')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(matrixSi, 250)"));
    ASSERT_EQ(Feed("MVL1,3" + std::string(300, '5')), 1);
    ASSERT_EQ(Feed(std::string(205, '5')), 1);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(matrixSi, 256)"));
    ASSERT_EQ(Feed("5\n"), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(matrixSi, 256)"));
    ASSERT_EQ(Feed("MVL1,0\n"), 1);
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 100);
}

// Version 104 data is written from an eight-zone controller and read into one with 16. Zones 1 to
// 8 take the saved names, and 9 to 16 must keep theirs instead of reading past the stored data.
TEST_F(MatrixTest, DataOlderThanVersion105HoldsEightZonesAndALargerControllerKeepsItsOthers) {
    for (int i = 0; i < 8; ++i) Zone(i + 1)->SetName(("saved " + std::to_string(i + 1)).c_str());
    {
        // The inner block ends the writer's life before the same path is opened for reading.
        CQMFile file(u"\\matrix.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(matrix->WriteData(&file, 104));
    }
    auto* large = dynamic_cast<CAudioZoneCtlr*>(system->CreateComponent(10006, "Large"));
    ASSERT_NE(large, nullptr);
    for (int i = 0; i < 16; ++i) large->Zone(i)->SetName(("own " + std::to_string(i + 1)).c_str());
    CQMFile file(u"\\matrix.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_EQ(large->ReadData(&file, 104), 1);
    ASSERT_EQ(large->NZones(), 16);
    EXPECT_TRUE(large->Zone(7)->Name() == "saved 8");
    EXPECT_TRUE(large->Zone(8)->Name() == "own 9");
    EXPECT_TRUE(large->Zone(15)->Name() == "own 16");
}

}  // namespace
