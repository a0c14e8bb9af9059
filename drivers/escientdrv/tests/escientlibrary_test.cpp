// The browse lists read from the simulated server's groups: artists and albums from "Artist -
// Album" titles, playlists, tracks, pages of 20, requests that share or cancel a running load,
// the plays of their entries and the cache file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drivers/escientdrv/tests/fireballfixture.h"
#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::FireballServer;

// Runs the music player's browse lists against a simulated server. Browse asks for a list by its
// type and two row numbers and waits for it, while FindQuery, KnownQuery and FinishedQuery look at
// lists the player already has. Lists build on each other: a row number in one request refers to a
// list loaded before, so the order of the calls matters. Sent gives the commands the server
// received, which shows whether a list was fetched or derived from another. Changes to the server
// go through Server, which returns the lambda's result; that is why those lambdas return 0.
class EscientLibraryTest : public qmtest::FireballFixture {};

TEST_F(EscientLibraryTest, ArtistsAndAlbumsComeFromTheTitles) {
    ASSERT_TRUE(Ready());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles"}));
    // Row 1 is the Beatles, whose first album is the server's title 3. Title numbers count from 1
    // on the server, rows from 0 here.
    EXPECT_EQ(artists->Data(1)->m_nTitleNumber, 3);
    // Found without a Browse: loading the artists also built the album list of each artist.
    auto abba = music->FindQuery(4, 0, 0);
    ASSERT_NE(abba, nullptr);
    EXPECT_EQ(Texts(*abba), (std::vector<std::string>{"Arrival", "Waterloo"}));
    EXPECT_EQ(abba->Data(1)->Second(), 1);
    auto albums = Browse(2, 0, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Abbey Road", "Arrival", "Waterloo"}));
    EXPECT_EQ(albums->Data(0)->First(), 0);
    EXPECT_EQ(albums->Data(0)->Second(), 1);  // the Beatles
    EXPECT_EQ(albums->Data(0)->m_nTitleNumber, 3);
    EXPECT_EQ(albums->Data(0)->m_nCount, 3);
    // Only the one titles read: the albums came with the artists.
    EXPECT_EQ(Sent(20, 3).size(), 1u);
}

TEST_F(EscientLibraryTest, ATitleWithoutASeparatorIsAPlaylistOnly) {
    // The same title goes into both groups: in the first it must add no artist and no album, in
    // the second it must appear as a playlist.
    Server([&] {
        server.groups[1][0].titles.push_back({"Loose Songs", {{"One", 60}}});
        server.groups[1][1].titles.push_back({"Loose Songs", {{"One", 60}}});
        return 0;
    });
    ASSERT_TRUE(Ready());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles"}));
    EXPECT_EQ(Texts(*music->FindQuery(2, 0, 0)), (std::vector<std::string>{"Abbey Road", "Arrival", "Waterloo"}));
    auto playlists = Browse(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    // Playlists keep the server's order and are not sorted by name, so the added one comes last.
    EXPECT_EQ(Texts(*playlists), (std::vector<std::string>{"Road Trip", "Mix", "Loose Songs"}));
}

TEST_F(EscientLibraryTest, PlaylistsAndTheirTracks) {
    ASSERT_TRUE(Ready());
    auto playlists = Browse(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    EXPECT_EQ(Texts(*playlists), (std::vector<std::string>{"Road Trip", "Mix"}));
    EXPECT_EQ(playlists->Data(1)->Second(), 2);
    // The playlists are read from group 2, titles 1 to 2.
    EXPECT_EQ(Sent(20, 3).back().fields, (std::vector<std::string>{"01", "0002", "0001", "0002"}));
    auto road = Browse(7, 0, 0);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(Texts(*road), (std::vector<std::string>{"Waterloo - Abba\t", "Something - Beatles\t"}));
    // The track request names group 2, title 1 and then tracks 1 to 2.
    EXPECT_EQ(Sent(20, 4).back().fields, (std::vector<std::string>{"01", "0002", "0001", "0001", "0002", "02"}));
}

TEST_F(EscientLibraryTest, TracksOfAnArtistAnAlbumAndEverything) {
    ASSERT_TRUE(Ready());
    // The artists must be loaded first, because the track list below is asked for by artist row 0.
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    auto abba = Browse(3, 0, 0);
    ASSERT_NE(abba, nullptr);
    // The three songs come from both of Abba's albums, with the album after the tab.
    EXPECT_EQ(Texts(*abba), (std::vector<std::string>{"Dancing Queen\tArrival", "Money, Money, Money\tArrival",
                                                      "Waterloo\tWaterloo"}));
    EXPECT_EQ(abba->Data(2)->m_nTitleNumber, 2);
    EXPECT_EQ(abba->Data(2)->Third(), 1);
    // Artist row 0 and album row 1 within that artist, which is Waterloo.
    auto waterloo = Browse(5, 0, 1);
    ASSERT_NE(waterloo, nullptr);
    EXPECT_EQ(Texts(*waterloo), std::vector<std::string>{"Waterloo"});
    // List type 12 takes its row from the full album list, so that list is loaded first; row 0
    // there is Abbey Road.
    ASSERT_NE(Browse(2, 0, 0), nullptr);
    auto road = Browse(12, 0, 0);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(Texts(*road), (std::vector<std::string>{"Come Together", "Something", "Octopus's Garden"}));
    EXPECT_EQ(road->Data(0)->m_nCount, 259);
    auto all = Browse(0, 0, 0);
    ASSERT_NE(all, nullptr);
    // Three songs by Abba and three by the Beatles. Asserted, not just expected, since row 0 is
    // read next.
    ASSERT_EQ(all->NData(), 6);
    EXPECT_EQ(all->Data(0)->Text(), "Abba\tDancing Queen\t");
    EXPECT_EQ(Sent(20, 3).back().fields[0], "91");
}

TEST_F(EscientLibraryTest, FortyFiveTitlesComeInThreePages) {
    Server([&] {
        auto& titles = server.groups[1][0].titles;
        titles.clear();
        // Each title has an artist of its own, so 45 titles must give 45 rows and a lost page
        // would show in the count.
        for (int i = 0; i < 45; ++i) titles.push_back({"Artist " + std::to_string(100 + i) + " - Album", {{"Song", 100}}});
        return 0;
    });
    ASSERT_TRUE(Ready());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(artists->NData(), 45);
    std::vector<std::vector<std::string>> pages;
    for (const auto& command : Sent(20, 3)) pages.push_back(command.fields);
    // The last two fields are the first and last title of the page, counted from 1 and both
    // included. The third page stops at 45, the size of the group, and not at 60.
    EXPECT_EQ(pages, (std::vector<std::vector<std::string>>{{"01", "0001", "0001", "0020"},
                                                            {"01", "0001", "0021", "0040"},
                                                            {"01", "0001", "0041", "0045"}}));
}

TEST_F(EscientLibraryTest, APageWithFewerEntriesLoadsWhatItHas) {
    Server([&] { return server.groups[1][0].titles.pop_back(), 0; });  // the group still says 3 from before
    ASSERT_TRUE(Ready());
    // Taken away after Ready, when the player already knows the size of the group, so the page it
    // asks for runs past the titles left.
    Server([&] { return server.groups[1][0].titles.pop_back(), 0; });
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Texts(*artists), std::vector<std::string>{"Abba"});
    // The shortfall is logged, yet the list finishes with the entry that did arrive.
    EXPECT_TRUE(Asserted("escientproc", 894));
}

TEST_F(EscientLibraryTest, ASecondRequestJoinsTheRunningLoad) {
    ASSERT_TRUE(Ready());
    // Holding the answer back keeps the first load running while the second client asks.
    Server([&] { return server.late = true, 0; });
    CServerClient other{8};
    CServerHost::AddClient(&other);
    music->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    // The second request is made only once the first has reached the server; otherwise it would
    // not be joining a running load.
    ASSERT_TRUE(PassUntil([&] { return Sent(20, 3).size() == 1; }));
    music->HandleSortRequest(1, 0, 0, 0, &other, kSink, 0);
    Server([&] { return server.Release(), 0; });
    EXPECT_TRUE(PassUntil([&] { return !Replies(CDBQuery::kListReply).empty() && !other.Received().empty(); }));
    // One request served both clients.
    EXPECT_EQ(Sent(20, 3).size(), 1u);
    // The client is a local variable, so it has to leave the host's list before it goes out of
    // scope.
    CServerHost::RemoveClient(&other);
}

TEST_F(EscientLibraryTest, ARequestForAnotherListCancelsTheLoadItLeavesWithoutClients) {
    ASSERT_TRUE(Ready());
    Server([&] { return server.late = true, 0; });
    music->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Sent(20, 3).size() == 1; }));
    auto artists = music->KnownQuery(1, 0, 0);
    music->HandleSortRequest(6, 0, 0, 0, &panel, kSink, 0);
    // The panel was the load's one client. Its request for another list takes it away, and the
    // load is cancelled at once, before the server has answered.
    EXPECT_EQ(artists->State(), CQueryDBProc::kCancelled);
    // Late is cleared together with the release, so the requests that follow are answered straight
    // away.
    Server([&] { return server.late = false, server.Release(), 0; });
    auto playlists = [&] { return music->FinishedQuery(6, 0, 0); };
    ASSERT_TRUE(PassUntil([&] { return playlists() != nullptr; }));
    // The cancelled load was put back and runs again.
    EXPECT_TRUE(PassUntil([&] { return music->FinishedQuery(1, 0, 0) != nullptr; }));
    // The artists before the cancel, the playlists, then the artists again.
    EXPECT_EQ(Sent(20, 3).size(), 3u);
}

