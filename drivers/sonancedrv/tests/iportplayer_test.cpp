// The iPod as a player: the now-playing window around the current track, transport through the
// dock's toggle, what the dock reports, docking and undocking, and the component's settings.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <thread>

#include "common/qmfile.h"
#include "drivers/sonancedrv/tests/iportfixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::IPortDock;

class IPortPlayerTest : public qmtest::IPortFixture {
protected:
    // The now-playing list is the library in order, so a position in the list is also the track's
    // index. Call it before StartPlaying, which loads the window from it.
    void HundredTracks(int position) {
        Dock([&](IPortDock& d) {
            d.SetLibrary(IPortDock::NumberedTracks(100, 5, 2), {});
            std::vector<int> all(100);
            std::iota(all.begin(), all.end(), 0);
            d.SetNowPlaying(all, position, 1);
        });
    }
    // The positions of all title requests (command 28) the dock has recorded, oldest first. The
    // position is a four-byte number with its high byte first, so data[3] alone is enough below
    // 256.
    std::vector<int> TitlePositions() {
        std::vector<int> positions;
        for (const auto& command : Dock([](IPortDock& d) { return d.CommandsOf(28); }))
            positions.push_back(static_cast<int>(command.data[3]));
        return positions;
    }
    // A frame from the dock, handled by the next idle pass.
    void Report(const std::string& frame) {
        FromDock(frame);
        Passes(10);
    }
    // Counts the assertions logged so far, not those since the last call, so a test's expected
    // numbers add up as it goes on.
    int Asserts() { return CCallLog::Count("AssertWrap(iport, "); }
};

// The window starts at the current position less 5, but not below 0, and ends after 16 rows or
// with the list. Position 3 gives start 0, position 40 gives rows 35 to 50, and position 97 starts
// at 92 with only 8 tracks left.
TEST_F(IPortPlayerTest, TheWindowCoversFiveBeforeTheCurrentTrackAndSixteenInAll) {
    struct Case {
        int current;
        int start;
        int items;
    };
    for (const Case& c : {Case{3, 0, 16}, Case{97, 92, 8}, Case{40, 35, 16}}) {
        // The core is started anew for each case, while the dock and its wire are the fixture's
        // and stay the same.
        StopCore();
        HundredTracks(c.current);
        StartPlaying();
        std::vector<int> expected(static_cast<std::size_t>(c.items));
        std::iota(expected.begin(), expected.end(), c.start);
        // The titles asked by the last window load.
        const std::vector<int> positions = TitlePositions();
        // Guards the iterator arithmetic below, which would step before the beginning of a shorter
        // list. Only the tail is compared, so requests from earlier loads do not matter.
        ASSERT_GE(positions.size(), expected.size());
        EXPECT_EQ(std::vector<int>(positions.end() - c.items, positions.end()), expected) << c.current;
        EXPECT_EQ(iport->WindowStart(), c.start);
        EXPECT_EQ(iport->TotalTracks(), 100);
        ASSERT_EQ(iport->NowPlaying().NItems(), c.items);
        EXPECT_EQ(iport->NowPlaying().ActiveIndex(), c.current - c.start);
        char title[32];
        // Titles count from 1 and positions from 0: position 40 is "Track 0041", in row 5 of a
        // window that starts at 35.
        std::snprintf(title, sizeof title, "Track %04d", c.current + 1);
        EXPECT_EQ(iport->NowPlaying().Item(c.current - c.start)->title, title);
    }
}

// At position 50 a full load asks 16 titles, 45 to 60. With a play command queued in the middle,
// the load has to stop short of that, and the command has to go out. The comm passes run on their
// own thread here so that the test can step in while a load is waiting for an answer.
TEST_F(IPortPlayerTest, AStatusWindowLoadYieldsToACommand) {
    HundredTracks(50);
    StartPlaying();
    const std::size_t before = TitlePositions().size();
    // The next refresh loads the window on the comm thread; the dock holds its answers from the
    // first entry on, and a play command comes meanwhile.
    Advance(CIPort::kStatusMs + 1);
    system->IdlePass();
    // The comm passes' reads and gaps run on the clock, which only the test moves.
    std::optional<qmtest::ClockTicker> ticker(std::in_place, clock, 10);
    // Started after the idle pass above, so that the two passes do not overlap here.
    std::thread comm([&] {
        for (int i = 0; i < 5; ++i) system->CommPass();
    });
    bool loading = false;
    // Polls in real time, at least one second in all (5000 times 200 microseconds), so a load that
    // fails to start ends the loop instead of hanging the test.
    for (int i = 0; i < 5000 && !loading; ++i) {
        loading = Dock([&](IPortDock& d) {
            // A row asks 30, 24 and 28 in turn, so after complete loads there are as many 30s as
            // titles, and one more 30 means the new load has begun. Counting and holding share one
            // lock, so the dock's state cannot change between them.
            if (d.Count(30) > static_cast<int>(before)) d.Hold(true);
            return d.Count(30) > static_cast<int>(before);
        });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Queued before the answers are released, so the load finds the command waiting as soon as it
    // goes on.
    iport->HandlePlayTrack(3);
    Dock([](IPortDock& d) { d.Release(); });
    // The ticker must still run during the join: the comm thread's waits end by the clock, and
    // with the clock standing still they might not end.
    comm.join();
    ticker.reset();
    // Checked only after the join, because a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    ASSERT_TRUE(loading);
    EXPECT_LT(TitlePositions().size() - before, 16u);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(11); }) == 1; }));
}

