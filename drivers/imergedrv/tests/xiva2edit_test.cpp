// The series-2 play-queue and playlist procedures on the simulated server: every request as the
// server reads it, the versions read or guessed, the panels' notices and the zone's copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/imergeplaylist.h"
#include "drivers/imergedrv/imergeplayqueue.h"
#include "drivers/imergedrv/tests/xiva2fixture.h"
#include "varkel/audio/dbplaylist.h"

namespace {

using qmtest::XiVA2Server;

// Queues edits of play queues and playlists on the link and compares what the simulated server
// received with exact request text. A test sets the server's state under the wire's lock, starts
// an edit, then passes time until its last visible effect: a request, a panel notice or a new
// connection. After that it reads the server's copy and the link's cached lists. Started() has to
// come first, and a list that an edit names by index is usually browsed before it. Requests and
// notices pile up over a test, so some checks compare with an earlier count.
class XiVA2EditTest : public qmtest::XiVA2Fixture {
protected:
    // The bodies sent to a zone's player.
    std::vector<std::string> ZoneBodies(int zone, const std::string& prefix = "") {
        // Returns a copy, because Server releases the wire's lock on return while the link may go
        // on sending. The bodies cover the whole test so far, in the order the server recorded
        // them.
        return Server([&] {
            std::vector<std::string> bodies;
            // rfind from position 0 can match at the first character only, so this is a
            // starts-with test; the empty default prefix takes each body sent to the zone.
            for (const auto& request : server.requests)
                if (request.destination == "Z0" + std::to_string(zone) && request.body.rfind(prefix, 0) == 0)
                    bodies.push_back(request.body);
            return bodies;
        });
    }
    std::vector<int> Queue(int zone) {
        return Server([&] { return server.playQueues[zone]; });
    }
    std::vector<int> PlaylistTracks(int id) {
        return Server([&] {
            for (const auto& playlist : server.playlists)
                if (playlist.id == id) return playlist.tracks;
            // An unknown id gives an empty list, so an empty result does not by itself show that
            // the playlist exists.
            return std::vector<int>{};
        });
    }
    // The two ints of each 4017 notice the panel got.
    std::vector<std::pair<int, int>> EntryNotices() {
        std::vector<std::pair<int, int>> notices;
        for (const auto& bytes : Records(CImergePlaylistProc::kEntryEdited)) {
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            // The first int is read in a statement of its own: two reads among one call's
            // arguments have no fixed order, and the pair could come out swapped.
            const int first = msg.X_GetInt();
            notices.emplace_back(first, msg.X_GetInt());
        }
        return notices;
    }
    // Runs the procedure and waits until the link has nothing left to do.
    void Run(std::unique_ptr<CImergeProc> proc) {
        link->QueueProc(std::move(proc));
        ASSERT_TRUE(PassUntil([&] { return !link->IsBusy() && link->NCommands() == 0; }));
    }
};

TEST_F(XiVA2EditTest, RemovingFortyEntriesTakesPassesOfFifteenFifteenAndTen) {
    ASSERT_TRUE(Started());
    std::vector<int> queue;
    // The ids cycle through 30 to 34, so the same id stands at several places and a removal has to
    // give the place (AT) as well as the id.
    for (int i = 0; i < 40; ++i) queue.push_back(30 + i % 5);
    // The comma makes the lambda return a plain 0 instead of a copy of the queue; the assignment
    // itself runs under the wire's lock.
    Server([&] { return server.playQueues[2] = queue, 0; });
    Run(std::make_unique<CImergePlayQueueRemoveAll>(2));
    EXPECT_TRUE(Queue(2).empty());
    // Each pass lists from entry 1 again, since the removal before it moved the rest up to the
    // head: 40 entries leave 25, then 10, then none.
    EXPECT_EQ(ZoneBodies(2, "$LIST$"), std::vector<std::string>(3, "$LIST$<PLAYQUEUE><FROM>1<FOR>15"));
    // Each pass names what is left from its head; fifteen is a whole number of the five ids.
    auto removal = [](int version, int n) {
        std::string body = "$REMOVE$<PLAYQUEUE><VERSION>" + std::to_string(version);
        for (int at = 1; at <= n; ++at) body += "<ID>" + std::to_string(30 + (at - 1) % 5) + "<AT>" + std::to_string(at);
        return body;
    };
    // Each removal raises the queue's version by one, so the passes name 1, 2 and 3; a pass that
    // reused the old version would show here.
    EXPECT_EQ(ZoneBodies(2, "$REMOVE$"), (std::vector<std::string>{removal(1, 15), removal(2, 15), removal(3, 10)}));
    EXPECT_TRUE(ZoneBodies(1).empty());
}

TEST_F(XiVA2EditTest, RemovalWithoutCountsGuessesWhatIsLeft) {
    ASSERT_TRUE(Started());
    Server([&] { return server.playQueues[3] = std::vector<int>(20, 30), 0; });
    // The list's counts come; the removals' do not, so the count left is the listed less removed.
    Server([&] { return server.AnswerWith("$REMOVE$<PLAYQUEUE>", XiVA2Server::Answer::kPlain), 0; });
    Run(std::make_unique<CImergePlayQueueRemoveAll>(3));
    EXPECT_TRUE(Queue(3).empty());
    // 20 listed less 15 removed leaves 5, which asks for a second pass; 5 less 5 is 0 and ends the
    // procedure.
    EXPECT_EQ(ZoneBodies(3, "$REMOVE$").size(), 2u);
    // A list reply without its version ends the procedure, and the connection with it.
    Server([&] { return server.playQueues[3] = {30, 31}, server.withoutVersion = true, 0; });
    // Queued directly and not through Run, because the sign to wait for is the second connection
    // and not an idle link.
    link->QueueProc(std::make_unique<CImergePlayQueueRemoveAll>(3));
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    // Both entries are still there: without a version to name, no removal reached the queue.
    EXPECT_EQ(Queue(3).size(), 2u);
}

TEST_F(XiVA2EditTest, AddWithReplaceNamesTheVersionAndPlays) {
    ASSERT_TRUE(Started());
    const auto albums = Browse(2, 0, 0);
    ASSERT_NE(albums, nullptr);
    const int index = 1;
    const int album = albums->Data(index)->m_nMediaID;
    // Version 7 is unlike the starting version 1, so the 7 in the request can only have been read
    // from the server. Entry 34 is there to be replaced.
    Server([&] { return server.zones[2].version = 7, server.playQueues[2] = {34}, 0; });
    link->QueuePlayQueueAdd(2, 2, 0, -1, index, 1);
    // The play request is the last of the three, so once it has arrived the whole sequence can be
    // compared.
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(2, "$PLAY$").size() == 1; }));
    // The version comes from a list request for zero entries (FOR 0), which brings the reply's
    // head without any tracks.
    EXPECT_EQ(ZoneBodies(2), (std::vector<std::string>{"$LIST$<PLAYQUEUE><FROM>1<FOR>0",
                                                        "$REPLACE$<PLAYQUEUE><VERSION>7<ID>" + std::to_string(album), "$PLAY$"}));
    // The queue must hold the album's tracks in the server's order and nothing else, so the old
    // entry 34 has to be gone.
    std::vector<int> expected;
    for (const auto& track : server.tracks)
        if (track.media == album) expected.push_back(track.id);
    EXPECT_EQ(Queue(2), expected);
    EXPECT_FALSE(Asserted("imergeq", 1805));

    // A track appended without replace: no play.
    const auto tracks = Browse(0, 0, 0);
    ASSERT_NE(tracks, nullptr);
    link->QueuePlayQueueAdd(2, 0, 0, 0, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(2, "$APPEND$").size() == 1; }));
    // The replace took the version from 7 to 8, and this add names 8.
    EXPECT_EQ(ZoneBodies(2, "$APPEND$")[0], "$APPEND$<PLAYQUEUE><VERSION>8<ID>" + std::to_string(tracks->Data(0)->m_nMediaID));
    // The count is still the one play of the replace before.
    EXPECT_EQ(ZoneBodies(2, "$PLAY$").size(), 1u);
}

