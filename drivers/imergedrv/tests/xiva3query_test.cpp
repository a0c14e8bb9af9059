// The XiVA3 link's lists on the simulated server: each list's data-set query and its entries,
// paging and progress, drill-downs that load their parent first, skipped rows, playlist
// contents with their inner data sets and single tracks, replies without counts or columns, the
// panels' requests answered from the cache, and playlists created, deleted and renamed.
#include <gtest/gtest.h>

#include <string>
#include <atomic>
#include <functional>
#include <vector>

#include "drivers/imergedrv/imergemsdataset.h"
#include "drivers/imergedrv/imergemsdbproc.h"
#include "drivers/imergedrv/tests/xiva3fixture.h"

namespace {

using qmtest::XiVA3Server;

// Drives the link against a simulated server and checks both ends of an exchange: the entries a
// list hands to a panel and the requests the server recorded for it. SetUp loads the link in
// server mode and requires it to have started. Tests then ask for lists by type and up to two
// positions, mostly through Browse, and read or script the server through lambdas given to Server.
// The link works on its own thread, so effects that may follow a reply, such as a data set's
// destroy, are awaited with PassUntil. Finished lists stay cached in the link, so the order of
// browses within a test matters.
class XiVA3QueryTest : public qmtest::XiVA3Fixture {
protected:
    void SetUp() override {
        XiVA3Fixture::SetUp();
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a link that failed to load.
        ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
        ASSERT_TRUE(Started());
    }
    // The data sets the lists created (the link's own watched ones left out).
    std::vector<std::string> ListCreates() {
        std::vector<std::string> creates;
        // The lambda returns a copy, so the loop is unaffected by requests recorded meanwhile. The
        // sender is matched by prefix, which lets in creates from "MSdb2" as well as "MSdb". Order
        // is kept, so back() is the latest create.
        for (const auto& request : Server([&] { return server.requests; }))
            if (request.body.starts_with("$DATASET$<CREATE>") && request.sender.starts_with("MSdb")) creates.push_back(request.body);
        return creates;
    }
    std::string Guid(const std::string& type, int i) {
        return Server([&] { return server.types[type][static_cast<std::size_t>(i)]; });
    }
};

TEST(XiVA3DataSetPage, CountsRowsAndColumns) {
    DataSetPage page;
    // The 2 passed in is the number of columns a row must have. The empty first column of row 12
    // must survive as an empty string, or "P2" would slide into its place.
    EXPECT_TRUE(ReadDataSetPage("#s#@MSdb@0$UPDATE$<DATASET><ROWCOUNT>23<PAGECOUNT>3<PAGENUM>2<LINECOUNT>2"
                                "<ROW>11<COL>Abba<COL>P1<ROW>12<COL><COL>P2~",
                                2, page));
    EXPECT_EQ(page.rowCount, 23);
    EXPECT_EQ(page.pageCount, 3);
    EXPECT_EQ(page.pageNum, 2);
    ASSERT_EQ(page.rows.size(), 2u);
    EXPECT_EQ(page.rows[1].row, 12);
    EXPECT_EQ(page.rows[1].columns, (std::vector<std::string>{"", "P2"}));
    // A row short of its columns does not borrow the next row's.
    EXPECT_FALSE(ReadDataSetPage("<PAGECOUNT>1<LINECOUNT>2<ROW>1<COL>A<ROW>2<COL>B<COL>C~", 2, page));
    // The same page object is reused throughout, so this also shows that the two rows of the first
    // call were cleared.
    EXPECT_TRUE(page.rows.empty());
    // Three lines are announced but one arrives: the call fails, yet the complete row read before
    // the gap is kept.
    EXPECT_FALSE(ReadDataSetPage("<PAGECOUNT>1<LINECOUNT>3<ROW>1<COL>A<COL>B~", 2, page));
    EXPECT_EQ(page.rows.size(), 1u);
    // A reply with neither counts nor rows is a valid empty page, not an error.
    EXPECT_TRUE(ReadDataSetPage("$UPDATE$<DATASET>~", 2, page));
    EXPECT_EQ(page.rowCount, 0);
    const std::string longName(300, 'n');
    EXPECT_TRUE(ReadDataSetPage(("<LINECOUNT>1<ROW>1<COL>" + longName + "<COL>G~").c_str(), 2, page));
    // A column is cut to 99 characters, and the parser still finds the column after it.
    EXPECT_EQ(page.rows[0].columns[0].size(), 99u);
}

TEST_F(XiVA3QueryTest, AllTracksComeInThreePagesAndTheDataSetIsDestroyed) {
    const auto query = Browse(0, 0, 0);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(ListCreates(), std::vector<std::string>{CImergeMSDBProc::QueryText(0)});
    EXPECT_EQ(query->NData(), 23);
    // Rows come ten to a page and the first page needs no GETPAGE, so 23 rows (10 + 10 + 3) take
    // two requests.
    EXPECT_EQ(Count("$DATASET$<GETPAGE><NEXTPAGE>"), 2);
    ASSERT_TRUE(PassUntil([&] { return Count("$DATASET$<DESTROY>") == 1; }));
    EXPECT_EQ(Server([&] { return server.requests.back().sender; }), "MSdb");
    const auto first = query->Data(0);
    EXPECT_EQ(first->Text(), "Bachelorette\tBjork\tHomogenic");
    // For this list Third() is the entry's position, running on across page boundaries: 0 for the
    // first entry, 22 for the last.
    EXPECT_EQ(first->Third(), 0);
    EXPECT_EQ(query->Data(22)->Third(), 22);
    EXPECT_EQ(first->StringData(), "TA4.2");
    EXPECT_EQ(first->m_nMediaID, Server([&] { return server.Muid("TA4.2"); }));
    EXPECT_EQ(query->Progress(), 100);
    EXPECT_TRUE(Traced("SORT_ALLTRACKS"));
}

TEST_F(XiVA3QueryTest, EachListHasItsQueryAndEntries) {
    struct Case {
        // Positions count from 0 in the parent list. Type 5 is the exception: p1 picks the artist
        // and p2 the album within that artist's type 4 list.
        int type, p1, p2;
        bool drillDown;  // the query carries the parent entry's GUID
        int count;
        const char* firstText;
        int first, second, third;
    };
    // Sorted by name, the artists are Abba, Beatles, Bjork, Coldplay; the albums Abbey Road,
    // Arrival, Help!, Homogenic, Parachutes, Single.
    const Case cases[] = {
        {1, 0, 0, false, 4, "Abba", 0, 0, 0},
        {2, 0, 0, false, 6, "Abbey Road", 0, 0, 0},
        {4, 1, 0, true, 2, "Abbey Road", 1, 0, 0},
        {3, 3, 0, true, 4, "Lonely\tSingle", 3, 0, 0},
        {5, 1, 1, true, 2, "Help!", 0, 1, 0},
        {12, 3, 0, true, 2, "J\\xF3ga", 0, 3, 0},
        {14, 1, 0, true, 3, "Abbey Road\tBeatles", 1, 0, 0},
    };
    // The rows build on each other: type 5 with p1 = 1 finds its parent in the cache because the
    // type 4 row with p1 = 1 ran earlier.
    for (const Case& c : cases) {
        const auto query = Browse(c.type, c.p1, c.p2);
        ASSERT_NE(query, nullptr) << c.type;
        int columns = 0;
        std::string expected = CImergeMSDBProc::QueryText(c.type, &columns);
        if (c.drillDown) {
            // The parent's entry in the server's sorted order.
            const auto parent = link->FindQuery(c.type == 5 ? 4 : c.type == 12 ? 2 : c.type == 14 ? 13 : 1, c.type == 5 ? c.p1 : 0, 0);
            ASSERT_NE(parent, nullptr) << c.type;
            expected.replace(expected.find("%s"), 2, parent->Data(c.type == 5 ? c.p2 : c.p1)->StringData());
        }
        // A parent loaded on demand is created before the list itself, so the list's own query is
        // the last create.
        EXPECT_EQ(ListCreates().back(), expected) << c.type;
        ASSERT_EQ(query->NData(), c.count) << c.type;
        const auto entry = query->Data(0);
        // The table holds a literal backslash sequence for this name, so that row is compared with
        // the unaccented "Joga" instead.
        EXPECT_EQ(entry->Text(), std::string(c.firstText) == "J\\xF3ga" ? "Joga" : c.firstText) << c.type;
        // Where the parent's position is kept depends on the type: First() for types 3, 4 and 14,
        // Second() for 12, and for 5 Second() holds p2 while First() stays 0.
        EXPECT_EQ(entry->First(), c.first) << c.type;
        EXPECT_EQ(entry->Second(), c.second) << c.type;
        EXPECT_EQ(entry->Third(), c.third) << c.type;
    }
}

TEST_F(XiVA3QueryTest, ADrillDownLoadsItsParentListFirstAndKeepsIt) {
    // Position 2 in the artists is Bjork. Nothing is cached yet, so the artists must be fetched to
    // learn the GUID.
    const auto albums = Browse(4, 2, 0);
    ASSERT_NE(albums, nullptr);
    ASSERT_EQ(ListCreates().size(), 2u);
    EXPECT_EQ(ListCreates()[0], CImergeMSDBProc::QueryText(1));
    EXPECT_NE(link->FindQuery(1, 0, 0), nullptr);
    EXPECT_EQ(albums->NData(), 1);
    EXPECT_EQ(albums->Data(0)->Text(), "Homogenic");
    // Both data sets are destroyed on the server although the parent's entries stay cached in the
    // link.
    EXPECT_TRUE(PassUntil([&] { return Count("$DATASET$<DESTROY>") == 2; }));
}

TEST_F(XiVA3QueryTest, GenresWithoutAlbumDurationsAndBracketedPlaylistsAreLeftOut) {
    const auto genres = Browse(13, 0, 0);
    ASSERT_NE(genres, nullptr);
    EXPECT_EQ(Texts(*genres), (std::vector<std::string>{"Pop", "Rock"}));
    EXPECT_EQ(genres->Data(1)->First(), 1);
    EXPECT_TRUE(Traced(" .empty item: Spoken"));
    const auto playlists = Browse(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    EXPECT_EQ(Texts(*playlists), (std::vector<std::string>{"Party", "Quiet"}));
    // First() must match the index in the shortened list, because playlists are later renamed and
    // deleted by that position.
    EXPECT_EQ(playlists->Data(1)->First(), 1);
    EXPECT_EQ(playlists->Data(0)->StringData(), "L1");
}

TEST_F(XiVA3QueryTest, PlaylistContentsReadAlbumsAsInnerDataSetsAndSingleTracksByObject) {
    const auto contents = Browse(7, 0, 0);
    ASSERT_NE(contents, nullptr);
    // One single track, twelve tracks from an album and another single track: 1 + 12 + 1.
    ASSERT_EQ(contents->NData(), 14);
    const auto single = contents->Data(0);
    EXPECT_EQ(single->Text(), "Dancing Queen\tAbba");
    EXPECT_EQ(single->StringData(), "TA1.1");
    EXPECT_EQ(single->StringData2(), "S1");
    EXPECT_EQ(single->m_nMediaID, Server([&] { return server.Muid("TA1.1"); }));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(contents->Data(i)->StringData(), "TA2." + std::to_string(i));
        // Tracks that came in through an album have no second ID; single tracks carry one, such as
        // "S1".
        EXPECT_EQ(contents->Data(i)->StringData2(), "");
    }
    EXPECT_EQ(contents->Data(13)->Text(), "Lonely\tColdplay");
    EXPECT_EQ(contents->Data(13)->StringData2(), "S3");
    EXPECT_EQ(Count("$GET$<OBJECT>TA1.1<COLKEYS>NAME|MUID|ARTISTS.NAME"), 1);
    int inner = 0;
    for (const auto& request : Server([&] { return server.requests; }))
        if (request.sender == "MSdb2") {
            EXPECT_EQ(request.destination, "Z01");
            // Adds 1 for a create or a destroy and 0 for other requests. Nothing is awaited before
            // the total is checked, so the inner sets must be finished with by the time the list
            // is delivered.
            inner += request.body.starts_with("$DATASET$<CREATE>") || request.body == "$DATASET$<DESTROY>";
        }
    EXPECT_EQ(inner, 4);
    // The link's two watched sets stay.
    EXPECT_TRUE(PassUntil([&] { return Server([&] { return server.OpenDataSets(); }) == 2; }));
}

TEST_F(XiVA3QueryTest, RepliesWithoutCountsOrColumnsEndTheirList) {
    Server([&] { return server.withoutRowCount = true; });
    const auto noCount = Browse(0, 0, 0);
    ASSERT_NE(noCount, nullptr);
    // Paging does not rely on the row count: all 23 rows arrive without it.
    EXPECT_EQ(noCount->NData(), 23);
    // With no total to measure against, progress stays at 0 even for a complete list.
    EXPECT_EQ(noCount->Progress(), 0);
    Server([&] { return server.shortRows = true; });
    const auto shortRows = Browse(2, 0, 0);
    ASSERT_NE(shortRows, nullptr);
    // The panel still gets a list, though an empty one, and the data set is still destroyed,
    // giving the second destroy below.
    EXPECT_EQ(shortRows->NData(), 0);
    EXPECT_TRUE(Traced("Error: data set page without its rows"));
    ASSERT_TRUE(PassUntil([&] { return Count("$DATASET$<DESTROY>") == 2; }));
}

TEST_F(XiVA3QueryTest, AFinishedListGoesToASecondPanelAtOnce) {
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    const auto again = Browse(1, 0, 0, &second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ListCreates().size(), 1u);
    EXPECT_TRUE(Traced("> Found Sort, done"));
}

TEST_F(XiVA3QueryTest, PlaylistsAreCreatedDeletedAndRenamed) {
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    // Run on the link thread: elsewhere the fake clock would pass the reply wait at once.
    std::atomic<int> created{-1};
    // Written on the link thread before created is set, so it may be read here once created is
    // seen to be 0 or more.
    int position = -1;
    link->QueueProc(std::make_unique<qmtest::CCallProc>([&] { created = link->CreatePlaylist("New<Name~\x01!", position); }));
    ASSERT_TRUE(PassUntil([&] { return created >= 0; }));
    EXPECT_EQ(created, 1);
    // The '<', '~' and control character are dropped, since '<' opens a tag and '~' ends a message
    // in this protocol.
    EXPECT_EQ(Bodies("$CREATE$"), std::vector<std::string>{"$CREATE$<PLAYLIST><NAME>NewName!<OVERWRITE>"});
    const auto playlists = link->FindQuery(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    // The new name sorts first and moves the others down, so below position 1 is Party (L1) and
    // position 2 is Quiet (L3).
    ASSERT_EQ(Texts(*playlists), (std::vector<std::string>{"NewName!", "Party", "Quiet"}));
    EXPECT_EQ(position, 0);
    link->RenamePlaylist(2, "Calm<er");
    // The cached entry changes without waiting for the server, and shows the cleaned name.
    EXPECT_EQ(playlists->Data(2)->Text(), "Calmer");
    link->DeletePlaylist(1);
    ASSERT_TRUE(PassUntil([&] { return link->NCommands() == 0 && Count("$DELETE$") == 1; }));
    EXPECT_EQ(Bodies("$RENAME$"), std::vector<std::string>{"$RENAME$<PLAYLIST>L3<NAME>Calmer<OVERWRITE>"});
    EXPECT_EQ(Bodies("$DELETE$"), std::vector<std::string>{"$DELETE$<PLAYLIST>L1"});
    // Deleting drops the cached list, so the next browse must load it afresh. The local pointer
    // keeps the old one alive.
    EXPECT_EQ(link->FindQuery(6, 0, 0), nullptr);
}

}  // namespace

namespace {

// Adds no members: it gives the tests below their own suite name with the same SetUp and helpers.
class XiVA3BrowseTest : public XiVA3QueryTest {};

TEST_F(XiVA3BrowseTest, APanelMovingOnStopsTheListItWasLoading) {
    // Holding the page requests freezes the list after its first page, so the steps below meet it
    // in a known, half-loaded state.
    Server([&] { return server.Hold("$DATASET$<GETPAGE>"), 0; });
    link->HandleSortRequest(0, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Count("$DATASET$<GETPAGE>") == 1; }));
    const auto tracks = link->FindQuery(0, 0, 0);
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->State(), CImergeDBProc::kRunning);
    // The first of 23 rows' three pages told as loading progress.
    auto told = [&](int percent, const char* text) {
        for (const auto& bytes : panel.Received()) {
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            // The message ID is tested first because other messages need not carry an integer. The
            // percentage is then read before the text, in the order they lie in the message.
            if (msg.Header()->nMessageID != CImergeDBProc::kProgressMessage || msg.X_GetInt() != percent) continue;
            CQMString shown = msg.GetString();
            shown.ConvertTochar();
            if (std::string(static_cast<const char*>(shown)) == text) return true;
        }
        return false;
    };
    // Ten of 23 rows are 43.47 %, cut to 43.
    ASSERT_TRUE(PassUntil([&] { return told(43, "Loading 43 %"); }));
    link->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    // Checked before the server is released: the list must be marked at once, while its page
    // request is still unanswered.
    EXPECT_EQ(tracks->State(), CImergeDBProc::kDiscard);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return link->FindQuery(0, 0, 0) == nullptr && link->FindQuery(1, 0, 0) &&
                                       link->FindQuery(1, 0, 0)->State() == CImergeDBProc::kDelivered; }));
    // It stopped after the page it had asked for, and its data set went.
    EXPECT_EQ(tracks->NData(), 20);
    EXPECT_EQ(Count("$DATASET$<GETPAGE>"), 1);
    EXPECT_TRUE(PassUntil([&] { return Count("$DATASET$<DESTROY>") == 2; }));
}