// The dock has one toggle for all of this, so the controller decides from the state it knows
// whether a toggle is needed. The state in the window changes at once, before the toggle has
// reached the dock.
TEST_F(IPortPlayerTest, TransportGoesThroughTheToggle) {
    StartPlaying();
    Report(IPortDock::Reply(33, IPortDock::Int(200000) + IPortDock::Int(50000) + "\x02"));
    ASSERT_EQ(iport->NowPlaying().State(), CDBPlaylist::kPaused);
    // 50000 ms of 200000 ms is 25 percent; the last byte of the report, 2, is the paused state.
    EXPECT_EQ(iport->NowPlaying().PlayPCT(), 25);
    const int toggles = Dock([](IPortDock& d) { return d.Count(21); });
    // Pause while paused resumes.
    EXPECT_EQ(iport->PlayerCommand(2001), 1);
    EXPECT_EQ(iport->NowPlaying().State(), CDBPlaylist::kPlaying);
    EXPECT_TRUE(CCallLog::Contains("NotifyState(" + std::to_string(iport->ID()) + ", 3001)"));
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(21); }) == toggles + 1; }));
    // Resume while playing sends nothing; stop is the toggle too.
    iport->PlayerCommand(2002);
    // The total rises by two, one toggle for the 2001 above and one for this stop; the 2002
    // between them adds none.
    iport->PlayerCommand(2000);
    EXPECT_EQ(iport->NowPlaying().State(), CDBPlaylist::kStopped);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(21); }) == toggles + 2; }));
    EXPECT_EQ(iport->PlayerCommand(2003), 1);
    EXPECT_EQ(Asserts(), 0);
    // An unknown command still returns 1, like a known one; only the logged assertion tells them
    // apart.
    EXPECT_EQ(iport->PlayerCommand(2099), 1);
    EXPECT_EQ(Asserts(), 1);
}

// CurrentPosition moves at once, without waiting for the dock, and stays within the list. Moves
// made before the next pass are gathered into one play command (11) that carries the last
// position.
TEST_F(IPortPlayerTest, NextAndPreviousStopAtTheListsEnds) {
    Dock([](IPortDock& d) { d.SetNowPlaying({0, 1, 2}, 2, 1); });
    StartPlaying();
    ASSERT_EQ(iport->CurrentPosition(), 2);
    iport->HandleNext();
    iport->HandleNext();
    EXPECT_EQ(iport->CurrentPosition(), 2);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(11); }) == 1; }));
    // The play command goes out although the position was already 2 and could not move on.
    EXPECT_EQ(Dock([](IPortDock& d) { return d.CommandsOf(11).back().data[3]; }), 2);
    iport->HandlePlaylistCommand(5005, 0);
    EXPECT_EQ(iport->CurrentPosition(), 1);
    EXPECT_EQ(iport->NowPlaying().ActiveIndex(), 1);
    iport->HandlePrev();
    iport->HandlePrev();
    EXPECT_EQ(iport->CurrentPosition(), 0);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(11); }) == 2; }));
    // The three steps back go from 2 to 1 to 0 and stay at 0; they make one further command, and
    // it carries 0 rather than the 1 in between.
    EXPECT_EQ(Dock([](IPortDock& d) { return d.CommandsOf(11).back().data[3]; }), 0);
    // A row of the window plays its position of the iPod's list.
    iport->HandlePlayTrack(1);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Position(); }) == 1; }));
}

