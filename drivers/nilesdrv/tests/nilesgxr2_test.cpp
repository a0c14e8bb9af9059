// The GXR2 on its line against the simulated unit: start-up, zone commands, status lines.
#include <gtest/gtest.h>

#include "gxr2fixture.h"
#include "varkel/house/eventserver.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

using qmtest::GXR2Unit;

TEST_F(GXR2Test, StartSynchronisesZonesAndReadsTheSourceTypes) {
    // The unit gets its zones, names and source types before Start(), because the start-up
    // exchange is what reads them.
    unit.zones.resize(4);
    unit.zones[2].name = "Kitchen";
    unit.sources[1].type = 5;
    unit.sources[1].name = "audio";
    Start();
    const Lines sent = Sent();
    // The next check forms begin() + 6, which is undefined on a shorter list, so this has to stop
    // the test rather than only record a failure.
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 6),
              (Lines{"znc,1", "syc,2,4", "src,1", "znc,2,0", "znc,2,1", "znc,2,2"}));
    EXPECT_EQ(gxr2->NZones(), 4);
    EXPECT_EQ(Zone(2)->Name(), "Kitchen");
    // Zone() counts from 0 and the logical ID from 1, so Zone(3) is zone 4.
    EXPECT_EQ(Zone(3)->LogicalID(), 4);
    EXPECT_TRUE(Logged("NotifyWrite()"));
    EXPECT_TRUE(Logged("NotifyConfigChanged()"));
    // Sources count from 0 here and from 1 on the wire: sources[1] is the 2 in src,2,7 and SRC2 in
    // the trace. The type 5 given above shows up there as type 10.
    EXPECT_EQ(Count("src,2,7"), 1);
    EXPECT_NE(TraceLog().find(". SRC2  slot 1  type 10"), std::string::npos);
    EXPECT_NE(TraceLog().find(". SRC1  slot 0  type 1"), std::string::npos);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Zone(0)->ID(), 1605));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCondition, Zone(0)->ID(), 3701));
}

TEST_F(GXR2Test, ZoneCountFollowsTheUnitAndRemovedZonesLeaveTheTabsAndTheAutomation) {
    Start();
    // The ID is copied while the zone exists; once the count drops to 2, Zone(5) can no longer be
    // asked for it.
    const int sixth = Zone(5)->ID();
    CTabLayoutManager::Instance().AddTabID(sixth);
    Feed("RZNC,1,2\r");  // not synchronising: ignored
    EXPECT_EQ(gxr2->NZones(), 6);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, sixth, 1605));
    // The reset starts synchronising again, so the same line that was ignored above now sets the
    // count.
    port->Reset();
    Feed("RZNC,1,2\r");
    EXPECT_EQ(gxr2->NZones(), 2);
    EXPECT_FALSE(CTabLayoutManager::Instance().HasAnyTabID(sixth));
    // Walks the whole register instead of asking for 1605 alone, so an entry left under a
    // different number is found and named in the failure.
    for (const CEventServer::CEntry& entry : CEventServer::Entries()) EXPECT_NE(entry.ownerID, sixth) << entry.number;
    // A count of 45 is limited to 30, and the added zones get default names from their one-based
    // number.
    Feed("RZNC,1,45\r");
    EXPECT_EQ(gxr2->NZones(), 30);
    EXPECT_EQ(Zone(29)->Name(), "Zone 30");
    Feed("RZNC,2,31,4,Deck\r");  // past the list: nothing
    Feed("RZNC,2,30,40,Shed\r");  // the text runs past the line: cut at its end
    EXPECT_EQ(Zone(29)->Name(), "Shed");
}

