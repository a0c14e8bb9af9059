// An SMS3 stream against the simulated server: its queue and state from status documents and
// "whatsnext" replies, what the core hears on the next idle pass, its transport and queue
// commands, the polls, and the album picture fetched from the server's web server.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drivers/russounddrv/tests/sms3fixture.h"
#include "tests/support/fakeaddressserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SMS3Server;

// Adds a small web server for the pictures to the simulated media server, so a test can see what
// the stream fetches and decide the reply.
class SMS3StreamTest : public qmtest::SMS3Fixture {
protected:
    void SetUp() override {
        SMS3Fixture::SetUp();
        ASSERT_TRUE(Started());
    }
    // SetUp calls this after the whole fixture has been constructed, so the picture server already
    // has its port. The port is given as a text in the stream's settings.
    std::string House() override {
        return R"({ "trace": true, "links": [ { "name": "SMS3", "interface": 22, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(wire.Port()) +
               R"( } } ], "components": [ { "name": "Stream", "type": 5013, "link": "SMS3", "address": 1,
                  "settings": { "pictureport": ")" + std::to_string(pictures.Port()) + R"(" } } ] })";
    }
    // The server reports the song playing on stream 1.
    bool Plays(const std::string& song, const std::string& state = "Playing", const std::string& cover = "/c/x.jpg") {
        // The document is made under the lock, but sent after the lock has been released, as
        // Server returns it by value.
        const std::string status = Server([&] { return server.Playing(1, song, state, "P9", cover); });
        if (!wire.Send(status)) return false;
        // If the same song plays on and just its state changes, the test of the first item is true
        // from the start. The traced State line is then what shows that the new document was read.
        return PassUntil([&] {
            auto first = stream->Queue().Item(0);
            return first && first->songId == song && Traced("PARAM = State VAL = " + state);
        });
    }
    // The song ids in queue order. Item 0 is the playing song, and what "whatsnext" brought
    // follows it.
    std::vector<std::string> QueueSongs() {
        std::vector<std::string> songs;
        for (int i = 0; i < stream->Queue().NItems(); ++i) songs.push_back(stream->Queue().Item(i)->songId);
        return songs;
    }
    // Replaces what the server will answer for stream 1. The stream's own queue stays as it is
    // until its next poll.
    void Queue(std::vector<qmtest::SMS3QueueEntry> entries) {
        Server([&] { return server.queues["1"] = entries, 0; });
    }
    std::string Id() const { return std::to_string(stream->ID()); }

    qmtest::FakeAddressServer pictures;
};

TEST_F(SMS3StreamTest, AStatusDocumentSetsTheSongStateAndPictureAndTheCoreHearsOnIdle) {
    // Removes the calls logged during start-up, so that they cannot satisfy the checks below.
    CCallLog::Clear();
    ASSERT_TRUE(Plays("S3", "Playing", "/covers/abbey.jpg"));
    const CDBPlaylistItem playing = *stream->Queue().Item(0);
    EXPECT_EQ(playing.title, "Come Together");
    EXPECT_EQ(playing.artist, "Beatles");
    EXPECT_EQ(playing.album, "Abbey Road");
    EXPECT_EQ(playing.timeMs, 259000);
    // A status document brings no queue id for the song; such ids come with the "whatsnext"
    // entries.
    EXPECT_EQ(playing.queueId, "");
    EXPECT_EQ(stream->Queue().ActiveIndex(), 0);
    EXPECT_EQ(stream->Queue().State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(stream->Queue().PlayPCT(), 99);
    // The server's cover path gets "/media" in front, which makes it the path asked of the web
    // server.
    EXPECT_EQ(stream->PicturePath(), "/media/covers/abbey.jpg");
    // State and artwork are reported while the status document is being handled, so they are in
    // the log already. StateChanged below comes with a later idle pass and has to be waited for.
    EXPECT_TRUE(CCallLog::Contains("NotifyState(" + Id() + ", 3001)"));
    EXPECT_TRUE(CCallLog::Contains("NotifyNeedArtwork(" + Id() + ", Beatles, Abbey Road, -1, -1, 2)"));
    EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains("StateChanged(" + Id() + ")"); }));
    EXPECT_TRUE(CCallLog::Contains("PlaylistChanged(" + Id() + ")"));
    EXPECT_TRUE(CCallLog::Contains("Idle(" + Id() + ", 0)"));
    EXPECT_EQ(stream->MP3Source().ArtworkAlbum(), 2);
}

