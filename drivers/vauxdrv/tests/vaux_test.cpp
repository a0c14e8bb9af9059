// The Vaux Lattis on its line against the simulated units.
#include <gtest/gtest.h>

#include "vauxfixture.h"
#include "varkel/house/eventserver.h"

namespace {

TEST_F(VauxTest, FirstIdlePassReadsTheIdentityAndTheZonesOnTabs) {
    // ZoneAt counts from 1 and Zone from 0, so zone 3 here is Zone(2) below. It is set before
    // Start because the first idle pass already reads it.
    lattis.ZoneAt(3).on = true;
    lattis.ZoneAt(3).source = 2;
    lattis.ZoneAt(3).volume = 55;
    Start({2});
    ASSERT_TRUE(PassUntil([&] { return Zone(2)->RegisteredVolume() == 55; }));
    const Lines sent = Sent();
    ASSERT_GE(sent.size(), 3u);
    // Zone 1 is asked for although only index 2 was passed, since an installed controller already
    // has its first zone on a tab.
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3), (Lines{"*CR,100,0", "*CR,3,1", "*CR,3,3"}));
    EXPECT_EQ(Count("*CR,21,3"), 1);  // the zone's volume moved: its percentage is asked for
    // Source 2 on the wire is Source(1) in the list.
    EXPECT_EQ(Zone(2)->ActiveSourceID(), vaux->Source(1)->ID());
    EXPECT_TRUE(Zone(2)->IsOn());
    EXPECT_FALSE(Zone(0)->IsOn());
    EXPECT_NE(TraceLog().find(".. Model: LE1600A"), std::string::npos);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, vaux->ID(), 1573));
}

TEST_F(VauxTest, VolumeGoesAsPercentFromFirmwareSevenAndAsLevelBelow) {
    Start();
    ASSERT_TRUE(vaux->SetZoneVolume(Zone(0), 61));
    ASSERT_TRUE(SentNow("*CW,22,1,61,0"));
    // The units' answer within the hold of our own command does not push the slider back.
    EXPECT_FALSE(Logged(Call("RegisterVolume", Zone(0)->ID(), 61)));
    // Once the hold has run out the units' reports count again. The two volume fields differ on
    // purpose: the first, 70, is the one registered.
    clock.Advance(501);
    Report({21, 1, 1, 70, 64});
    EXPECT_EQ(Zone(0)->RegisteredVolume(), 70);

    // This changes only what the plug-in believes about the firmware; the simulated unit stays at
    // 7.2 and still holds 61 from the first command.
    Report({100, 1, 0, 5, 0, 0, 6, 1});
    EXPECT_EQ(lattis.ZoneAt(1).volume, 61);
    // 61 / 3 = 20, and 62 / 3 is 20 as well, so the second call below has nothing new to send.
    ASSERT_TRUE(vaux->SetZoneVolume(Zone(0), 61));
    ASSERT_TRUE(SentNow("*CW,23,1,20,0"));
    vaux->SetZoneVolume(Zone(0), 62);  // the same level
    Settle();
    EXPECT_EQ(Count("*CW,23,1,20,0"), 1);
    EXPECT_EQ(Sent().back(), "*CW,23,1,20,0");
    // Below firmware 7 level reports register; a muted zone keeps its volume.
    Report({20, 2, 1, 30, 10});
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 90);
    Report({20, 2, 2, 12, 12});
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 90);
    EXPECT_EQ(Zone(1)->MuteState(), 1);
}

TEST_F(VauxTest, NewerVolumeOrToneReplacesOnlyItsOwnKindForTheZone) {
    Start();
    // Without answers the mute command stays outstanding and the later ones wait in the queue,
    // where they can still be replaced.
    wire.SetAnswering(false);
    vaux->SetMute(Zone(0), 1);
    ASSERT_TRUE(SentNow("*CW,51,1"));
    vaux->SetZoneVolume(Zone(0), 30);
    vaux->SetZoneVolume(Zone(0), 40);
    // 100 percent treble becomes (100 + 4) / 12 = 8. The bass command after it replaces this one
    // but carries the treble along, so a single "CW,40,1,0,8" goes out.
    vaux->AdjustSound(Zone(0), 1, 100);
    vaux->AdjustSound(Zone(0), 0, 0);
    vaux->SetZoneVolume(Zone(1), 50);
    // Each round passes the time-out of the command in progress and lets the next one go.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(601);
        Settle();
    }
    const Lines sent = Sent();
    // The volume of 30 never reaches the wire, while zone 2's volume stands on its own because its
    // key differs.
    EXPECT_EQ(Lines(sent.end() - 4, sent.end()), (Lines{"*CW,51,1", "*CW,22,1,40,0", "*CW,40,1,0,8", "*CW,22,2,50,0"}));
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);
}