TEST_F(GXR2Test, ZoneCommandsFollowTheirZoneSelection) {
    Start();
    // Marks the end of the start-up traffic, so that SentSince() shows just what the commands
    // below cause.
    std::size_t mark = Sent().size();
    ASSERT_TRUE(gxr2->SetActiveSource(Zone(1), gxr2->Source(2)));
    ASSERT_TRUE(gxr2->SetMute(Zone(1), 1));
    gxr2->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Count("znt,10") == 1; }));
    Settle();
    // Zone 2 is selected once for both of its commands: source index 2 goes as znt,3, then the
    // mute as znt,11. The off command for zone 3 needs a new selection before znt,10.
    EXPECT_EQ(SentSince(mark), (Lines{"znc,4,2", "znt,3", "znt,11", "znc,4,3", "znt,10"}));
    // ZoneAt() counts from 1, so ZoneAt(2) is the unit's side of Zone(1). The checks after these
    // two read the controller's own record of the same change.
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(2).source; }), 3);
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(2).mute; }), 1);
    EXPECT_EQ(Zone(1)->ActiveSourceID(), gxr2->Source(2)->ID());
    EXPECT_EQ(Zone(1)->MuteState(), 1);
    EXPECT_FALSE(Zone(2)->IsOn());

    // Volume goes straight to the zone, limited to its maximum; the current zone stays.
    Zone(4)->SetMaxVolume(60);
    mark = Sent().size();
    // The 90 is cut to the maximum of 60 set above, and the zone number travels in the command
    // itself, so no znc,4,5 goes first.
    gxr2->SetZoneVolume(Zone(4), 90);
    ASSERT_TRUE(SentNow("spc,14,5,60"));
    EXPECT_EQ(SentSince(mark), Lines{"spc,14,5,60"});
    // Zone 3 is still current from the znc,4,3 of the off command.
    EXPECT_EQ(Unit([&] { return unit.currentZone; }), 3);
    EXPECT_EQ(gxr2->SetZoneVolume(nullptr, 10), 0);
    EXPECT_EQ(gxr2->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_TRUE(Logged("AssertWrap(nilesICS, 419)"));
}

TEST_F(GXR2Test, AUnitThatKeepsItsZoneHoldsTheQueueForTwoAndAHalfSeconds) {
    Start();
    // The unit will not move to the requested zone, so the confirmation that the queue waits for
    // does not come.
    Unit([&] { return unit.refuseZoneChange = true; });
    const std::size_t mark = Sent().size();
    gxr2->SetMute(Zone(3), 1);
    ASSERT_TRUE(SentNow("znc,4,4"));
    // One millisecond short of the 2500 ms limit the mute must still be held back; the 2 ms
    // further down bring the total to 2501. When the wait ends, the mute is sent without the
    // confirmation.
    clock.Advance(2499);
    Settle();
    EXPECT_EQ(SentSince(mark), Lines{"znc,4,4"});
    clock.Advance(2);
    ASSERT_TRUE(SentNow("znt,11"));
    EXPECT_NE(TraceLog().find("WARNING: Timeout Changing Zone"), std::string::npos);
}

TEST_F(GXR2Test, ToneGoesInStepsAndANewRequestReplacesOnlyItsOwnKind) {
    Start();
    // Makes zone 1 current and waits for the command to go out, so no zone selection mixes with
    // the lines compared below.
    gxr2->SetActiveSource(Zone(0), gxr2->Source(0));
    ASSERT_TRUE(SentNow("znt,1"));
    // With no replies coming, each command holds the queue until it times out, which gives the
    // requests below time to meet in the queue.
    wire.SetAnswering(false);
    std::size_t mark = Sent().size();
    gxr2->SetMute(Zone(0), 1);  // holds the rest while its reply is awaited
    ASSERT_TRUE(SentNow("znt,11"));
    // A step is 5 points around the middle of 50: (65 - 50) / 5 = 3 steps up.
    gxr2->AdjustSound(Zone(0), 0, 65);  // bass 3
    gxr2->SetZoneVolume(Zone(0), 40);
    gxr2->SetTreble(Zone(0), -1);
    gxr2->SetBass(Zone(0), 1);  // replaces the three queued bass steps
    gxr2->SetBass(Zone(0), 1);  // the same value: nothing
    // Each turn moves just past the reply time-out of the command in front, letting the next one
    // go. The lines have to be released one by one, hence the Settle() after each advance.
    for (int i = 0; i < 6; ++i) {
        clock.Advance(601);
        Settle();
    }
    ASSERT_TRUE(PassUntil([&] { return SentSince(mark).size() >= 4; }));
    // The volume and the treble step keep their places, while the single bass step comes last
    // because it was queued anew after them. Without the replacement, znt,128 would appear more
    // than once.
    EXPECT_EQ(SentSince(mark), (Lines{"znt,11", "spc,14,1,40", "znt,131", "znt,128"}));
    // The unit carries out what it receives even while it does not answer, so its bass ends at 1
    // and not at 3 or 4.
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(1).bass; }), 1);
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(1).treble; }), -1);
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);

    // Steps already sent count: from bass 1 down to -2 is three steps.
    mark = Sent().size();
    gxr2->SetBass(Zone(0), -2);
    for (int i = 0; i < 4; ++i) {
        clock.Advance(601);
        Settle();
    }
    ASSERT_TRUE(PassUntil([&] { return SentSince(mark).size() >= 3; }));
    EXPECT_EQ(SentSince(mark), (Lines{"znt,129", "znt,129", "znt,129"}));
    // Attribute 0 is bass and 1 is treble; 2 is neither, so the answer is 0.
    EXPECT_EQ(gxr2->AdjustSound(Zone(0), 2, 50), 0);
}

