// The server's play status on the simulated server: the now-playing list loaded from the playing
// album, the track marked, the state and percent, the single-entry fall-back, the library resets,
// and the album's picture fetched from the server's own web server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/escientdrv/tests/fireballfixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::FireballServer;

// Pushes play statuses to the component as the server would and checks what the now-playing list
// makes of them. A status names artist, album and track, but the album's lists load on demand, so
// PlayingList() repeats it until the list has the expected size. Single pushes follow once the
// album is in place, to test the mark, the percent and the state one at a time. Requests for
// artwork show up in the call log, and fetched pictures as files below the mapped root.
class EscientStatusTest : public qmtest::FireballFixture {
protected:
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int i = 0; i < music->NowPlaying().NItems(); ++i) titles.push_back(music->NowPlaying().Item(i)->title);
        return titles;
    }
    // Pushes the status until the now-playing list holds that many (and marks one).
    bool PlayingList(const std::string& status, std::size_t items, bool marked = true) {
        // The size alone can be right before a track is marked, so the active index is awaited
        // too, unless the caller passes marked as false.
        return PushUntil(status, [&] { return Titles().size() == items && (!marked || music->NowPlaying().ActiveIndex() >= 0); });
    }
    std::string FileText(const std::string& path) {
        // Binary mode keeps the picture's bytes unchanged. A file that is not there gives an empty
        // string, which then fails the comparison.
        std::ifstream in(Mapped(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EscientStatusTest, ThePlayingAlbumBecomesTheNowPlayingList) {
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PlayingList(FireballServer::PlayStatus(1, 1, "Beatles", "Abbey Road", "Something", 91), 3));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Come Together", "Something", "Octopus's Garden"}));
    EXPECT_EQ(music->NowPlaying().Item(1)->artist, "Beatles");
    EXPECT_EQ(music->NowPlaying().ActiveIndex(), 1);
    EXPECT_EQ(music->NowPlaying().State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(NarrowText(music->MP3Source().CurrentTrackTitle()), "Something");
    EXPECT_EQ(NarrowText(music->MP3Source().CurrentTrackArtist()), "Beatles");
    const std::string need = "NotifyNeedArtwork(" + std::to_string(music->ID()) + ", Beatles, Abbey Road, -1, -1, 3)";
    // The status may have been pushed several times by now, yet the picture is asked for once per
    // album, not once per status.
    EXPECT_EQ(CCallLog::Count(need), 1);

    // The next track of the album: no new list, no new picture; the percent from its length.
    ASSERT_TRUE(Push(FireballServer::PlayStatus(1, 1, "Beatles", "Abbey Road", "Octopus's Garden", 85)));
    ASSERT_TRUE(PassUntil([&] { return music->NowPlaying().ActiveIndex() == 2; }));
    // Sent again now that the third track is marked, so the percent is taken from that track's
    // length: 85 seconds giving 50 percent fits a length of 170.
    ASSERT_TRUE(Push(FireballServer::PlayStatus(1, 1, "Beatles", "Abbey Road", "Octopus's Garden", 85)));
    ASSERT_TRUE(PassUntil([&] { return music->NowPlaying().PlayPCT() == 50; }));
    EXPECT_EQ(CCallLog::Count(need), 1);
    EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains("StateChanged(" + std::to_string(music->ID()) + ")"); }));

    // A state the table does not know keeps the last one; paused is told.
    ASSERT_TRUE(Push(FireballServer::PlayStatus(9, 1, "Beatles", "Abbey Road", "Something", 1)));
    // No change is expected, so there is nothing to wait for; a few passes let the line be read.
    Passes(5);
    EXPECT_EQ(music->NowPlaying().State(), CDBPlaylist::kPlaying);
    ASSERT_TRUE(Push(FireballServer::PlayStatus(3, 1, "Beatles", "Abbey Road", "Something", 1)));
    EXPECT_TRUE(PassUntil([&] { return music->NowPlaying().State() == CDBPlaylist::kPaused; }));
}

