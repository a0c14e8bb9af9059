// The XiVA3 playlist edits by GUID, play-queue removal and library art on the simulated server:
// the requests as the server reads them, what they change there, the playlist's version kept,
// the panels' notices and the art delivered to each requester.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergemsart.h"
#include "drivers/imergedrv/imergemsplaylist.h"
#include "drivers/imergedrv/tests/xiva3fixture.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/audio/coverclient.h"

namespace {

using qmtest::XiVA3Server;

// Runs each edit against a started server link that already holds the playlists' query, because
// the edits name a playlist by its position in that list: 0 is L1 and 1 is L3.
class XiVA3EditTest : public qmtest::XiVA3Fixture {
protected:
    // A fatal failure here skips the test body. The Browse also sends the first of the two
    // playlist $LIST$ requests that the tests count later; the second follows an edit.
    void SetUp() override {
        XiVA3Fixture::SetUp();
        ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
        ASSERT_TRUE(Started());
        ASSERT_NE(Browse(6, 0, 0), nullptr);
    }
    // The lambda returns by value, so a test compares a copy and not the server's live list.
    std::vector<std::string> Selections(const std::string& playlist) {
        return Server([&] { return server.objects[playlist].lists["SELECTION"]; });
    }
    // The two ints of each 4017 notice the panel got.
    std::vector<std::pair<int, int>> EntryNotices() {
        std::vector<std::pair<int, int>> notices;
        for (const auto& bytes : panel.Received()) {
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID != CImergePlaylistProc::kEntryEdited) continue;
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            // Read into a local first, since the order in which two X_GetInt calls in one argument
            // list would run is unspecified.
            const int first = msg.X_GetInt();
            notices.emplace_back(first, msg.X_GetInt());
        }
        return notices;
    }
    // Both conditions are needed: the last command can have left the queue and still be running.
    bool Idle() {
        return PassUntil([&] { return !link->IsBusy() && link->NCommands() == 0; });
    }
    // Needs the playlists' query in the cache, as SetUp leaves it; FindQuery gives null for a
    // query that is not held.
    int PlaylistVersion() { return link->FindQuery(6, 0, 0)->Data(0)->m_nVersion; }
};

TEST_F(XiVA3EditTest, AnArtistsTracksAreFetchedForTheAddAlone) {
    const auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    ASSERT_EQ(artists->Data(0)->Name(), "Abba");
    const std::size_t before = Selections("L1").size();
    // The first argument is the playlist's position; the rest pick the item by level, parents and
    // position, here the first artist. His tracks were never browsed, so the add has to fetch
    // them.
    link->AddSortItemToPlaylist(0, 1, 0, 0, 0);
    ASSERT_TRUE(Idle());
    // In the order of the artist's track list, by name.
    EXPECT_EQ(Bodies("$APPEND$"), (std::vector<std::string>{"$APPEND$<PLAYLIST>L1<GUIDS>TA1.1", "$APPEND$<PLAYLIST>L1<GUIDS>TA1.3",
                                                            "$APPEND$<PLAYLIST>L1<GUIDS>TA1.2"}));
    EXPECT_EQ(Selections("L1").size(), before + 3);
    for (const auto& request : Server([&] { return server.requests; }))
        if (request.body.starts_with("$APPEND$")) {
            EXPECT_EQ(request.sender, "MSdb");
        }
    // The version read after the edit is the playlist's.
    EXPECT_EQ(Bodies("$LIST$"), std::vector<std::string>(2, "$LIST$<PLAYLIST><ID>700<FROM>1<FOR>0"));
    EXPECT_EQ(PlaylistVersion(), 3);
    // The fetched tracks must not stay behind as a cached query, which is why the second add below
    // creates a data set again.
    EXPECT_EQ(link->FindQuery(3, 0, 0), nullptr);
    EXPECT_TRUE(EntryNotices().empty());
    // A second add asks for the tracks again.
    const int creates = Count("$DATASET$<CREATE><QUERY>");
    link->AddSortItemToPlaylist(0, 1, 0, 0, 0);
    ASSERT_TRUE(Idle());
    EXPECT_GT(Count("$DATASET$<CREATE><QUERY>"), creates);
    // The requests are not cleared between the adds, so this is three appends from each.
    EXPECT_EQ(Count("$APPEND$"), 6);
}