TEST_F(SMS3StreamTest, WhatsNextFillsTheQueueAfterThePlayingSong) {
    ASSERT_TRUE(Plays("S3"));
    Queue({{"S4", "Q1"}, {"S5", "Q2"}, {"S6", "Q3"}});
    // A status document makes the next poll come after 5 s.
    Advance(CSMS3Stream::kFastPollMs + 1);
    // The playing song and three entries make 4. The reply leaves out the playing song, so the
    // stream keeps it as item 0 and puts the entries behind it.
    ASSERT_TRUE(PassUntil([&] { return stream->Queue().NItems() == 4; }));
    EXPECT_EQ(Sent("sendquery").back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>sendquery</Command>\n"
                                        "<Type>whatsnext</Type>\n<quantity>20</quantity>\n<stream>1</stream>\n</Event>\n");
    EXPECT_EQ(QueueSongs(), (std::vector<std::string>{"S3", "S4", "S5", "S6"}));
    EXPECT_EQ(stream->Queue().Item(3)->queueId, "Q3");

    // The slow poll: an empty queue leaves the playing song alone.
    Queue({});
    Advance(CSMS3Stream::kFastPollMs + 1);
    Passes();
    // Without a new status document the short wait no longer applies: the server's queue is empty
    // by now, but the stream still shows 4 items until kPollMs more has passed.
    EXPECT_EQ(stream->Queue().NItems(), 4);
    Advance(CSMS3Stream::kPollMs);
    ASSERT_TRUE(PassUntil([&] { return stream->Queue().NItems() == 1; }));
    EXPECT_EQ(QueueSongs(), std::vector<std::string>{"S3"});
}

TEST_F(SMS3StreamTest, WhenTheNextSongPlaysTheQueueMovesOn) {
    ASSERT_TRUE(Plays("S3"));
    Queue({{"S4", "Q1"}, {"S5", "Q2"}});
    Advance(CSMS3Stream::kFastPollMs + 1);
    ASSERT_TRUE(PassUntil([&] { return stream->Queue().NItems() == 3; }));
    ASSERT_TRUE(Plays("S4"));
    // S4 was item 1 and is now the playing song, so S3 drops off the front and S5 moves up. The
    // active index stays 0, since the playing song is kept first.
    EXPECT_EQ(QueueSongs(), (std::vector<std::string>{"S4", "S5"}));
    EXPECT_EQ(stream->Queue().ActiveIndex(), 0);
}

TEST_F(SMS3StreamTest, TheServersStatesAndThePictureOnlyWhilePlaying) {
    // The order matters: "Paused" comes first, so the song's album is first seen while not
    // playing, which the picture check after the loop relies on. "Disconnected" counts as stopped.
    const std::vector<std::pair<std::string, int>> states = {
        {"Paused", CDBPlaylist::kPaused}, {"Stopped", CDBPlaylist::kStopped},
        {"Playing", CDBPlaylist::kPlaying}, {"Disconnected", CDBPlaylist::kStopped}};
    for (const auto& [state, expected] : states) {
        ASSERT_TRUE(Plays("S1", state)) << state;
        EXPECT_EQ(stream->Queue().State(), expected) << state;
    }
    // The album was first seen paused: no picture for it.
    EXPECT_EQ(stream->PicturePath(), "");

    // A status without a song empties the queue and stops.
    ASSERT_TRUE(wire.Send(SMS3Server::Frame("<MediaServerStatus>\r\n<Stream1>\r\n<Stream>1</Stream>\r\n"
                                            "<IDTheme>P9</IDTheme>\r\n</Stream1>\r\n</MediaServerStatus>\r\n")));
    // The document names the stream and its theme but no song. The queue becomes empty and the
    // active index -1, as there is no item it could point to.
    ASSERT_TRUE(PassUntil([&] { return stream->Queue().NItems() == 0; }));
    EXPECT_EQ(stream->Queue().ActiveIndex(), -1);
    EXPECT_EQ(stream->Queue().State(), CDBPlaylist::kStopped);
}