TEST_F(EscientLibraryTest, ANewGroupSelectionDropsEveryListTheRunningOneAfterItsRun) {
    ASSERT_TRUE(Ready());
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    Server([&] { return server.late = true, 0; });
    music->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Sent(20, 3).size() == 2; }));
    // A weak pointer, so the test does not itself keep the load alive and can see when the player
    // lets it go.
    std::weak_ptr<CQueryDBProc> running = music->KnownQuery(1, 0, 0);
    music->SetConfigDropList(music->SelectedGroup());  // the same: nothing changes
    EXPECT_NE(music->FindQuery(6, 0, 0), nullptr);
    // A real change of group: finished lists go at once, but the running one must survive until
    // its run ends, since the answer it waits for is still to come.
    music->SetConfigDropList(2);
    EXPECT_EQ(music->FindQuery(6, 0, 0), nullptr);
    EXPECT_FALSE(running.expired());
    Server([&] { return server.late = false, server.Release(), 0; });
    EXPECT_TRUE(PassUntil([&] { return running.expired(); }));
    // The result of the old group's load must not turn up as a list of the new group.
    EXPECT_EQ(music->FindQuery(1, 0, 0), nullptr);
    EXPECT_EQ(music->SelectedGroup(), 2);
}

TEST_F(EscientLibraryTest, PlayingAnEntrySendsItsSelection) {
    // The entries below are named by their row in a list, so the lists must be loaded before
    // anything can be played.
    ASSERT_TRUE(Ready());
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    ASSERT_NE(Browse(2, 0, 0), nullptr);
    ASSERT_NE(Browse(3, 1, 0), nullptr);
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    ASSERT_NE(Browse(0, 0, 0), nullptr);
    // The list by its type and its two row numbers, the row n to play, and the fields the server
    // must receive.
    struct Case {
        int type, a, b, n;
        std::vector<std::string> fields;
    };
    // The fields are a kind, a group, a title and a track, the last two counted from 1. Row 2 of
    // the Beatles' songs becomes title 0003, track 0003; a whole album or playlist starts at track
    // 0001. In the list of everything, row 4 becomes title 0005 of kind 91. The last case passes 5
    // as its second row number and still finds the list loaded with 0.
    const Case cases[] = {
        {2, 0, 0, 0, {"01", "0001", "0003", "0001"}},   // Abbey Road
        {4, 0, 0, 1, {"01", "0001", "0002", "0001"}},   // Abba's Waterloo
        {5, 0, 0, 1, {"01", "0001", "0001", "0002"}},   // Arrival's second song, in its list
        {3, 1, 0, 2, {"01", "0001", "0003", "0003"}},   // the Beatles' third song
        {6, 0, 0, 1, {"01", "0002", "0002", "0001"}},
        {0, 0, 0, 4, {"91", "0001", "0005", "0001"}},
        {12, 0, 5, 2, {"01", "0001", "0003", "0003"}},
    };
    for (const Case& c : cases) {
        // These two types are not among the lists loaded above, so each is loaded just before its
        // play.
        if (c.type == 5 || c.type == 12) {
            ASSERT_NE(Browse(c.type, 0, 0), nullptr);
        }
        // Counted beforehand because earlier plays stay in the log; waiting for one more makes
        // sure that the last entry belongs to this case.
        const std::size_t before = Sent(20, 5).size();
        ASSERT_TRUE(music->HandleAddSortItem(c.type, c.a, c.b, c.n, 1)) << c.type;
        ASSERT_TRUE(PassUntil([&] { return Sent(20, 5).size() > before; })) << c.type;
        EXPECT_EQ(Sent(20, 5).back().fields, c.fields) << c.type;
    }
    // The album list has three rows, so row 9 is refused; below, the list itself was not loaded. A
    // refusal is told by the return value.
    EXPECT_FALSE(music->HandleAddSortItem(2, 0, 0, 9, 1));  // no such entry
    EXPECT_FALSE(music->HandleAddSortItem(7, 5, 0, 0, 1));  // no such list
}