TEST_F(XiVA3EditTest, AnAlbumIsAppendedFromTheCacheOrNotAtAll) {
    link->AddSortItemToPlaylist(0, 4, 1, 0, 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Count("$APPEND$"), 0);
    // With the album's tracks not cached nothing is appended, yet the playlist is still read
    // again: one request from SetUp and one after the add. The connection count of 1 below shows
    // that this does not count as a failure.
    EXPECT_EQ(Count("$LIST$<PLAYLIST><ID>700"), 2);
    EXPECT_EQ(wire.Connections(), 1);
    ASSERT_NE(Browse(5, 1, 1), nullptr);
    link->AddSortItemToPlaylist(0, 4, 1, 0, 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies("$APPEND$"), (std::vector<std::string>{"$APPEND$<PLAYLIST>L1<GUIDS>TA3.1", "$APPEND$<PLAYLIST>L1<GUIDS>TA3.2"}));
}

TEST_F(XiVA3EditTest, ATrackIsAppendedAndAMissingListFails) {
    ASSERT_NE(Browse(5, 1, 1), nullptr);
    link->AddSortItemToPlaylist(1, 5, 1, 1, 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies("$APPEND$"), std::vector<std::string>{"$APPEND$<PLAYLIST>L3<GUIDS>TA3.2"});
    // Unlike the uncached album, a track whose list is not held fails the procedure, seen as an
    // assertion and a second connection.
    link->AddSortItemToPlaylist(1, 5, 2, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 2885) && wire.Connections() == 2; }));
    // A refused track fails the add too.
    ASSERT_TRUE(Started());
    // Loads the track list again after the reconnect, so that the next failure can come only from
    // the server's error answer.
    ASSERT_NE(Browse(5, 1, 1), nullptr);
    // The comma and 0 give the lambda a plain int to return, whatever the call before it yields.
    Server([&] { return server.AnswerWith("$APPEND$", XiVA3Server::Answer::kError), 0; });
    link->AddSortItemToPlaylist(1, 5, 1, 1, 0);
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 3; }));
}

TEST_F(XiVA3EditTest, EntriesAreRemovedByTrackAndMovedBySelection) {
    struct Case {
        int position;
        // 0 removes the entry, 1 moves it up and 2 moves it down.
        int operation;
        std::string body;
        std::vector<std::string> selections;
    };
    // The rows run in turn on the same list, so their order matters. S1 holds one track and S2 an
    // album. Removing position 1 takes the album's first track and leaves S2 with eleven. Moving
    // S1 down passes the whole album, which then fills positions 0 to 10, so S1's track is at 11
    // and removing it empties S1.
    const Case cases[] = {
        {1, 0, "$REMOVE$<PLAYLIST>L1<GUIDS>TA2.1", {"S1", "S2", "S3"}},
        // The first entry moved up: the request and the notice still go.
        {0, 1, "$MOVE$<PLAYLIST>L1<GUIDS>S1<WHERE>up<COUNT>1", {"S1", "S2", "S3"}},
        {0, 2, "$MOVE$<PLAYLIST>L1<GUIDS>S1<WHERE>down<COUNT>1", {"S2", "S1", "S3"}},
        // The single track now after the album's eleven left: its selection goes with it.
        {11, 0, "$REMOVE$<PLAYLIST>L1<GUIDS>TA1.1", {"S2", "S3"}},
    };
    Server([&] { return server.objects["L1"].lists["SELECTION"] = {"S1", "S2", "S3"}, 0; });
    for (const Case& c : cases) {
        // Leaves only this row's requests for the comparison below.
        Server([&] { return server.requests.clear(), 0; });
        ASSERT_NE(Browse(7, 0, 0), nullptr);
        const std::size_t notices = EntryNotices().size();
        link->PlaylistItemOperation(0, c.position, c.operation);
        ASSERT_TRUE(PassUntil([&] { return EntryNotices().size() == notices + 1; }));
        // Both kinds are gathered, so a row also fails on an extra edit of the other kind.
        std::vector<std::string> edits = Bodies("$REMOVE$");
        for (const std::string& body : Bodies("$MOVE$")) edits.push_back(body);
        EXPECT_EQ(edits, std::vector<std::string>{c.body});
        EXPECT_EQ(Selections("L1"), c.selections) << c.body;
        // The notice carries the playlist's position and the entry's position as asked for, not
        // where a move put it.
        EXPECT_EQ(EntryNotices().back(), std::make_pair(0, c.position));
        // An edit drops the cached contents, so each row has to browse them again.
        EXPECT_EQ(link->FindQuery(7, 0, 0), nullptr);
    }
    // Without the contents the operation fails.
    link->PlaylistItemOperation(0, 0, 0);
    // The last row left no contents cached, which is what makes this call fail.
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 3028) && wire.Connections() == 2; }));
}