TEST_F(IPortPlayerTest, ShuffleAndRepeatReachTheIPod) {
    StartPlaying();
    iport->HandlePlaylistCommand(5002, 1);
    iport->HandlePlaylistCommand(5003, 1);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Shuffle() && d.Repeat(); }); }));
    EXPECT_EQ(Dock([](IPortDock& d) { return d.CommandsOf(13).back().data; }), std::vector<std::uint8_t>{2});
    // The one-byte string is built by count because the literal "\0" would become an empty string,
    // a report without data. The flag here follows the iPod's report, with no command from the
    // controller.
    Report(IPortDock::Reply(17, std::string(1, '\0')));
    EXPECT_FALSE(iport->NowPlaying().IsShuffle());
}

// Report 33 holds the length, the elapsed time and a state byte, nine bytes in all. The percentage
// is worked out from the first two, 100000 of 200000 giving 50.
TEST_F(IPortPlayerTest, TheDocksReportsAreHandledAndShortOnesRefused) {
    StartPlaying();
    Report(IPortDock::Reply(33, IPortDock::Int(200000) + IPortDock::Int(100000) + "\x01"));
    EXPECT_EQ(iport->NowPlaying().PlayPCT(), 50);
    // The length reported for the current track is also stored in its row of the window.
    EXPECT_EQ(iport->NowPlaying().Item(0)->timeMs, 200000);
    EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains("StateChanged(" + std::to_string(iport->ID()) + ")"); }));
    // A length of 0 leaves the percentage.
    Report(IPortDock::Reply(33, IPortDock::Int(0) + IPortDock::Int(5000) + "\x01"));
    EXPECT_EQ(iport->NowPlaying().PlayPCT(), 50);
    EXPECT_EQ(Asserts(), 0);
    Report(IPortDock::Reply(33, IPortDock::Int(200000) + "\x01"));
    // The report above has five of its nine bytes, and this notification lacks its one. Each is
    // refused with an assertion and changes nothing, so the percentage is still 50.
    Report(IPortDock::Reply(27, ""));
    EXPECT_EQ(Asserts(), 2);
    EXPECT_EQ(iport->NowPlaying().PlayPCT(), 50);
    // Another track: the percentage starts again and the position is asked.
    const int positions = Dock([](IPortDock& d) { return d.Count(34); });
    Report(IPortDock::Notification(1));
    EXPECT_EQ(iport->NowPlaying().PlayPCT(), 0);
    EXPECT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(34); }) > positions; }));
    // Stopped: the window empties.
    Report(IPortDock::Notification(0));
    EXPECT_EQ(iport->NowPlaying().NItems(), 0);
    EXPECT_EQ(iport->NowPlaying().State(), CDBPlaylist::kStopped);
}

// Tracks 0 and 1 are both from "Abbey Road" and track 2 is from "Help!", so the three tracks need
// two requests.
TEST_F(IPortPlayerTest, ArtworkIsAskedOncePerAlbum) {
    Dock([](IPortDock& d) { d.SetNowPlaying({0, 1, 2}, 0, 1); });
    StartPlaying();
    const std::string art = "NotifyNeedArtwork(" + std::to_string(iport->ID()) + ", Beatles, Abbey Road, -1, -1, -1)";
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(art) == 1; }));
    // The next track of the same album asks nothing; the next album asks again.
    Report(IPortDock::Reply(35, IPortDock::Int(1)));
    // The position report before it makes track 1 current. The state goes to 2 here and back to 1
    // for the next album, so both reports bring a change of state.
    Report(IPortDock::Reply(33, IPortDock::Int(1) + IPortDock::Int(0) + "\x02"));
    EXPECT_EQ(CCallLog::Count(art), 1);
    Report(IPortDock::Reply(35, IPortDock::Int(2)));
    Report(IPortDock::Reply(33, IPortDock::Int(1) + IPortDock::Int(0) + "\x01"));
    EXPECT_TRUE(CCallLog::Contains("NotifyNeedArtwork(" + std::to_string(iport->ID()) + ", Beatles, Help!, -1, -1, -1)"));
}

// Command 19 is the last one of a refresh, so its count stands for completed refreshes. The clock
// stops 100 ms short of the period, then passes it by 100 ms, which leaves room for time already
// run since the refresh at the start.
TEST_F(IPortPlayerTest, TheStatusIsRefreshedEveryThirtySeconds) {
    StartPlaying();
    const int refreshes = Dock([](IPortDock& d) { return d.Count(19); });
    // The passes after this advance give a refresh that came too early the chance to show.
    Advance(CIPort::kStatusMs - 100);
    Passes(10);
    EXPECT_EQ(Dock([](IPortDock& d) { return d.Count(19); }), refreshes);
    Advance(200);
    EXPECT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(19); }) == refreshes + 1; }));
}