TEST_F(EscientLibraryTest, TransportAndModeCommands) {
    ASSERT_TRUE(Ready());
    // The lambda returns the log by value, so the loop walks a copy and not the log the server
    // goes on filling.
    auto keys = [&] {
        std::vector<int> codes;
        for (const auto& command : Server([&] { return server.log; }))
            if (command.messageClass == 10) codes.push_back(command.code);
        return codes;
    };
    music->HandlePlayTrack(11);
    music->PlayerCommand(2000);
    music->PlayerCommand(2001);
    music->HandlePlaylistCommand(5009, 0);
    music->HandlePlaylistCommand(5005, 0);
    music->HandlePlaylistCommand(5008, 0);
    // Six calls make eight keys, so some of them send more than one; the comparison below also
    // fixes their order.
    ASSERT_TRUE(PassUntil([&] { return keys().size() == 8; }));
    EXPECT_EQ(keys(), (std::vector<int>{11, 12, 5, 55, 56, 58, 57, 54}));
    EXPECT_EQ(music->NowPlaying().State(), CDBPlaylist::kPaused);
    music->HandlePlaylistCommand(5002, 1);
    EXPECT_TRUE(music->NowPlaying().IsShuffle());
    // Repeat and shuffle exclude each other: turning repeat on clears shuffle without a command of
    // its own.
    music->HandlePlaylistCommand(5003, 1);
    EXPECT_TRUE(music->NowPlaying().IsRepeat());
    EXPECT_FALSE(music->NowPlaying().IsShuffle());
    music->HandlePlaylistCommand(5003, 0);
    ASSERT_TRUE(PassUntil([&] { return Sent(70, 4).size() == 3; }));
    std::vector<std::string> modes;
    for (const auto& command : Sent(70, 4)) modes.push_back(command.fields[0]);
    // One mode command for each change: 06 for shuffle, 04 for repeat and 01 when repeat is turned
    // off.
    EXPECT_EQ(modes, (std::vector<std::string>{"06", "04", "01"}));
    music->PlayerCommand(1234);
    EXPECT_TRUE(Asserted("escientmp3", 710));
}