TEST_F(XiVA3EditTest, APlayQueueEntryIsRemovedInItsTwoFormsToItsZone) {
    Server([&] { return server.playQueues[2] = {{"S7", "T7.1"}, {"S7", "T7.2"}, {"S8", "T8.1"}}, 0; });
    // The first removal names one track within its selection, the second a whole selection; only
    // T7.1 of S7 is left.
    link->QueueProc(std::make_unique<CImergeMSPlayQueueRemoveItem>(2, "S7", "T7.2"));
    link->QueueProc(std::make_unique<CImergeMSPlayQueueRemoveItem>(2, "S8", ""));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies("$REMOVE$"), (std::vector<std::string>{"$REMOVE$<PLAYQUEUE><SELECTION>S7<TRACK>T7.2",
                                                            "$REMOVE$<PLAYQUEUE><GUIDS>S8"}));
    for (const auto& request : Server([&] { return server.requests; }))
        if (request.body.starts_with("$REMOVE$")) {
            EXPECT_EQ(request.destination, "Z02");
        }
    EXPECT_EQ(Server([&] { return server.playQueues[2]; }), (std::vector<std::pair<std::string, std::string>>{{"S7", "T7.1"}}));
    // Outside the zones: refused before anything is sent; a refusal by the server changes nothing.
    link->QueueProc(std::make_unique<CImergeMSPlayQueueRemoveItem>(9, "S7", ""));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeMSaudio", 2582) && wire.Connections() == 2; }));
    ASSERT_TRUE(Started());
    link->QueueProc(std::make_unique<CImergeMSPlayQueueRemoveItem>(2, "S99", ""));
    ASSERT_TRUE(Idle());
    // The count is still 2 from the zone failure, so the server's refusal did not cost the
    // connection.
    EXPECT_EQ(wire.Connections(), 2);
}

