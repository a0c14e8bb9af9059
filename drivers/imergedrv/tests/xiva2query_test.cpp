// The series-2 browse lists loaded on the simulated server: the cache protocol's pages and
// progress, each list type's requests and entries, cancellation, retries, the cache trim, the
// play-queue entry, and the road end to end: a panel's artists, a second panel at once, and a
// library change that makes the panels reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/tests/xiva2fixture.h"

namespace {

using qmtest::XiVA2Server;

// Drives one link through real request and reply traffic: a test sets up the server's data, sends
// sort requests for a panel, then lets passes run until a condition holds. The server's data is
// read and changed inside Server(), whose lambdas end in a value, 0 where there is nothing to hand
// back. Holding an answer freezes a load at a known page, so that what happens in mid-load can be
// checked without a race. Results are judged by the requests the server logged, the records a
// panel received and the query object, which a test keeps a pointer to because a finished list may
// leave the link's cache.
class XiVA2QueryTest : public qmtest::XiVA2Fixture {
protected:
    // Sixty artists, so that the list takes three pages.
    void SixtyArtists() {
        // The IDs run from 100 to 159, so the entry at position 59 carries media ID 159. Pages of
        // 25 split the list into 25, 25 and 10.
        Server([&] {
            server.artists.clear();
            for (int i = 0; i < 60; ++i) server.artists.push_back({100 + i, "Artist " + std::to_string(i)});
            return 0;
        });
    }
    // The sixty artists asked for by the panel, held at their second page: the list is loading.
    CImergeInterface::QueryPtr ArtistsHeldAtPageTwo() {
        // The artists and the hold must both be in place before the request, or the load could
        // pass page two first. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        SixtyArtists();
        EXPECT_TRUE(Started());
        Server([&] { return server.Hold(kSecondPage), 0; });
        link->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
        return link->FindQuery(1, 0, 0);
    }
    // Only the beginning of a request: Hold() and Count() match it although the body goes on with
    // the page length. M1 is the first list opened on the server, so it fits only while the
    // artists are the first list a test loads.
    static constexpr const char* kSecondPage = "$SEARCH$<CACHE><LIST><MARKER>M1<FROM>26";
    // The texts come in the order of arrival, so back() is the latest progress the client was
    // shown.
    std::vector<std::string> Progress(CServerClient& client) {
        std::vector<std::string> texts;
        for (const auto& record : Records(CImergeDBProc::kProgressMessage, client)) texts.push_back(IntAndText(record).second);
        return texts;
    }
};

TEST_F(XiVA2QueryTest, CacheListInPagesWithProgress) {
    auto artists = ArtistsHeldAtPageTwo();
    // One page of 25 out of 60 is in: 2500 / 60 is 41.67, cut to 41. The second page is still
    // held, so the figure cannot move on before it is seen.
    ASSERT_TRUE(PassUntil([&] { return !Progress(panel).empty() && Progress(panel).back() == "Loading 41 %"; }));
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return !Records(CDBQuery::kListReply).empty(); }));
    // The total is known from the opening, so the last page asks for just the 10 left over, and
    // the list is closed once it has been read.
    EXPECT_EQ(Bodies("$SEARCH$<CACHE>"),
              (std::vector<std::string>{"$SEARCH$<CACHE><OPEN>ARTIST", "$SEARCH$<CACHE><LIST><MARKER>M1<FROM>1<FOR>25<FIXED>",
                                        "$SEARCH$<CACHE><LIST><MARKER>M1<FROM>26<FOR>25<FIXED>",
                                        "$SEARCH$<CACHE><LIST><MARKER>M1<FROM>51<FOR>10<FIXED>", "$SEARCH$<CACHE><CLOSE><MARKER>M1"}));
    ASSERT_EQ(artists->NData(), 60);
    EXPECT_EQ(artists->Data(59)->Text(), "Artist 59");
    EXPECT_EQ(artists->Data(59)->First(), 59);
    EXPECT_EQ(artists->Data(59)->m_nMediaID, 159);
    EXPECT_EQ(artists->Progress(), 100);
    EXPECT_EQ(artists->State(), CImergeDBProc::kDelivered);
    // A client the server host no longer knows gets no progress.
    CServerClient gone{99};
    link->HandleSortRequest(13, 0, 0, 0, &gone, kSink, 0);
    // The genres stay cached after delivery, which is why the lookup can be followed without a
    // null check on every pass.
    ASSERT_TRUE(PassUntil([&] { return link->FindQuery(13, 0, 0)->State() == CImergeDBProc::kDelivered; }));
    EXPECT_TRUE(gone.Received().empty());
}