TEST_F(EscientLibraryTest, FinishedListsAreCachedAndReadAtStart) {
    ASSERT_TRUE(Ready());
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    ASSERT_TRUE(std::filesystem::exists(Mapped(music->FileName())));
    // Repeats the player's start-up step by hand, now that the finished load has left a cache file
    // to read.
    music->OnComponentInit();
    auto albums = music->FinishedQuery(2, 0, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Abbey Road", "Arrival", "Waterloo"}));
    ASSERT_NE(music->FinishedQuery(4, 1, 0), nullptr);
    EXPECT_EQ(music->FinishedQuery(1, 0, 0)->GroupTitles(), 3);
}

}  // namespace

namespace {

// Lists the groups as the player offers them, then writes the choice to a file and reads it back
// under two data versions.
TEST_F(EscientLibraryTest, TheGroupChoiceListsTheMusicGroupsAndIsSaved) {
    ASSERT_TRUE(Ready());
    CQMMSG list(0, 1);
    ASSERT_TRUE(music->LoadConfigDropList(&list));
    list.ResetRead();
    // Two numbers come before the first name, and they must be read in this order to reach it.
    EXPECT_EQ(list.X_GetInt(), 0);
    EXPECT_EQ(list.X_GetInt(), 2);
    CQMString name = list.GetString();
    EXPECT_EQ(NarrowText(name), "MUSIC");
    EXPECT_EQ(list.X_GetInt(), 1);

    music->SetConfigDropList(2);
    {
        // The block ends the life of the writing file object before the loop opens the same path
        // for reading.
        CQMFile file(CQMString("C:\\saved.dat"));
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(music->WriteData(&file, CEscientMP3::kVersionGroup));
    }
    // Data from before the choice was saved leaves it as it is.
    for (const auto& [version, group] : {std::pair{CEscientMP3::kVersionGroup, 2}, std::pair{CEscientMP3::kVersionGroup - 1, 0}}) {
        // Set back to 0 each time, so a 2 afterwards can come only from the file. At kVersionGroup
        // the saved 2 is restored; one version lower the choice is not read and stays 0.
        music->SetConfigDropList(0);
        CQMFile file(CQMString("C:\\saved.dat"));
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_TRUE(music->ReadData(&file, version));
        EXPECT_EQ(music->SelectedGroup(), group) << version;
    }
}

}  // namespace