TEST_F(XiVA3BrowseTest, TheCacheKeepsAHundredDrillDownLists) {
    for (int i = 0; i < 105; ++i) {
        // Different first parameters, 100 to 204, make 105 separate cache entries.
        auto kept = std::make_shared<CImergeMSDBProc>(3, 100 + i, 0, nullptr);
        kept->SetState(CImergeDBProc::kDelivered);
        link->CacheQuery(kept);
    }
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    // A hundred drill-downs plus the artists list, which does not count towards the limit.
    EXPECT_EQ(link->NCached(), 101);
    EXPECT_NE(link->FindQuery(1, 0, 0), nullptr);
}

// The road of a panel's browse: artists, then one artist's albums; the library changing on the
// server; zone 1 switching to video as its movie player reports it.
TEST_F(XiVA3BrowseTest, RoadFromAPanelsArtistsToZoneOnesVideoMode) {
    const auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    ASSERT_EQ(artists->Data(1)->Text(), "Beatles");
    const auto albums = Browse(4, 1, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Abbey Road", "Help!"}));
    EXPECT_GE(Records(CDBQuery::kListReply, panel), 2);
    Server([&] { return server.LibraryChanged("audio"), 0; });
    ASSERT_TRUE(PassUntil([&] { return Traced("recv XiVA MSG: #server#@audio@0$UPDATE$<DATASET><ROWCOUNT>23"); }));
    link->SetAVMode(1, 2);
    EXPECT_EQ(Points(), std::make_pair(0, 1));
}

}  // namespace

namespace {

TEST_F(XiVA3BrowseTest, ARefusedListEndsTheConnectionAndAStrayRefusalDoesNot) {
    // The refusal of a destroy nobody waits for belongs to no later exchange.
    Server([&] { return server.AnswerWith("$DATASET$<DESTROY>", XiVA3Server::Answer::kErrorLater), 0; });
    // Sent without waiting for its outcome, so the late refusal of this list's destroy can arrive
    // while the playlists are loading.
    link->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    ASSERT_TRUE(PassUntil([&] { return Records(CDBQuery::kListReply, panel) == 2; }));
    EXPECT_EQ(link->FindQuery(6, 0, 0)->NData(), 2);
    // One reset belongs to the connection's start; a second would mean the stray refusal had
    // caused a new connection.
    EXPECT_EQ(Count("$PING$<RESET>"), 1);
    // Here the refusal answers the create the album list is waiting for, so the link gives up the
    // connection and resets again.
    Server([&] { return server.AnswerWith("$DATASET$<CREATE><QUERY>TYPE AUDIOALBUM", XiVA3Server::Answer::kError), 0; });
    link->HandleSortRequest(2, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$<RESET>") == 2; }));
    EXPECT_TRUE(Traced("> ACK ERROR"));
}

}  // namespace