TEST_F(XiVA2QueryTest, PlaylistTracksInPagesOfTwentyFoundSoFar) {
    // Twenty-five entries of the same track 33: duplicates count as entries of their own, and 25
    // is enough to need a second page of 20.
    Server([&] { return server.playlists[0].tracks.assign(25, 33), 0; });
    ASSERT_TRUE(Started());
    // Row 0 in the request below refers to the playlists' list, so that list is loaded first and
    // the hold then concerns the tracks alone.
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    Server([&] { return server.Hold("$LIST$<PLAYLIST><ID>40<FROM>21"), 0; });
    link->HandleSortRequest(7, 0, 0, 0, &panel, kSink, 0);
    auto tracks = link->FindQuery(7, 0, 0);
    // Unlike a cache list this one is read without a known total, so the progress is a count of
    // entries and the last page still asks for a full 20.
    ASSERT_TRUE(PassUntil([&] { return !Progress(panel).empty() && Progress(panel).back() == "Found 20 items"; }));
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return tracks->State() == CImergeDBProc::kDelivered; }));
    EXPECT_EQ(tracks->NData(), 25);
    // The version read of the playlists' list, then the two pages.
    EXPECT_EQ(Bodies("$LIST$<PLAYLIST><ID>40<FROM>"),
              (std::vector<std::string>{"$LIST$<PLAYLIST><ID>40<FROM>1<FOR>0", "$LIST$<PLAYLIST><ID>40<FROM>1<FOR>20",
                                        "$LIST$<PLAYLIST><ID>40<FROM>21<FOR>20"}));
}

TEST_F(XiVA2QueryTest, ListTypesAndTheirEntries) {
    ASSERT_TRUE(Started());
    struct Case {
        int type, p1, p2;
        std::vector<std::string> texts;
        std::vector<std::vector<int>> positions;
    };
    // The parameters are rows of the parent lists: {5, 1, 1} is artist 1, Beatles, and that
    // artist's album 1, Help!. The order of the cases matters, since the server numbers its lists
    // as they are opened and the checks below name one of those numbers.
    const Case cases[] = {
        {1, 0, 0, {"Abba", "Beatles", "Coldplay"}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {2, 0, 0, {"Arrival", "Abbey Road", "Help!", "Parachutes"}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}},
        {0, 0, 0, {"Dancing Queen\tAbba\tArrival", "Come Together\tBeatles\tAbbey Road", "Something\tBeatles\tAbbey Road",
                   "Help!\tBeatles\tHelp!", "Yellow\tColdplay\tParachutes"}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}},
        {4, 1, 0, {"Abbey Road", "Help!"}, {{1, 0, 0}, {1, 1, 0}}},
        {13, 0, 0, {"Pop", "Rock"}, {{0, 0, 0}, {1, 0, 0}}},
        {14, 1, 0, {"Beatles\tAbbey Road", "Beatles\tHelp!", "Coldplay\tParachutes"}, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}}},
        {3, 1, 0, {"Come Together\t", "Something\t", "Help!\t"}, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}}},
        {12, 0, 0, {"Dancing Queen"}, {{0, 0, 0}}},
        {5, 1, 1, {"Help!"}, {{0, 0, 0}}},
        {6, 0, 0, {"Party", "Quiet"}, {{0, 0, 0}, {1, 0, 0}}},
        {7, 1, 0, {"Something\tBeatles", "Yellow\tColdplay"}, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        auto query = Browse(c.type, c.p1, c.p2);
        ASSERT_NE(query, nullptr) << c.type;
        EXPECT_EQ(Texts(*query), c.texts) << c.type;
        // The texts check above does not end the test, so the loop stops at the shorter of the two
        // lengths and a wrong count cannot run past either list.
        for (int i = 0; i < query->NData() && i < static_cast<int>(c.positions.size()); ++i) {
            const auto entry = query->Data(i);
            EXPECT_EQ((std::vector<int>{entry->First(), entry->Second(), entry->Third()}), c.positions[static_cast<std::size_t>(i)])
                << c.type << " " << i;
        }
    }
    // Type 0 asks for each track's details; the artist's albums are found by its name; the
    // playlists' versions are read one by one; media tracks end on an empty page.
    EXPECT_EQ(Count("$SEARCH$<TRACK><ID>"), 5);
    // Types 1, 2 and 0 opened the first three lists, so the albums of the artist use the fourth. A
    // case put in before type 4 would shift this number.
    EXPECT_EQ(Count("$SEARCH$<CACHE><FIND><MARKER>M4<NAME>Beatles<FOR>"), 1);
    // Party is playlist 40 and Quiet is 42. A version read asks for no entries, and the two tracks
    // of Quiet fit in a single page.
    EXPECT_EQ(Count("$LIST$<PLAYLIST><ID>40<FROM>1<FOR>0"), 1);
    EXPECT_EQ(Count("$LIST$<PLAYLIST><ID>41<FROM>1<FOR>0"), 0);
    EXPECT_EQ(Count("$LIST$<PLAYLIST><ID>42<FROM>1<FOR>20"), 1);
    EXPECT_EQ(Count("$SEARCH$<MEDIA><ID>20<TRACK><FROM>"), 2);
    EXPECT_EQ(Count("$SEARCH$<MEDIA><ID>11<TRACK><FROM>"), 1);
    auto playlists = link->FindQuery(6, 0, 0);
    ASSERT_NE(playlists, nullptr);
    EXPECT_EQ(playlists->Data(0)->m_nVersion, 3);
    EXPECT_EQ(playlists->Data(1)->m_nVersion, 2);
    // Only the top lists stay cached.
    for (int type : {1, 2, 0, 13, 6}) EXPECT_NE(link->FindQuery(type, 0, 0), nullptr) << type;
    EXPECT_EQ(link->FindQuery(4, 1, 0), nullptr);
    // Five top lists out of eleven cases: the six drill-downs left nothing behind once they were
    // delivered.
    EXPECT_EQ(link->NCached(), 5);
}