TEST_F(VauxTest, SilentUnitsMakeEachCommandWaitItsTimeOutThenTheNextGoes) {
    Start();
    wire.SetAnswering(false);
    vaux->SetMute(Zone(0), 0);
    vaux->SetMute(Zone(1), 0);
    ASSERT_TRUE(SentNow("*CW,52,1"));
    // At exactly 600 ms the second command still waits; the limit has to be exceeded, which the
    // one millisecond below does.
    clock.Advance(600);
    Settle();
    EXPECT_EQ(Count("*CW,52,2"), 0);
    clock.Advance(1);
    ASSERT_TRUE(SentNow("*CW,52,2"));
}

TEST_F(VauxTest, ToneReportsRegisterAfterTheHoldOfOurOwnToneCommand) {
    Start();
    ASSERT_TRUE(vaux->AdjustSound(Zone(0), 0, 74));  // (74 + 4) / 12 = 6
    ASSERT_TRUE(SentNow("*CW,40,1,6,4"));
    // The unit's answer arrives within the hold and so must not register.
    EXPECT_FALSE(Logged("SoundAttrib(" + std::to_string(Zone(0)->ID()) + ", 0, 74)"));
    EXPECT_EQ(lattis.ZoneAt(1).bass, 6);
    clock.Advance(801);
    // Cleared so that the broadcast found below can only come from the report.
    CCallLog::Clear();
    Report({40, 1, 4, 2});
    // Reported values become percentages that convert back to the same value: 4 gives 50 and (50 +
    // 4) / 12 = 4, 2 gives 26 and (26 + 4) / 12 = 2.
    EXPECT_EQ(Zone(0)->SoundAttrib(0), 50);
    EXPECT_EQ(Zone(0)->SoundAttrib(1), 26);
    EXPECT_TRUE(Logged("BroadcastZoneSoundAttribs(" + std::to_string(Zone(0)->ID()) + ", 0)"));
    // Values the device cannot have are no tone reports.
    Report({40, 1, 9, 2147483647});
    EXPECT_EQ(Zone(0)->SoundAttrib(0), 50);
    EXPECT_EQ(Zone(0)->SoundAttrib(1), 26);
}