TEST_F(GXR2Test, ZoneStatusRegistersPowerSourceVolumeMuteAndTone) {
    Start();
    // The fields after the leading 2 are zone, source, volume, mute, bass and treble. The tone
    // comes in steps, so bass 2 registers as 50 + 2 * 5 = 60 and treble -3 as 50 - 3 * 5 = 35.
    Report(GXR2Unit::Status({"2", "3", "2", "40", "1", "2", "-3", "0", "0"}));
    EXPECT_TRUE(Zone(2)->IsOn());
    EXPECT_EQ(Zone(2)->ActiveSourceID(), gxr2->Source(1)->ID());
    EXPECT_EQ(Zone(2)->RegisteredVolume(), 40);
    EXPECT_EQ(Zone(2)->MuteState(), 1);
    EXPECT_EQ(Zone(2)->SoundAttrib(0), 60);
    EXPECT_EQ(Zone(2)->SoundAttrib(1), 35);
    // Source 0 means that the zone is off, though the line still carries a volume.
    Report(GXR2Unit::Status({"2", "3", "0", "40", "0", "2", "-3", "0", "0"}));
    EXPECT_FALSE(Zone(2)->IsOn());

    // Within 500 ms of a volume command, and 1000 ms of a tone change, the line does not undo it.
    gxr2->SetZoneVolume(Zone(2), 70);
    gxr2->AdjustSound(Zone(2), 0, 100);
    Report(GXR2Unit::Status({"2", "3", "1", "41", "0", "4", "-3", "0", "0"}));
    // The registered volume stays at the 40 last reported: neither the 70 just requested nor the
    // 41 in the line replaces it. The bass of 60 stays for the same reason.
    EXPECT_EQ(Zone(2)->RegisteredVolume(), 40);
    EXPECT_EQ(Zone(2)->SoundAttrib(0), 60);
    // Passes both hold times at once, so the identical line now registers volume 41 and bass 50 +
    // 4 * 5 = 70.
    clock.Advance(1001);
    Report(GXR2Unit::Status({"2", "3", "1", "41", "0", "4", "-3", "0", "0"}));
    EXPECT_EQ(Zone(2)->RegisteredVolume(), 41);
    EXPECT_EQ(Zone(2)->SoundAttrib(0), 70);

    // Numbers outside the lists change nothing there.
    Report(GXR2Unit::Status({"2", "9", "1", "20", "0", "0", "0", "0", "0"}));
    // Zone 2 exists but source 12 does not, so the zone is left with no active source, which reads
    // as -1.
    Report(GXR2Unit::Status({"2", "2", "12", "20", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Zone(1)->ActiveSourceID(), -1);
}

TEST_F(GXR2Test, StatusEventsQueueQueriesThatWaitForQuietAndSilenceTurnsZonesOff) {
    Start();
    Watch(3);
    gxr2->SetActiveSource(Zone(3), gxr2->Source(0));
    ASSERT_TRUE(SentNow("znt,1"));
    // Moves the unit's attention to zone 1. Were zone 4 still current, its status event would
    // queue no query, as the later part of this test shows.
    gxr2->ClientActivatedZone(Zone(0));
    ASSERT_TRUE(SentNow("znc,4,1"));
    const std::size_t mark = Sent().size();
    Report(GXR2Unit::Status({"12", "4", "1", "2"}));
    clock.Advance(1501);
    Settle();
    EXPECT_NE(TraceLog().find(">>> add QueryZoneStatus 4..."), std::string::npos);
    // The clock is now 4501 ms past the event, still inside the 5 s of quiet; the 500 ms after it
    // make 5001 and release the query.
    clock.Advance(3000);
    Settle();
    EXPECT_EQ(Count("znc,4,4"), 1);  // only the selection so far: the query waits 5 s of quiet
    clock.Advance(500);
    ASSERT_TRUE(SentNow("znc,4,4"));
    EXPECT_EQ(SentSince(mark), Lines{"znc,4,4"});

    // A source event asks again for the zones that listen to it.
    Report(GXR2Unit::Status({"13", "1"}));
    clock.Advance(1001);
    Settle();
    clock.Advance(5001);
    Settle();
    EXPECT_EQ(TraceCount(">>> add QueryZoneStatus 4..."), 1);  // zone 4 is current: nothing to ask
    // Confirms that zone 4 is still on before the silence, so that the loop at the end shows a
    // real change.
    EXPECT_TRUE(Zone(3)->IsOn());

    clock.Advance(20001);
    Settle();
    for (int i = 0; i < gxr2->NZones(); ++i) EXPECT_FALSE(Zone(i)->IsOn()) << i;
}

TEST_F(GXR2Test, RemoteKeysAndCustomCommandsGoAsTheUnitsCommands) {
    Start();
    std::size_t mark = Sent().size();
    // Four calls give two lines: 1003 goes out once although it is called with and without 0x8000,
    // and 9999 sends nothing. Waiting for the last expected line lets an unwanted earlier one show
    // up in the comparison.
    gxr2->ExecuteUniversal(Zone(0), 1003, 0x8000);
    gxr2->ExecuteUniversal(Zone(0), 9999, 0);
    gxr2->ExecuteUniversal(Zone(0), 1003, 0);
    gxr2->ExecuteUniversal(Zone(0), 1901, 0);
    ASSERT_TRUE(SentNow("srt,66"));
    EXPECT_EQ(SentSince(mark), (Lines{"srt,17", "srt,66"}));
    mark = Sent().size();
    // Six codes lead to only four commands, and the zone is selected once in front of them
    // although each call names it.
    for (int code : {1002, 1011, 1022, 1050, 1030, 1099}) gxr2->DoCustomCommand(Zone(1), code);
    ASSERT_TRUE(SentNow("src,14,1,#"));
    EXPECT_EQ(SentSince(mark), (Lines{"znc,4,2", "srt,44", "src,7,1,0", "src,10,2,0", "src,14,1,#"}));
}

TEST_F(GXR2Test, BadLinesAreReportedAndTheReceiveBufferKeepsTheNewestBytes) {
    Start();
    Feed("WHAT\r");
    EXPECT_TRUE(Logged("AssertWrap(nilesICS, 1539)"));
    // Drops the report caused by WHAT, since the check below must see only what the next lines
    // cause.
    CCallLog::Clear();
    Feed("OK\rRZ\r");  // too short to read
    Feed("USC,\r");
    EXPECT_FALSE(Logged("AssertWrap(nilesICS, 1539)"));
    // 600 bytes without a line end overflow the receive buffer, which is reported with its own
    // number, 1061.
    Feed(std::string(600, 'x'));
    EXPECT_TRUE(Logged("AssertWrap(nilesICS, 1061)"));
    CCallLog::Clear();
    // The leading \r closes what is left of the x's. That remainder is read as one unknown line,
    // and the status behind it must still arrive whole.
    Feed("\r" + GXR2Unit::Status({"2", "2", "3", "55", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(Logged("AssertWrap(nilesICS, 1539)"));  // the cut garbage before the line
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 55);
    // The line names no zone; it applies to zone 2, the one in the status just read.
    Feed("RSPC,11,60\r");
    EXPECT_EQ(Zone(1)->MaxVolume(), 60);
}

TEST_F(GXR2Test, ABabblingOrLateUnitCostsTheTimeOutAndNothingElse) {
    Start();
    // The unit now sends junk lines as well. They are reported, but the real replies between them
    // must still register the mute.
    Unit([&] { return unit.babble = "#!*&%\r"; });
    gxr2->SetMute(Zone(1), 1);
    ASSERT_TRUE(SentNow("znt,11"));
    EXPECT_TRUE(PassUntil([&] { return Zone(1)->MuteState() == 1; }));
    EXPECT_TRUE(Logged("AssertWrap(nilesICS, 1539)"));

    Unit([&] {
        unit.babble.clear();
        // So many turns that no reply arrives while the test runs; from here on only time-outs
        // move the queue.
        return unit.lateTurns = 1000000;
    });
    gxr2->SetMute(Zone(2), 1);
    gxr2->SetMute(Zone(3), 1);
    ASSERT_TRUE(SentNow("znc,4,3"));
    clock.Advance(2501);  // no status: the zone change times out, then its command's reply
    ASSERT_TRUE(SentNow("znt,11"));
    // Ends the wait for the mute's reply, and only then may zone 4 be selected. One lost zone
    // change and one lost reply thus cost 2501 + 601 ms of clock time.
    clock.Advance(601);
    ASSERT_TRUE(SentNow("znc,4,4"));
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);
}

}  // namespace
