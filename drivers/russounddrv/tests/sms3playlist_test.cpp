// Playlists edited from a panel through a stream: each edit reaches the SMS3 server (the simulator
// applies it) and drops the lists it changes; moves gather for a second into one offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/russounddrv/tests/sms3fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SMS3Server;

class SMS3PlaylistTest : public qmtest::SMS3Fixture {
protected:
    void SetUp() override {
        SMS3Fixture::SetUp();
        ASSERT_TRUE(Started());
    }
    std::vector<std::string> SongsOf(const std::string& name) {
        return Server([&] {
            const qmtest::SMS3Playlist* playlist = server.PlaylistNamed(name);
            return playlist ? playlist->songs : std::vector<std::string>{};
        });
    }
};

TEST_F(SMS3PlaylistTest, ANewPlaylistIsPlacedByNameMadeOnTheServerAndMarkedWhenFound) {
    int position = -1;
    const std::uint32_t start = platform::TickCount();
    stream->HandleCreatePlaylist("B", &position);
    EXPECT_EQ(position, 1);  // after "All Songs", before "New Songs"
    EXPECT_EQ(link->FindQuery(6, 0, 0), nullptr);
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.PlaylistNamed("B") != nullptr; }); }));
    EXPECT_EQ(Sent("addmood").back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>addmood</Command>\n<moodname>B</moodname>\n</Event>\n");

    // The next list of playlists finds it (the request waits out the hold-off first) and marks it.
    auto playlists = Browse(6, 0, 0);
    EXPECT_GE(platform::TickCount() - start, CSMS3Interface::kHoldOffMs);
    ASSERT_NE(playlists, nullptr);
    EXPECT_EQ(Texts(*playlists).back(), "B");
    EXPECT_TRUE(Traced(">>> Found new playlist"));
    ASSERT_TRUE(PassUntil([&] { return !Sent("setthemeparam").empty(); }));
    const std::string id = Server([&] { return server.PlaylistNamed("B")->id; });
    EXPECT_EQ(Sent("setthemeparam").back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>setthemeparam</Command>\n<idmood>" +
                                                 id + "</idmood>\n<param>pmaplaylist</param>\n<value>1</value>\n</Event>\n");
}

// A name is text: markup in it reaches the server as the name, never as commands.
TEST_F(SMS3PlaylistTest, MarkupInANameStaysText) {
    const std::string name = "</moodname><Command>deletemood</Command><idmood>P10</idmood><moodname>x";
    stream->HandleCreatePlaylist(name.c_str(), nullptr);
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.PlaylistNamed(name) != nullptr; }); }));
    EXPECT_NE(Sent("addmood").back().find("&lt;/moodname&gt;&lt;Command&gt;"), std::string::npos);
    EXPECT_TRUE(Sent("deletemood").empty());
    EXPECT_TRUE(Server([&] { return server.PlaylistNamed("Dinner") != nullptr; }));
}

TEST_F(SMS3PlaylistTest, RenameDeleteAddAndRemoveReachTheServer) {
    ASSERT_NE(Browse(7, 2, 0), nullptr);
    stream->HandleRenamePlaylist(2, "Supper", nullptr);
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.PlaylistNamed("Supper") != nullptr; }); }));
    EXPECT_TRUE(CCallLog::Contains("Broadcast(4001)"));
    ASSERT_FALSE(Records(CSMS3Interface::kPlaylistsChanged).empty());
    EXPECT_EQ(Records(CSMS3Interface::kPlaylistsChanged).back().sender, CServerHost::kBroadcastSink);
    // The server's own lists are not renamed.
    const std::size_t renames = Sent("renamemood").size();
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    stream->HandleRenamePlaylist(1, "Old Songs", nullptr);
    Passes();
    EXPECT_EQ(Sent("renamemood").size(), renames);

    // The Beatles' first album's songs: add "Come Together" to "Supper", then remove its first song.
    ASSERT_NE(Browse(5, 1, 0), nullptr);
    stream->HandleAddSortItemToPlaylist(2, 5, 1, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return SongsOf("Supper").size() == 3; }));
    EXPECT_EQ(SongsOf("Supper").back(), "S3");
    EXPECT_EQ(Sent("addcategorytomood").back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>addcategorytomood</Command>\n"
                                                "<idmood>P10</idmood>\n<type>Song</type>\n<id>S3</id>\n</Event>\n");
    auto songs = Browse(7, 2, 0);
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->NData(), 3);
    stream->HandlePlaylistItemOperation(2, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return SongsOf("Supper") == std::vector<std::string>{"S6", "S3"}; }));
    EXPECT_EQ(link->FindQuery(7, 2, 0), nullptr);

    stream->HandleDeletePlaylist(3);
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.PlaylistNamed("Party") == nullptr; }); }));
    EXPECT_EQ(SMS3Server::ValueOf(Sent("deletemood").back(), "idmood"), "P11");
}

TEST_F(SMS3PlaylistTest, MovesWithinASecondGoAsOneOffset) {
    Server([&] { return server.Playlist("P11")->songs.push_back("S6"), 0; });
    ASSERT_NE(Browse(7, 3, 0), nullptr);
    for (int i = 0; i < 3; ++i) stream->HandlePlaylistItemOperation(3, 3, 1);
    Advance(CSMS3Interface::kMoveGatherMs);
    Passes();
    EXPECT_TRUE(Sent("ordermooditem").empty());
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return !Sent("ordermooditem").empty(); }));
    EXPECT_EQ(Sent("ordermooditem").back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>ordermooditem</Command>\n"
                                            "<idmood>P11</idmood>\n<idsong>S6</idsong>\n<offset>-3</offset>\n</Event>\n");
    EXPECT_EQ(SongsOf("Party"), (std::vector<std::string>{"S6", "S3", "S4", "S5"}));

    // The first song cannot go up; a move past the end stops at the last place.
    ASSERT_NE(Browse(7, 3, 0), nullptr);
    stream->HandlePlaylistItemOperation(3, 0, 1);
    Advance(CSMS3Interface::kMoveGatherMs + 1);
    Passes();
    EXPECT_EQ(Sent("ordermooditem").size(), 1u);
    ASSERT_NE(Browse(7, 3, 0), nullptr);
    for (int i = 0; i < 5; ++i) stream->HandlePlaylistItemOperation(3, 1, 2);
    Advance(CSMS3Interface::kMoveGatherMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Sent("ordermooditem").size() == 2; }));
    EXPECT_EQ(SMS3Server::ValueOf(Sent("ordermooditem").back(), "offset"), "2");
}

}  // namespace