TEST_F(XiVA2EditTest, AddTakesTheArtistAndGenreListsEntries) {
    ASSERT_TRUE(Started());
    const auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    // Artists: the artist's own id from the artist list; genres: the genre list, run for the add.
    link->QueuePlayQueueAdd(1, 1, 0, 0, 2, 0);
    // Kind 13 was not browsed before, unlike the artists, so this add has to fetch its list
    // itself.
    link->QueuePlayQueueAdd(1, 13, 0, 0, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(1, "$APPEND$").size() == 2; }));
    EXPECT_EQ(ZoneBodies(1, "$APPEND$")[0], "$APPEND$<PLAYQUEUE><VERSION>1<ID>" + std::to_string(artists->Data(2)->m_nMediaID));
    // The first append moved the version from 1 to 2. The second add names the new one although
    // both were queued together.
    EXPECT_EQ(ZoneBodies(1, "$APPEND$")[1], "$APPEND$<PLAYQUEUE><VERSION>2<ID>500");
    // The list fetched for the add does not stay in the cache.
    EXPECT_EQ(link->FindQuery(13, 0, 0), nullptr);
}

TEST_F(XiVA2EditTest, SilentServerLeavesVersionZeroAndMissingVersionsAreAsserted) {
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(2, 0, 0), nullptr);
    Server([&] { return server.AnswerWith("$LIST$<PLAYQUEUE>", XiVA2Server::Answer::kNone), 0; });
    link->QueuePlayQueueAdd(4, 2, 0, 0, 0, 0);
    // The clock may move only after the request is out; moved earlier, the time would pass before
    // the reply wait had begun.
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(4, "$LIST$").size() == 1; }));
    Advance(5001);
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(4, "$APPEND$").size() == 1; }));
    // The first 30 characters end just after the version: 8 for the verb, 11 for PLAYQUEUE, 9 for
    // VERSION and 2 for \"0<\". The closing bracket shows that the version is exactly 0, and the
    // album's id is left out.
    EXPECT_EQ(ZoneBodies(4, "$APPEND$")[0].substr(0, 30), "$APPEND$<PLAYQUEUE><VERSION>0<");
    // The server refused the stale version: no VERSION in its answer.
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeq", 1805); }));
    // Neither the timeout nor the refused append costs the connection, unlike a procedure that
    // fails.
    EXPECT_EQ(wire.Connections(), 1);
}