TEST_F(XiVA2QueryTest, DrillDownWithoutItsParentListLoadsTheParentOnTheSamePass) {
    ASSERT_TRUE(Started());
    auto albums = Browse(4, 2, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Parachutes"}));
    EXPECT_EQ(albums->Data(0)->Second(), 0);
    auto artists = link->FindQuery(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    // The link loaded the artists for its own use, so no panel is attached to the list, yet it
    // stays in the cache with all its entries.
    EXPECT_EQ(artists->NClients(), 0);
    EXPECT_EQ(artists->NData(), 3);
}

TEST_F(XiVA2QueryTest, UnknownArtistFailsAndLeavesTheListOpen) {
    Server([&] { return server.media.push_back({29, "Lost", 77, "Pop"}), server.artists.push_back({77, "Nobody"}), 0; });
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    // The album goes only after the artists are listed, so row 3 still names an artist for whom
    // the search in the album list finds nothing.
    Server([&] {
        server.media.pop_back();
        return 0;
    });
    link->HandleSortRequest(4, 3, 0, 0, &panel, kSink, 0);
    // A failed load costs the connection: the link comes back on a second one, and the album list,
    // the second opened, is not closed first.
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    EXPECT_EQ(Count("$SEARCH$<CACHE><CLOSE><MARKER>M2"), 0);
}

TEST_F(XiVA2QueryTest, CancelledLoadStopsAfterThePageAndKeepsTheConnection) {
    auto artists = ArtistsHeldAtPageTwo();
    // The second page must have reached the server before the panel moves on, otherwise the load
    // could stop earlier and the 50 entries below would not be certain.
    ASSERT_TRUE(PassUntil([&] { return Count(kSecondPage) == 1; }));
    // The only panel waiting moves on to the genres.
    link->HandleSortRequest(13, 0, 0, 0, &panel, kSink, 0);
    // The list is marked at once, while its load is still waiting. The load notices the mark after
    // taking in the page under way, so 25 + 25 entries are there and page three is not asked for.
    EXPECT_EQ(artists->State(), CImergeDBProc::kDiscard);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return Traced("LoadMarkerList(): Cancelled"); }));
    ASSERT_TRUE(PassUntil([&] { return !Records(CDBQuery::kListReply).empty(); }));
    EXPECT_EQ(Count("$SEARCH$<CACHE><LIST><MARKER>M1<FROM>51"), 0);
    EXPECT_EQ(artists->NData(), 50);
    EXPECT_EQ(wire.Connections(), 1);
    EXPECT_EQ(link->FindQuery(1, 0, 0), nullptr);
    EXPECT_NE(link->FindQuery(13, 0, 0), nullptr);
}

TEST_F(XiVA2QueryTest, SecondPanelJoinsTheLoadingListAndDroppedQueriesFinish) {
    auto artists = ArtistsHeldAtPageTwo();
    ASSERT_TRUE(PassUntil([&] { return Count(kSecondPage) == 1; }));
    link->HandleSortRequest(1, 0, 0, 0, &second, kSink, 0);
    EXPECT_EQ(artists->NClients(), 2);
    // The list can no longer be found by new requests, but the load under way keeps its two
    // clients and must still answer both.
    link->DropQueries(1);
    EXPECT_EQ(link->FindQuery(1, 0, 0), nullptr);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return !Records(CDBQuery::kListReply, second).empty(); }));
    EXPECT_EQ(Records(CDBQuery::kListReply).size(), 1u);
    EXPECT_EQ(artists->NData(), 60);
    EXPECT_EQ(artists->State(), CImergeDBProc::kDelivered);
}