class XiVA3MediaArtTest : public qmtest::XiVA3Fixture {
protected:
    // The three consecutive values tell the requesters apart and show that their order is kept in
    // the reply.
    std::unique_ptr<CCoverClient> Requester(CServerClient& client, std::int16_t sink, std::int16_t message, int value) {
        auto requester = std::make_unique<CCoverClient>(&client, sink, message);
        requester->SetValues(value, value + 1, value + 2);
        requester->SetText(CQMString("cover"));
        return requester;
    }
    // The ints, the text, the length and the picture of each art reply of the client.
    static std::vector<std::string> ArtReplies(CServerClient& client, std::int16_t message) {
        // The fields must be read in the order they lie in the message. A reply comes out as "301
        // 1 2 3 cover 7 PICTURE", where 301 is the requester's sink, found in the header's sender.
        std::vector<std::string> replies;
        for (const auto& bytes : client.Received()) {
            const auto* header = reinterpret_cast<const QMT_HEADER*>(bytes.data());
            if (header->nMessageID != message) continue;
            CQMMSG msg(header);
            std::string reply = std::to_string(header->nSenderID);
            for (int i = 0; i < 3; ++i) reply += " " + std::to_string(msg.X_GetInt());
            CQMString text = msg.GetString();
            text.ConvertTochar();
            const int length = msg.X_GetInt();
            // A length of zero or less gives an empty picture and reads no data.
            std::string picture(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
            if (length > 0) msg.GetData(picture.data(), length);
            replies.push_back(reply + " " + static_cast<const char*>(text) + " " + std::to_string(length) + " " + picture);
        }
        return replies;
    }
    // Reads the bytes unchanged from the mapped path; a file that cannot be opened gives an empty
    // string.
    std::string File(const std::string& path) {
        std::ifstream in(platform::MapPath(platform::FromUtf8(path)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static constexpr const char* kFile = "C:\\ART_1234.JPG";
};

TEST_F(XiVA3MediaArtTest, EachRequesterGetsThePictureWithItsOwnSinkAndMessage) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    ASSERT_TRUE(Started());
    EXPECT_EQ(CImergeMSGetMediaArt::Request(1234), "GET /coverart/1234 HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n");
    server.art.On("GET /coverart/1234 HTTP/1.1", Picture("PICTURE", 7));
    auto proc = std::make_unique<CImergeMSGetMediaArt>(kFile, 1234);
    proc->AddRequest(Requester(panel, 301, 4444, 1));
    proc->AddRequest(Requester(second, 302, 4445, 7));
    link->QueueProc(std::move(proc));
    // Waits for the requester added last, then checks the panel at once, which relies on the
    // replies going out in the order of adding.
    ASSERT_TRUE(PassUntil([&] { return !ArtReplies(second, 4445).empty(); }));
    EXPECT_EQ(ArtReplies(panel, 4444), std::vector<std::string>{"301 1 2 3 cover 7 PICTURE"});
    EXPECT_EQ(ArtReplies(second, 4445), std::vector<std::string>{"302 7 8 9 cover 7 PICTURE"});
    std::string request;
    ASSERT_TRUE(server.art.WaitForRequest(&request));
    // Only the start is compared, so anything after the request's own text is ignored.
    EXPECT_EQ(request.rfind(CImergeMSGetMediaArt::Request(1234), 0), 0u);
    EXPECT_EQ(File(kFile), "PICTURE");

    // A picture cut short leaves the old one, which the requester gets; a panel gone gets nothing.
    server.art.On("GET /coverart/1234 HTTP/1.1", Picture("NEW", 4000));
    CServerClient gone{9};
    // Queued before the panel's request, so once the panel has its reply this one has been dealt
    // with and the empty check means something.
    link->GetMediaArt(kFile, 1234, Requester(gone, 303, 4446, 0));
    link->GetMediaArt(kFile, 1234, Requester(panel, 301, 4447, 4));
    ASSERT_TRUE(PassUntil([&] { return !ArtReplies(panel, 4447).empty(); }));
    // The length is the old file's 7, neither the 4000 announced nor the 3 bytes sent.
    EXPECT_EQ(ArtReplies(panel, 4447), std::vector<std::string>{"301 4 5 6 cover 7 PICTURE"});
    EXPECT_TRUE(gone.Received().empty());
    EXPECT_TRUE(Traced("Client Dropped"));
}

TEST_F(XiVA3MediaArtTest, NoPageFailsTheProcedureAndItsRequestersGetNothing) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    ASSERT_TRUE(Started());
    qmtest::FakeHttpServer::Reply silent;
    // The server closes the connection without sending a page.
    silent.close = true;
    server.art.On("GET /coverart/77 HTTP/1.1", silent);
    link->GetMediaArt("C:\\ART_77.JPG", 77, Requester(panel, 301, 4450, 0));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 3183) && wire.Connections() == 2; }));
    // Not even a reply of length zero is sent.
    EXPECT_TRUE(ArtReplies(panel, 4450).empty());
}

}  // namespace
