// The network music service's playlist without a player: the shuffle's pick, the playlist and
// transport commands, and the player's status reports moving its state (fake clock).
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "drivers/logitechdrv/squeezenetwork.h"
#include "platform/clock.h"

namespace {

class SqueezePlaylistTest : public testing::Test {
protected:
    void Add(int n, int timeMs = 200000) {
        for (int i = 0; i < n; ++i) {
            CDBPlaylistItem item;
            item.title = "Song " + std::to_string(i);
            item.timeMs = timeMs;
            item.url = "/api/t?trackId=Tra." + std::to_string(i);
            service.Playlist().AddItem(item);
        }
    }
    void SetPlayed(int i, bool played) {
        CDBPlaylistItem item = *service.Playlist().Item(i);
        item.played = played;
        service.Playlist().SetItem(i, item);
    }
    // A "STAT" whose event code ends in the letter, with the seconds played.
    int Status(char event, std::uint32_t elapsed) {
        std::array<std::uint8_t, 53> body{'S', 'T', 'M', static_cast<std::uint8_t>(event)};
        for (int i = 0; i < 4; ++i) body[37 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(elapsed >> (24 - 8 * i));
        return service.OnPlayerStatus(2, body.data(), static_cast<int>(body.size()));
    }

    platform::FakeClock clock;
    CSqueezeNetwork service{1000, nullptr};
};

TEST_F(SqueezePlaylistTest, TheShufflePicksEveryItemAndNothingFromAnEmptyList) {
    EXPECT_EQ(CSqueezeNetwork::PickUniform(0), -1);
    EXPECT_EQ(CSqueezeNetwork::PickUniform(1), 0);
    EXPECT_EQ(service.RandomPick(), -1) << "an empty playlist";
    std::array<int, 3> picks{};
    for (int i = 0; i < 3000; ++i) ++picks[static_cast<std::size_t>(CSqueezeNetwork::PickUniform(3))];
    for (int count : picks) EXPECT_GT(count, 800) << "the last one too";

    Add(3);
    SetPlayed(0, true);
    SetPlayed(1, true);
    service.Playlist().SetShuffle(1);
    service.HandleNext(nullptr);
    EXPECT_EQ(service.Playlist().ActiveIndex(), 2) << "the one not played";
    SetPlayed(2, true);
    EXPECT_GE(service.RandomPick(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(service.Playlist().Item(i)->played) << "all played: the flags start again";
}

TEST_F(SqueezePlaylistTest, PlaylistAndTransportCommands) {
    Add(3);
    EXPECT_EQ(service.HandlePlaylistCommand(5002, 1), 1);
    EXPECT_TRUE(service.Playlist().IsShuffle());
    EXPECT_EQ(service.HandlePlaylistCommand(5003, 1), 1);
    EXPECT_TRUE(service.Playlist().IsRepeat());
    service.HandlePlaylistCommand(5006, 0);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kStopped);
    service.HandlePlaylistCommand(5007, 0);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPaused);
    service.HandlePlaylistCommand(5008, 0);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(service.HandlePlaylistCommand(5099, 0), 0);

    service.Playlist().SetShuffle(0);
    service.HandlePlayTrack(1);
    service.HandlePrev();
    EXPECT_EQ(service.Playlist().ActiveIndex(), 0);
    service.HandleNext(nullptr);
    EXPECT_EQ(service.Playlist().ActiveIndex(), 1);
    service.HandleRemoveItem(7);
    EXPECT_EQ(service.Playlist().NItems(), 3) << "an index past the list is ignored";
    service.HandleRemoveItem(1);
    EXPECT_EQ(service.Playlist().NItems(), 2);
    EXPECT_EQ(service.Playlist().ActiveIndex(), -1);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kStopRequested);
    service.HandleRemoveAll();
    EXPECT_EQ(service.Playlist().NItems(), 0);
}

TEST_F(SqueezePlaylistTest, StatusReportsMoveTheState) {
    Add(1);
    service.Playlist().SetActiveIndex(0);
    EXPECT_EQ(Status('t', 0), 0);
    // Within 2 s of the last decision nothing changes; after them an unchanged time is a pause.
    clock.Advance(2001);
    Status('t', 10);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPlaying);
    clock.Advance(1000);
    Status('t', 10);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPlaying);
    clock.Advance(1001);
    Status('t', 10);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPaused);
    // The decoder ran out while playing: the last item without repeat stops the list.
    service.Playlist().SetState(CDBPlaylist::kPlaying);
    Status('d', 200);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kStopped);
    // With repeat the first is handed over, and becomes the active one when it starts.
    service.Playlist().SetRepeat(1);
    service.Playlist().SetState(CDBPlaylist::kPlaying);
    Status('d', 200);
    Status('s', 0);
    EXPECT_EQ(service.Playlist().State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(service.Playlist().ActiveIndex(), 0);
    EXPECT_EQ(service.OnPlayerStatus(4, nullptr, 0), 2) << "other messages: their kind less 2";
}

TEST(SqueezeStationTest, StationsByTheirURL) {
    for (const char* url : {"rhapd://ps.5566.rdr", "/api/rhapsody/v1/radio?stationId=ps.1", "/api/pandora/x?stationId=S1",
                            "/api/x?stationToken=T1&pandora=1"})
        EXPECT_TRUE(CSqueezeNetwork::IsStation(url)) << url;
    for (const char* url : {"/api/rhapsody/v1/track?trackId=Tra.1", "/api/x?stationToken=T1", ""})
        EXPECT_FALSE(CSqueezeNetwork::IsStation(url)) << url;
}

}  // namespace