TEST_F(XiVA2EditTest, AddOfAnUnknownKindOrZoneEndsTheConnection) {
    ASSERT_TRUE(Started());
    link->QueuePlayQueueAdd(2, 8, 0, 0, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    // Kind 0 is accepted in other adds, so the zone alone makes this one fail. Zone 4 still works
    // in another test; 5 does not.
    link->QueuePlayQueueAdd(5, 0, 0, 0, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeq", 1715) && wire.Connections() == 3; }));
}

TEST_F(XiVA2EditTest, NowPlayingReaderFillsTheCopyToTheEnd) {
    ASSERT_TRUE(Started());
    std::vector<int> queue;
    for (int i = 0; i < 30; ++i) queue.push_back(30 + i % 5);
    Server([&] { return server.playQueues[1] = queue, 0; });
    CDBPlaylist list;
    // One procedure reads one page of twelve, so 30 entries need three: 12, 12 and 6. Completed is
    // checked before each run, which shows that neither full page ended the copy early.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_FALSE(list.Completed());
        Run(std::make_unique<CQueryNowPlayingProc>(1, &list));
    }
    EXPECT_TRUE(list.Completed());
    ASSERT_EQ(list.NItems(), 30);
    EXPECT_EQ(ZoneBodies(1, "$SEARCH$"), (std::vector<std::string>{"$SEARCH$<PLAYQUEUE><FROM>1<FOR>12",
                                                                    "$SEARCH$<PLAYQUEUE><FROM>13<FOR>12",
                                                                    "$SEARCH$<PLAYQUEUE><FROM>25<FOR>12"}));
    // Item 13 counts from zero and is the second entry of the second page. Its id is 30 + 13 % 5 =
    // 33, so a page stored at the wrong place would show.
    const CDBPlaylistItem item = *list.Item(13);
    EXPECT_EQ(item.identifier, "33");
    EXPECT_EQ(item.title, "Help!");
    EXPECT_EQ(item.timeMs, CQueryNowPlayingProc::kUnknownLength);
    EXPECT_TRUE(item.artist.empty() && item.album.empty());
}

TEST_F(XiVA2EditTest, NowPlayingReaderStopsAtItsMostItems) {
    ASSERT_TRUE(Started());
    CDBPlaylist list;
    // Starts the copy five short of the limit, so that a single page has to cross it.
    for (int i = 0; i < CQueryNowPlayingProc::kMaxItems - 5; ++i) list.AddItem("", "", "", 0);
    Server([&] { return server.playQueues[1] = std::vector<int>(CQueryNowPlayingProc::kMaxItems + 100, 31), 0; });
    Run(std::make_unique<CQueryNowPlayingProc>(1, &list));
    // The limit is tested between pages and not inside one: kMaxItems - 5 plus a full page of 12
    // gives kMaxItems + 7. The server's queue is longer still, so its end is not what completes
    // the copy.
    EXPECT_EQ(list.NItems(), CQueryNowPlayingProc::kMaxItems + 7);
    EXPECT_TRUE(list.Completed());
}

TEST(XiVA2PlayQueuePage, EntriesStopAtTheReplysEnd) {
    struct Case {
        const char* reply;
        int ok;
        std::vector<std::string> ids;
    };
    // A negative count reads as no entries but still as a good page. In the last reply the entry
    // breaks off after its id; without a name it is not added, and the page is still good.
    const Case cases[] = {
        {"<PLAYQUEUE><FROM>1<FOR>2<AT>1<ID>7<NAME>A<CONTAINER>9<AT>2<ID>8<NAME>B<CONTAINER>9", 1, {"7", "8"}},
        // Counts above what came end at the last entry; a missing count reads nothing.
        {"<PLAYQUEUE><FROM>1<FOR>9<AT>1<ID>7<NAME>A", 1, {"7"}},
        {"<PLAYQUEUE><FROM>1<AT>1<ID>7<NAME>A", 0, {}},
        {"<PLAYQUEUE><FROM>1<FOR>-3", 1, {}},
        {"<PLAYQUEUE><FROM>1<FOR>2<AT>1<ID>7", 1, {}},
    };
    for (const Case& c : cases) {
        CDBPlaylist list;
        // The reply is printed on a failure, since the loop alone would not tell which case it
        // was.
        EXPECT_EQ(CQueryNowPlayingProc::ReadPage(c.reply, list), c.ok) << c.reply;
        std::vector<std::string> ids;
        for (int i = 0; i < list.NItems(); ++i) ids.push_back(list.Item(i)->identifier);
        EXPECT_EQ(ids, c.ids) << c.reply;
    }
}

TEST_F(XiVA2EditTest, DeleteAndRenameNameTheVersionAndTellThePanels) {
    ASSERT_TRUE(Started());
    const auto playlists = Browse(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    ASSERT_EQ(playlists->Data(1)->Name(), "Quiet");
    // Changed after the browse, so the cached list cannot hold this 5; the rename has to read the
    // version again. The server keeps this playlist at index 2 while the sorted list shows it at
    // 1.
    Server([&] { return server.playlists[2].version = 5, 0; });
    // A panel's name loses what would add items or end the frame.
    link->RenamePlaylist(1, "Still<Quiet~\x01");
    ASSERT_TRUE(PassUntil([&] { return Count("$RENAME$") == 1 && !Records(CImergePlaylistProc::kPlaylistsChanged).empty(); }));
    EXPECT_EQ(Bodies("$RENAME$")[0], "$RENAME$<PLAYLIST><ID>42<VERSION>5<NAME>StillQuiet<OVERWRITE>");
    EXPECT_EQ(IntAndText(Records(CImergePlaylistProc::kPlaylistsChanged).back()).first, 6);
    // The cached list still held the old name, so it is dropped and the next browse reads a new
    // one.
    EXPECT_EQ(link->FindQuery(6, 0, 0), nullptr);
    // Not cached: the list is run for the edit, and its version is the list's own.
    const int refreshes = Count("$LIST$<PLAYLIST><ID>40<FROM>1<FOR>0");
    link->DeletePlaylist(0);
    ASSERT_TRUE(PassUntil([&] { return Count("$DELETE$") == 1; }));
    EXPECT_EQ(Bodies("$DELETE$")[0], "$DELETE$<PLAYLIST><ID>40<VERSION>3");
    EXPECT_EQ(Count("$LIST$<PLAYLIST><ID>40<FROM>1<FOR>0"), refreshes + 1);
    ASSERT_TRUE(PassUntil([&] { return Records(CImergePlaylistProc::kPlaylistsChanged).size() == 2; }));
    // No such playlist: the edit fails.
    link->DeletePlaylist(9);
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
}

TEST_F(XiVA2EditTest, ArtistAddedToAPlaylistAppendsEachAlbumInOrder) {
    ASSERT_TRUE(Started());
    // The playlists must be in the cache: the check at the end looks into that cached list and
    // would meet a null pointer without it.
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    const auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    ASSERT_EQ(artists->Data(1)->Name(), "Beatles");
    link->AddToPlaylist(0, 1, 0, 0, 1);
    ASSERT_TRUE(PassUntil([&] { return EntryNotices().size() == 1; }));
    EXPECT_EQ(Bodies("$APPEND$"), (std::vector<std::string>{"$APPEND$<PLAYLIST><ID>40<VERSION>3<ID>21",
                                                            "$APPEND$<PLAYLIST><ID>40<VERSION>4<ID>22"}));
    // Track 31 stands twice, so an append does not skip a track that is already in the playlist.
    EXPECT_EQ(PlaylistTracks(40), (std::vector<int>{30, 31, 31, 32, 33}));
    EXPECT_EQ(EntryNotices()[0], std::make_pair(0, 0));
    // Two appends take the version from 3 to 5. The cached list is kept and its version updated in
    // place, ready for the next edit.
    EXPECT_EQ(link->FindQuery(6, 0, 0)->Data(0)->m_nVersion, 5);
    // The artist's album list was read for the add only.
    EXPECT_EQ(link->FindQuery(4, 1, 0), nullptr);
}

TEST_F(XiVA2EditTest, SilentAppendsGuessTheNextVersion) {
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    ASSERT_NE(Browse(4, 1, 0), nullptr);
    // Set after both browses, so those still ran with versions in their replies.
    Server([&] { return server.withoutVersion = true, 0; });
    link->AddToPlaylist(1, 1, 0, 0, 1);
    ASSERT_TRUE(PassUntil([&] { return EntryNotices().size() == 1; }));
    EXPECT_EQ(Bodies("$APPEND$"), (std::vector<std::string>{"$APPEND$<PLAYLIST><ID>42<VERSION>2<ID>21",
                                                            "$APPEND$<PLAYLIST><ID>42<VERSION>3<ID>22"}));
    // Each append without a version in its answer counts as one step: 2 was known, 3 and 4 are
    // guessed.
    EXPECT_EQ(link->FindQuery(6, 0, 0)->Data(1)->m_nVersion, 4);
}

TEST_F(XiVA2EditTest, EntryOperationsRemoveAndInsertAroundThePosition) {
    // Positions count from zero. Operation 0 removes the entry, 1 moves it up and 2 moves it down;
    // a move is a removal followed by an insert.
    struct Case {
        int position;
        int operation;
        std::vector<std::string> bodies;
        std::vector<int> tracks;
    };
    // REMOVE counts places from 1, so position 1 is AT 2. INSERT takes AT = position when moving
    // up and position + 2 when moving down: entry 0 moved down goes to AT 2, behind the one left.
    // A removal raises a playlist's version by two, hence 3 and then 5.
    const Case cases[] = {
        {1, 0, {"$REMOVE$<PLAYLIST><ID>40<VERSION>3<ID>31<AT>2"}, {30}},
        // The first entry moved up is inserted at position 0: it stays first.
        {0, 1, {"$REMOVE$<PLAYLIST><ID>40<VERSION>3<ID>30<AT>1", "$INSERT$<PLAYLIST><ID>40<VERSION>5<AT>0<ID>30"}, {30, 31}},
        {0, 2, {"$REMOVE$<PLAYLIST><ID>40<VERSION>3<ID>30<AT>1", "$INSERT$<PLAYLIST><ID>40<VERSION>5<AT>2<ID>30"}, {31, 30}},
        {1, 1, {"$REMOVE$<PLAYLIST><ID>40<VERSION>3<ID>31<AT>2", "$INSERT$<PLAYLIST><ID>40<VERSION>5<AT>1<ID>31"}, {31, 30}},
    };
    ASSERT_TRUE(Started());
    for (const Case& c : cases) {
        // The cases share one server, so the requests, tracks and version are put back each time.
        Server([&] {
            server.requests.clear();
            server.playlists[0].tracks = {30, 31};
            server.playlists[0].version = 3;
            return 0;
        });
        // Without this the browse could be served from the cache with the version the previous
        // case left there, and not the 3 just set.
        link->DropQuery(6, 0, 0);
        ASSERT_NE(Browse(6, 0, 0), nullptr);
        ASSERT_NE(Browse(7, 0, 0), nullptr);
        const std::size_t notices = EntryNotices().size();
        link->PlaylistItemOperation(0, c.position, c.operation);
        ASSERT_TRUE(PassUntil([&] { return EntryNotices().size() == notices + 1; }));
        // Bodies are gathered by verb, so their order here proves nothing about the sending order;
        // the versions do, 3 for the removal and 5 for the insert.
        std::vector<std::string> bodies = Bodies("$REMOVE$");
        for (const std::string& body : Bodies("$INSERT$")) bodies.push_back(body);
        EXPECT_EQ(bodies, c.bodies) << c.position << " " << c.operation;
        EXPECT_EQ(PlaylistTracks(40), c.tracks);
        // The notice carries the position the entry had before the move, not its new one.
        EXPECT_EQ(EntryNotices().back(), std::make_pair(0, c.position));
        EXPECT_EQ(link->FindQuery(7, 0, 0), nullptr);
    }
}

TEST_F(XiVA2EditTest, EntryOperationWithoutRepliesGuessesTwoVersionsAStep) {
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    ASSERT_NE(Browse(7, 0, 0), nullptr);
    Server([&] { return server.AnswerWith("$REMOVE$<PLAYLIST>", XiVA2Server::Answer::kNone), 0; });
    link->PlaylistItemOperation(0, 0, 2);
    ASSERT_TRUE(PassUntil([&] { return Count("$REMOVE$") == 1; }));
    // One millisecond past the five-second reply wait, so the removal counts as unanswered and the
    // procedure goes on to the insert.
    Advance(5001);
    ASSERT_TRUE(PassUntil([&] { return EntryNotices().size() == 1; }));
    EXPECT_EQ(Bodies("$INSERT$")[0], "$INSERT$<PLAYLIST><ID>40<VERSION>5<AT>2<ID>30");
    // The insert was refused (the server's version is still 3): no answer's version, so + 2.
    EXPECT_EQ(link->FindQuery(6, 0, 0)->Data(0)->m_nVersion, 7);
}

}  // namespace