TEST_F(IPortPlayerTest, DockingAndUndockingFollowTheIPod) {
    // With this option set, the list of artists is fetched without a panel asking for it. The
    // audio server is reached through a shared instance, so the flags are put back at the end.
    CAudioServer::Instance()->SetOptionFlags(1);
    StartPlaying();
    // Waits for the prefetch to be complete, so that the trace counts below are not disturbed by
    // it.
    ASSERT_TRUE(PassUntil([&] { return iport->FindQuery(1, 0, 0) && iport->FindQuery(1, 0, 0)->State() == 2; }));
    // The same name again: no new prefetch, no new hold.
    const int found = TraceCount("FOUND EXISTING QUERY");
    Report(IPortDock::Reply(41, std::string("Dock iPod\0", 10)));
    EXPECT_EQ(TraceCount("FOUND EXISTING QUERY"), found);
    // One line comes from the start and one from the repeated name: the trace is written even when
    // the name is unchanged.
    EXPECT_EQ(TraceCount("IPOD ON HOOK: Dock iPod"), 2);

    // The dock reports the iPod gone; what the controller makes of it is looked at before its next
    // name poll (the simulator goes on answering, so no wait runs out).
    FromDock(IPortDock::Frame('M', 0, 0, 6, ""));
    ASSERT_TRUE(PassUntil([&] { return !iport->Present(); }));
    EXPECT_FALSE(iport->Present());
    EXPECT_EQ(iport->IPodName(), "");
    EXPECT_EQ(iport->MP3Source().GetMode(), CIPort::kAbsent);
    // Undocking drops the queries, because they belong to the iPod that left; a dropped line keeps
    // them. Player commands then return 0 instead of 1.
    EXPECT_TRUE(iport->Queries().empty());
    EXPECT_EQ(iport->PlayerCommand(2002), 0);
    EXPECT_TRUE(Traced("Off Hook"));

    Dock([](IPortDock& d) { d.SetName("Travel iPod"); });
    // Code 0 reports an iPod in the dock, as 6 reported it gone. The frame carries no name, so
    // presence and the new name are waited for together.
    FromDock(IPortDock::Frame('M', 0, 0, 0, ""));
    ASSERT_TRUE(PassUntil([&] { return iport->Present() && iport->IPodName() == "Travel iPod"; }));
    EXPECT_TRUE(Traced("On Hook"));
    EXPECT_EQ(iport->IPodName(), "Travel iPod");
    // The one query is the new prefetch, marked with the new name; nothing of the previous iPod's
    // lists is left.
    EXPECT_EQ(iport->Queries().size(), 1u);
    EXPECT_EQ(iport->Queries()[0]->IPodName(), "Travel iPod");
    CAudioServer::Instance()->SetOptionFlags(0);
}

TEST_F(IPortPlayerTest, TheQuerySizeIsAChoiceKeptInTheData) {
    Start();
    // The ID is padded to four digits, so 12 gives IPOD0012.DAT. An ID of five digits would make
    // the count of zeros wrap around.
    EXPECT_EQ(NarrowText(iport->FileName()), "C:\\QUILLMONT\\IPOD" + std::string(4 - std::to_string(iport->ID()).size(), '0') +
                                                 std::to_string(iport->ID()) + ".DAT");
    CQMMSG list(0, 0);
    ASSERT_EQ(iport->LoadConfigDropList(&list), 1);
    // The list is read in the order it was written: the current value, the number of choices, then
    // a text and a value for each choice.
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 40);
    ASSERT_EQ(list.X_GetInt(), 6);
    CQMString text = list.GetString();
    EXPECT_EQ(NarrowText(text), "Max Query Size: 1");
    EXPECT_EQ(list.X_GetInt(), 1);
    iport->SetConfigDropList(20);
    EXPECT_EQ(iport->MaxQuerySize(), 20);

    CQMFile out(CQMString("C:\\IPORT.DAT"));
    ASSERT_TRUE(out.Open(CQMFile::kWrite));
    ASSERT_TRUE(iport->WriteData(&out, CIPort::kDataVersion));
    out.Close();
    // Data before version 190 has no query size: the one set stays.
    for (int version : {CIPort::kDataVersion, CIPort::kDataVersion - 1}) {
        // Set to 80 so that the two outcomes differ: the current version reads back the 20 that
        // was written, while the version before it leaves the 80. The file is opened anew each
        // time, so reading starts at its beginning.
        iport->SetConfigDropList(80);
        CQMFile in(CQMString("C:\\IPORT.DAT"));
        ASSERT_TRUE(in.Open(CQMFile::kRead));
        ASSERT_TRUE(iport->ReadData(&in, version));
        EXPECT_EQ(iport->MaxQuerySize(), version == CIPort::kDataVersion ? 20 : 80);
    }
}

}  // namespace