TEST_F(XiVA2QueryTest, FailuresRetryFiveTimesAndTheSixthDiscards) {
    ASSERT_TRUE(Started());
    Server([&] { return server.AnswerWith("$SEARCH$<CACHE><OPEN>GENRE", XiVA2Server::Answer::kError), 0; });
    link->HandleSortRequest(13, 0, 0, 0, &panel, kSink, 0);
    auto genres = link->FindQuery(13, 0, 0);
    // Two openings mean that the first retry has been made while the query is still listed. The
    // first try and five retries make the six counted below.
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<CACHE><OPEN>GENRE") == 2; }));
    EXPECT_NE(link->FindQuery(13, 0, 0), nullptr);
    ASSERT_TRUE(PassUntil([&] { return link->FindQuery(13, 0, 0) == nullptr; }));
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>GENRE"), 6);
    EXPECT_TRUE(Traced("GetMarkerList(): Failed"));
    // More passes after the discard show that no seventh try follows.
    Passes();
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>GENRE"), 6);
    EXPECT_TRUE(Records(CDBQuery::kListReply).empty());
}

TEST_F(XiVA2QueryTest, PageThatAnnouncesMoreThanItCarriesFailsTheLoad) {
    ASSERT_TRUE(Started());
    // One page claims more entries than it holds. It must count as a failure and lead to a new
    // connection, not pass as a short list.
    Server([&] { return server.overstatedPages = 1, 0; });
    link->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Traced("LoadMarkerList(): Failed"); }));
    EXPECT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
}

TEST_F(XiVA2QueryTest, TrimSparesThePendingDrillDown) {
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    // Both drill-downs wait together, so the trim that follows the delivery of one must leave the
    // other alone until its panel has been answered.
    link->HandleSortRequest(4, 1, 0, 0, &panel, kSink, 0);
    link->HandleSortRequest(3, 1, 0, 0, &second, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return !Records(CDBQuery::kListReply, second).empty(); }));
    // One reply is from the browse of the artists, the other from the albums. The second panel's
    // answer came too, and both drill-downs are gone afterwards.
    EXPECT_EQ(Records(CDBQuery::kListReply).size(), 2u);
    EXPECT_EQ(link->FindQuery(4, 1, 0), nullptr);
    EXPECT_EQ(link->FindQuery(3, 1, 0), nullptr);
    EXPECT_NE(link->FindQuery(1, 0, 0), nullptr);
}

TEST_F(XiVA2QueryTest, PlayQueueEntryReadsTheZonesTrack) {
    ASSERT_TRUE(Started());
    link->QueryPlayQueueEntry(1, 1, &panel, kSink);
    // The entry is kept from here on and filled in as the answers come.
    auto entry = link->FindQuery(CImergeDBProc::kNowPlaying, 1, 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". now playing zone 1 at 1: Beatles / Abbey Road / Something (182 s)"); }));
    EXPECT_EQ(entry->Title(), "Something");
    EXPECT_EQ(entry->Seconds(), 182);
    const auto requests = Server([&] { return server.requests; });
    int zoneRequests = 0;
    for (const auto& request : requests)
        if (request.destination == "Z01") ++zoneRequests;
    // One request finds the track at the queue position and one reads its details. Position 1
    // counts from zero here and from one on the server, hence FROM 2.
    EXPECT_EQ(zoneRequests, 2);
    EXPECT_EQ(Count("$SEARCH$<PLAYQUEUE><FROM>2<FOR>1"), 1);
    EXPECT_EQ(Count("$SEARCH$<TRACK><ID>32<FULL>"), 1);
}

TEST_F(XiVA2QueryTest, EndToEndArtistsSecondPanelAndLibraryChange) {
    ASSERT_TRUE(Started());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles", "Coldplay"}));
    const int opened = Count("$SEARCH$<CACHE><OPEN>ARTIST");
    // A second panel gets the list at once, from the cache.
    link->HandleSortRequest(1, 0, 0, 0, &second, kSink, 0);
    // No pass runs between the request and this check: a cached list is answered within the call
    // itself.
    EXPECT_EQ(Records(CDBQuery::kListReply, second).size(), 1u);
    EXPECT_TRUE(Traced("> Found Sort, done"));
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>ARTIST"), opened);
    // The server's library changed: the panels reload.
    Server([&] { return server.artists.push_back({13, "Dido"}), 0; });
    // The data is changed before the notice goes out, so a reload that follows it cannot still
    // read the three old artists.
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<CACHE><CLOSE>")));
    ASSERT_TRUE(PassUntil([&] { return !Records(CImerge2Interface::kLibraryChanged, second).empty(); }));
    EXPECT_EQ(Records(CImerge2Interface::kLibraryChanged).size(), 1u);
    auto again = Browse(1, 0, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Texts(*again), (std::vector<std::string>{"Abba", "Beatles", "Coldplay", "Dido"}));
}

}  // namespace