TEST_F(SMS3StreamTest, TransportAndQueueCommandsGoToTheServer) {
    ASSERT_TRUE(Plays("S3"));
    Queue({{"S4", "Q1"}, {"S5", "Q2"}});
    Advance(CSMS3Stream::kFastPollMs + 1);
    ASSERT_TRUE(PassUntil([&] { return stream->Queue().NItems() == 3; }));
    struct Case {
        std::function<void()> act;
        std::string command;
        // Compared exactly, so the order of the children counts: "playthisnext" has idQueue before
        // stream, "removesongfromqueue" has it after.
        std::string body;  // the children after "Command"
        int state;         // the queue's state after, or 0
    };
    // The rows run in this order on one queue: S3 playing, S4 with id Q1, S5 with id Q2. So track
    // 2 gives Q2 and item 1 gives Q1. Emptying the queue stands last because the other rows need
    // its items. Commands 2000 and 2001 both send "Pause" and differ in the state the queue takes.
    const std::vector<Case> cases = {
        {[&] { stream->PlayerCommand(2000); }, "Pause", "<stream>1</stream>\n", CDBPlaylist::kStopRequested},
        {[&] { stream->PlayerCommand(2001); }, "Pause", "<stream>1</stream>\n", CDBPlaylist::kPaused},
        {[&] { stream->PlayerCommand(2002); }, "Play", "<stream>1</stream>\n", CDBPlaylist::kPlaying},
        {[&] { stream->HandleNext(); }, "NextSong", "<stream>1</stream>\n", 0},
        {[&] { stream->HandlePrev(); }, "PreviousSong", "<stream>1</stream>\n", 0},
        {[&] { stream->HandlePlayTrack(2); }, "playthisnext",
         "<idQueue>Q2</idQueue>\n<stream>1</stream>\n<skipsong>TRUE</skipsong>\n", 0},
        {[&] { stream->HandleRemoveItem(1); }, "removesongfromqueue", "<stream>1</stream>\n<idQueue>Q1</idQueue>\n", 0},
        {[&] { stream->HandleRemoveAll(); }, "selecttheme", "<stream>1</stream>\n<idtheme>P9</idtheme>\n", 0},
    };
    for (const Case& c : cases) {
        // "Pause" is sent by two rows, so a new document is recognised by the count and not by its
        // mere presence.
        const std::size_t before = Sent(c.command).size();
        c.act();
        ASSERT_TRUE(PassUntil([&] { return Sent(c.command).size() > before; })) << c.command;
        EXPECT_EQ(Sent(c.command).back(), "<?xml version=\"1.0\"?>\n<Event>\n<Command>" + c.command + "</Command>\n" +
                                              c.body + "</Event>\n");
        if (c.state) {
            EXPECT_EQ(stream->Queue().State(), c.state) << c.command;
        }
    }
    EXPECT_EQ(stream->Queue().NItems(), 0);
    EXPECT_EQ(stream->Queue().ActiveIndex(), -1);
}

TEST_F(SMS3StreamTest, NoPollWhileTheLinkIsBusy) {
    wire.SetAnswering(false);
    stream->HandleSortRequest(13, 0, 0, 0, &panel, kSink, 0);
    // The genres search gets no reply, so the link stays busy while the poll time runs out below;
    // otherwise a poll would be due.
    ASSERT_TRUE(CommUntil([&] { return link->IsBusy() != 0; }));
    Advance(CSMS3Stream::kPollMs + 1);
    Passes();
    for (const std::string& document : Sent("sendquery")) EXPECT_NE(SMS3Server::ValueOf(document, "Type"), "whatsnext");
}

TEST_F(SMS3StreamTest, TheAlbumPictureIsFetchedFromTheServersWebServer) {
    pictures.SetReply("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 8\r\n\r\nJPEGDATA");
    EXPECT_EQ(stream->HandleGetAlbumArt("\\TEMP", "first", "second", 0, 7), 1);  // no picture yet: nothing asked
    ASSERT_TRUE(Plays("S3", "Playing", "/covers/abbey road.jpg"));
    CCallLog::Clear();
    // The result is 1 here as well as without a picture, so it does not tell whether a fetch
    // began. The trace, the request and the saved file show that.
    EXPECT_EQ(stream->HandleGetAlbumArt("\\TEMP", "first", "second", 0, 7), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Succeeded"); }));
    std::string request;
    ASSERT_TRUE(pictures.WaitForRequest(&request));
    // The space in the cover path goes out as %20, since a plain space would end the path within
    // the request line.
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /media/covers/abbey%20road.jpg HTTP/1.0");
    EXPECT_EQ(root.ReadFile("TEMP/CD_COVER.JPG"), "JPEGDATA");
    // The caller's number 7 and both texts come back unchanged with the path of the saved file, so
    // the reply can be matched to its request.
    EXPECT_TRUE(CCallLog::Contains("RegisterSearchUpdate(0, 7, first, second, \\TEMP\\CD_COVER.JPG, 1)"));

    // A picture path that would end the request line is refused unsent.
    ASSERT_TRUE(Plays("S1", "Playing", "/x\rHost: elsewhere.jpg"));
    stream->HandleGetAlbumArt("\\TEMP", "first", "second", 0, 8);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Failed"); }));
    // No request may come for the refused path, so this wait is expected to run out and is given a
    // short limit.
    EXPECT_FALSE(pictures.WaitForRequest(&request, 100));
}

}  // namespace