TEST_F(VauxTest, ZoneOnRestoresTheSourceItWasTurnedOffWithTheFirstIncluded) {
    Start();
    ASSERT_TRUE(vaux->SetActiveSource(Zone(0), vaux->Source(0)));
    ASSERT_TRUE(SentNow("*CW,13,1,1"));
    ASSERT_EQ(Zone(0)->ActiveSourceID(), vaux->Source(0)->ID());
    // Turning off remembers index 0, which must count as a real source and not as nothing
    // remembered.
    vaux->ZoneCommand(Zone(0), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(SentNow("*CW,13,1,0"));
    EXPECT_FALSE(Zone(0)->IsOn());
    vaux->ZoneCommand(Zone(0), CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    // SentNow takes its count before it runs a pass, so the identical command sent earlier cannot
    // satisfy it.
    ASSERT_TRUE(SentNow("*CW,13,1,1"));
    EXPECT_TRUE(lattis.ZoneAt(1).on);
    EXPECT_TRUE(Zone(0)->IsOn());
    vaux->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    EXPECT_TRUE(Logged("AssertWrap(vaux, 436)"));
}

TEST_F(VauxTest, PageStatesAndZoneQueriesGoAsTheirCommands) {
    Start();
    // The loop runs one past the last command: 4 also returns 1 but sends nothing, which is why
    // four page lines are expected below.
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(vaux->ExecuteGlobalCommand(n), 1);
    vaux->ClientActivatedZone(Zone(4));
    ASSERT_TRUE(SentNow("*CR,3,5"));
    ASSERT_TRUE(PassUntil([&] { return Count("*CR,21,5") == 1; }));
    const Lines sent = Sent();
    // The zone's status shows a volume it had not known: the percentage is asked for.
    EXPECT_EQ(Lines(sent.end() - 6, sent.end()), (Lines{"*CW,91,0,0,0,1", "*CW,91,0,0,0,2", "*CW,91,0,0,0,3",
                                                        "*CW,91,0,0,0,0", "*CR,3,5", "*CR,21,5"}));
    EXPECT_EQ(lattis.pageState, 0);
}

TEST_F(VauxTest, ResetResizesTheListsToTheUnitsTotalsLater) {
    // Zones add up over the units, 8 + 8 = 16, but sources do not: the expected maximum is 6 and
    // not 12.
    lattis.units = {{1, 8, 6, 7, 7, 2}, {9, 8, 6, 7, 7, 2}};
    Start();
    vaux->Reset();
    ASSERT_TRUE(SentNow("*CR,102,0"));
    // The units have answered by now, yet the lists keep their size until the wait is over, so
    // that later units can still be counted.
    EXPECT_EQ(vaux->NZones(), 8);
    clock.Advance(2501);
    Settle();
    ASSERT_EQ(vaux->NZones(), 16);
    ASSERT_EQ(vaux->MaxSources(), 6);
    EXPECT_EQ(Zone(15)->Name(), "Zone 16");
    EXPECT_EQ(Zone(15)->LogicalID(), 16);
    EXPECT_NE(Zone(15)->ID(), 0);
    EXPECT_EQ(vaux->SourceName(vaux->Source(5)), "IN 6");
    EXPECT_TRUE(Logged("NotifyWrite()"));
    EXPECT_TRUE(Logged("NotifyConfigChanged()"));

    // A configuration report with no Reset pending changes no list.
    Report({102, 17, 8, 8, 0, 0, 0, 0, 7, 2});
    clock.Advance(2501);
    Settle();
    EXPECT_EQ(vaux->NZones(), 16);

    // The saved data keeps the lists as they grew.
    ASSERT_EQ(system->SaveData(), 1);
    // The second start loads the saved data, so 16 and 6 must come from there and not from another
    // Reset.
    Start();
    ASSERT_EQ(vaux->NZones(), 16);
    EXPECT_EQ(vaux->MaxSources(), 6);
    EXPECT_EQ(Zone(15)->Name(), "Zone 16");
}

TEST_F(VauxTest, BadStatusLinesChangeNothing) {
    Start();
    CCallLog::Clear();
    // In turn: too few fields, zone 9 of 8, source 9 of 8, a wrong prefix, zone 0, a short zone
    // status, and no status line at all.
    for (const char* line : {"!S,1,1,1\r", "!S,1,9,1,3,0,0,4,4\r", "!S,1,1,1,9,0,0,4,4\r", "!X,1,1,1,3,0,0,4,4\r",
                             "!S,21,0,1,50,50\r", "!S,3,1,1,0,2\r", "garbage\r\n"})
        Feed(line);
    Settle();
    // rfind from position 0 tests the beginning of the entry, so no call whose name starts with
    // Register may be logged.
    for (const std::string& entry : CCallLog::Entries()) EXPECT_NE(entry.rfind("Register", 0), 0u) << entry;
    // An unconfigured source is no source: the zone is off.
    vaux->Source(2)->SetInputConfigured(0);
    Feed("!S,1,1,1,3,0,0,4,4\r\n");
    EXPECT_TRUE(Logged("RegisterIsOn(" + std::to_string(Zone(0)->ID()) + ", 0, 1)"));
    Feed("!S,1,1,1,2,0,0,4,4\r\n");
    EXPECT_EQ(Zone(0)->ActiveSourceID(), vaux->Source(1)->ID());
}

TEST_F(VauxTest, OversizedChunksAndOverflowsAreReportedAndDropped) {
    Start();
    // The port is built with a size of 128, and a chunk of that many bytes is already refused
    // whole.
    const std::string big(128, 'x');
    EXPECT_EQ(port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(big.data()), 128), 0);
    EXPECT_TRUE(Logged("AssertWrap(vaux, 1188)"));
    // Ten characters and then 120 more: each chunk is acceptable alone, but together they exceed
    // 128.
    Feed("!S,21,1,1,");
    Feed(std::string(120, '7'));
    EXPECT_TRUE(Logged("AssertWrap(vaux, 1195)"));
    clock.Advance(501);
    // This line can only be read if the unfinished one was dropped completely; leftover text would
    // stand in front of its "!S".
    Feed("!S,21,1,1,33,33\r\n");
    EXPECT_EQ(Zone(0)->RegisteredVolume(), 33);
}

}  // namespace