TEST_F(EscientStatusTest, WhatTheLibraryDoesNotHoldIsASingleEntry) {
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PlayingList(FireballServer::PlayStatus(1, 0, "Radio Host", "Morning Show", "News", 10), 1));
    EXPECT_EQ(music->NowPlaying().Item(0)->album, "Morning Show");
    EXPECT_EQ(music->NowPlaying().ActiveIndex(), 0);
    // With no album in the library to point to, both picture numbers are kRadioArt, the value the
    // radio's pictures are requested with.
    EXPECT_TRUE(CCallLog::Contains("NotifyNeedArtwork(" + std::to_string(music->ID()) + ", Radio Host, Morning Show, -1, " +
                                   std::to_string(CEscientMP3::kRadioArt) + ", " + std::to_string(CEscientMP3::kRadioArt) + ")"));
}

TEST_F(EscientStatusTest, ThePlaylistsOfTheE120NameTheirTracksArtists) {
    // The server names a playlist's artist "Playlist"; its tracks are "Title - Artist".
    Server([&] {
        // Added before Ready(), so that the playlist is there when the link loads the library's
        // groups.
        server.groups[1][0].titles.push_back({"Playlist - Road Trip", {{"Waterloo - Abba", 170}, {"Something - Beatles", 182}}});
        return 0;
    });
    ASSERT_TRUE(Ready());
    // Passes marked as false: this test is about how the entries are split, not about which one is
    // active.
    ASSERT_TRUE(PlayingList(FireballServer::PlayStatus(1, 1, "Playlist", "Road Trip", "Something - Beatles", 3), 2, false));
    // "Waterloo - Abba" becomes the title Waterloo and the artist Abba, in place of the artist
    // "Playlist" that the status names.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Waterloo", "Something"}));
    EXPECT_EQ(music->NowPlaying().Item(0)->artist, "Abba");
}

TEST_F(EscientStatusTest, LibraryChangesResetTheDatabase) {
    ASSERT_TRUE(Ready());
    // Loads a list first, so that the null from FindQuery() below shows the reset dropped it.
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    const std::size_t loads = Sent(20, 1).size();
    ASSERT_TRUE(Push(FireballServer::Message(2, 7)));
    ASSERT_TRUE(PassUntil([&] { return Traced("Database Reset"); }));
    EXPECT_EQ(music->FindQuery(6, 0, 0), nullptr);
    // The music and all-tracks groups load again, then the artists.
    ASSERT_TRUE(PassUntil([&] { return music->FinishedQuery(1, 0, 0) != nullptr; }));
    // Two more requests, not three: the radio groups are not asked for again.
    EXPECT_EQ(Sent(20, 1).size(), loads + 2);
}

TEST_F(EscientStatusTest, TheAlbumsPictureComesFromTheServersWebServer) {
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(music->HandleGetAlbumArt("C:\\CDART\\E120", "Beatles", "Abbey Road", 0, 3));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterSearchUpdate(0, 3, Beatles, Abbey Road"); }));
    // The group goes out counted from 1, so index 0 becomes 0001, while the title number 3 is sent
    // as it is.
    EXPECT_EQ(Sent(20, 8).back().fields, (std::vector<std::string>{"01", "0001", "0003", "0003"}));
    EXPECT_EQ(FileText("C:\\CDART\\E120\\IMAGE.JPG"), FireballServer::PictureBytes(1, 3));
    // Without a name, and with no radio station played, there is no picture to look for, so the
    // request is turned down at once.
    EXPECT_FALSE(music->HandleGetAlbumArt("C:\\CDART\\E120", "", "", CEscientMP3::kRadioArt, CEscientMP3::kRadioArt));
}

TEST_F(EscientStatusTest, APictureElsewhereIsNotFetched) {
    // The port is the real picture server's and the host alone differs, so the host has to be the
    // reason for not fetching.
    Server([&] { return server.pictureHost = "127.0.0.2:" + std::to_string(server.Pictures().Port()), 0; });
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(music->HandleGetAlbumArt("C:\\CDART\\E120", "Abba", "Arrival", 0, 1));
    // The search is reported as finished even though nothing was fetched, so whoever asked is not
    // left waiting.
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterSearchUpdate(0, 1, Abba, Arrival"); }));
    EXPECT_TRUE(Traced("is not on the server; it is not fetched"));
    EXPECT_FALSE(std::filesystem::exists(Mapped("C:\\CDART\\E120\\IMAGE.JPG")));
}

}  // namespace
