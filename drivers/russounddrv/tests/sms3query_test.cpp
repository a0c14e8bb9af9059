// Browse lists of the SMS3 server as a panel asks for them through a stream: the search
// documents, their pages, the items the lists hold, the cache and its lifetime, retries, the
// cancelling of a superseded list, and playing a browse item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/russounddrv/tests/sms3fixture.h"

namespace {

using qmtest::SMS3Server;
using qmtest::SMS3Song;

// Each test starts with the totals read and the playlists loaded, so "sendquery" documents have
// already gone out. The tests therefore filter them by Type or compare with a count taken
// beforehand.
class SMS3QueryTest : public qmtest::SMS3Fixture {
protected:
    void SetUp() override {
        SMS3Fixture::SetUp();
        ASSERT_TRUE(Started());
    }
    // Counts the artist pages asked for, not the lists: one list of sixty artists adds three. Each
    // comparison adds 1 or 0.
    int ArtistPages() {
        int n = 0;
        for (const std::string& document : Sent("sendquery")) n += SMS3Server::ValueOf(document, "Type") == "searchartists";
        return n;
    }
    // n artists of one song each, named "Artist 00" and up.
    void ManyArtists(int n) {
        // Each artist gets an own song and album, so n is the number of artists, albums and songs
        // alike. The two-digit names keep the order of the alphabet equal to the order of the
        // numbers up to 99, which lets a test expect item 59 to carry number 59.
        Server([&] {
            server.songs.clear();
            for (int i = 0; i < n; ++i) {
                char name[24];
                std::snprintf(name, sizeof name, "Artist %02d", i);
                const std::string id = std::to_string(i);
                server.songs.push_back({"S" + id, "Song " + id, name, "A" + id, "Album " + id, "L" + id, "Pop", "G1", 100});
            }
            return 0;
        });
    }
};

TEST_F(SMS3QueryTest, ThePanelGetsTheArtistsByInitialAndTheirRows) {
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    const std::vector<std::string> sent = Sent("sendquery");
    EXPECT_EQ(sent.back(),
              "<?xml version=\"1.0\"?>\n<Event>\n<Command>sendquery</Command>\n<quantity>25</quantity>\n"
              "<Type>searchartists</Type>\n<RequestTotal>TRUE</RequestTotal>\n</Event>\n");
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles", "Coldplay"}));
    // The item keeps the server's id beside its text; the lists below this one are searched by
    // that id, while First() holds the item's row.
    EXPECT_EQ(artists->Data(2)->StringData(), "A3");
    EXPECT_EQ(artists->Data(2)->First(), 2);

    const qmtest::ClientRecord size = Records(CDBQuery::kListReply).back();
    EXPECT_EQ(size.sender, kSink);
    // The size record carries counts by initial: slot 1 is A, slot 2 is B and so on. One artist
    // each falls under A, B and C, and the sum below checks that slot 0 and the slot for D are
    // empty.
    std::vector<int> letters = size.Ints(28);
    EXPECT_EQ(letters[1], 1);  // A
    EXPECT_EQ(letters[2], 1);  // B
    EXPECT_EQ(letters[3], 1);  // C
    EXPECT_EQ(letters[0] + letters[4], 0);

    ASSERT_EQ(artists->SendRow(&panel, 301, 1), 1);
    const qmtest::ClientRecord record = Records(CDBQuery::kRowReply).back();
    // The message is read front to back, so the reads must keep this order: the row asked for (1),
    // two zeros, then the text. Leaving one out would shift all that follow.
    CQMMSG row(reinterpret_cast<const QMT_HEADER*>(record.bytes.data()));
    EXPECT_EQ(row.X_GetInt(), 1);
    EXPECT_EQ(row.X_GetInt(), 0);
    EXPECT_EQ(row.X_GetInt(), 0);
    CQMString text = row.GetString();
    EXPECT_EQ(text, CQMString("Beatles"));
}

TEST_F(SMS3QueryTest, SixtyResultsComeInThreePagesWithTheirProgress) {
    ManyArtists(60);
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(artists->NData(), 60);
    EXPECT_EQ(artists->Data(59)->First(), 59);
    // The percentage ends at 98 even with all sixty items in, which is also the upper bound for
    // the progress records below.
    EXPECT_EQ(artists->Percent(), 98);
    std::vector<std::string> pages;
    for (const std::string& document : Sent("sendquery"))
        if (SMS3Server::ValueOf(document, "Type") == "searchartists")
            pages.push_back(SMS3Server::ValueOf(document, "quantity") + "@" + SMS3Server::ValueOf(document, "offset"));
    // The first page has no offset element, which ValueOf gives as an empty text, hence "25@". The
    // last page asks just for the rest: 60 - 50 = 10.
    EXPECT_EQ(pages, (std::vector<std::string>{"25@", "25@25", "10@50"}));
    for (const qmtest::ClientRecord& record : Records(CSMS3Interface::kProgress)) {
        const auto [percent, text] = record.IntAndText();
        EXPECT_GT(percent, 0);
        EXPECT_LE(percent, 98);
        EXPECT_EQ(text, "SMS3 Loading " + std::to_string(percent) + " %");
    }
}

TEST_F(SMS3QueryTest, ListsBelowOthersLoadTheirParentsFirstOnTheSameSocket) {
    // Songs of the Beatles' (artist 1) first album (album 0 of that artist).
    auto songs = Browse(5, 1, 0);
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(Texts(*songs), (std::vector<std::string>{"Come Together", "Something"}));
    // The item carries its place in the tree: First() is the artist's number 1 from the request,
    // Third() the song's own row.
    EXPECT_EQ(songs->Data(1)->Third(), 1);
    EXPECT_EQ(songs->Data(1)->First(), 1);
    std::vector<std::string> searches;
    for (const std::string& document : Sent("sendquery")) {
        const std::string type = SMS3Server::ValueOf(document, "Type");
        // Drops the playlist searches and joins each remaining type with its key, so that one text
        // shows both what was searched and under which parent.
        if (type == "searchartists" || type == "searchalbums" || type == "searchall")
            searches.push_back(type + SMS3Server::ValueOf(document, "idArtist") + SMS3Server::ValueOf(document, "idAlbum"));
    }
    // The counts' "searchall" has no key and asks for no items.
    std::erase(searches, "searchall");
    // Each key comes from the list before it: row 1 of the artists is the Beatles with id A2, and
    // row 0 of their albums is Abbey Road with id L2. A child's search can therefore not be
    // written until its parent is loaded.
    EXPECT_EQ(searches, (std::vector<std::string>{"searchartists", "searchalbumsA2", "searchallL2"}));
    // A parent loaded on the way stays in the cache under its own type and numbers, as if the
    // panel had asked for it.
    ASSERT_NE(link->FindQuery(4, 1, 0), nullptr);
    EXPECT_EQ(Texts(*link->FindQuery(4, 1, 0)), (std::vector<std::string>{"Abbey Road", "Help"}));
}

TEST_F(SMS3QueryTest, EachListHoldsTheTextsAndNumbersOfItsType) {
    struct Case {
        // The three numbers that Browse takes; p1 and p2 are rows in parent lists, and 0 where the
        // type has no parent.
        int type, p1, p2;
        std::vector<std::string> texts;
        int first, second, third;  // of the last item
    };
    // A tab separates the parts of a text. The numbers p1 and p2 follow the order of the parent
    // list: {12, 1, 0} means row 1 of the albums in {2, 0, 0}, which is Abbey Road, so its two
    // songs are expected.
    const std::vector<Case> cases = {
        {0, 0, 0, {"Come Together\tBeatles\tAbbey Road", "Dancing Queen\tAbba\tArrival", "Help!\tBeatles\tHelp",
                   "Money, Money, Money\tAbba\tArrival", "Something\tBeatles\tAbbey Road", "Yellow\tColdplay\tParachutes"}, 0, 0, 5},
        {2, 0, 0, {"Arrival", "Abbey Road", "Help", "Parachutes"}, 0, 3, 0},
        {3, 0, 0, {"Dancing Queen\tArrival", "Money, Money, Money\tArrival"}, 0, 0, 1},
        {4, 1, 0, {"Abbey Road", "Help"}, 1, 1, 0},
        {6, 0, 0, {"All Songs", "New Songs", "Dinner", "Party"}, 3, 0, 0},
        {7, 2, 0, {"Dancing Queen\tAbba", "Yellow\tColdplay"}, 0, 0, 0},
        {12, 1, 0, {"Come Together", "Something"}, 0, 1, 1},
        {13, 0, 0, {"Pop", "Rock"}, 1, 0, 0},
        {14, 1, 0, {"Abbey Road\tBeatles", "Help\tBeatles", "Parachutes\tColdplay"}, 1, 2, 0},
        {17, 0, 0, {"Arrival\tAbba"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto query = Browse(c.type, c.p1, c.p2);
        ASSERT_NE(query, nullptr) << c.type;
        EXPECT_EQ(Texts(*query), c.texts) << c.type;
        // The last item is checked because its row is the highest, which shows where a type keeps
        // the row: First() for playlists and genres, Second() for albums, Third() for songs. For
        // {2, 0, 0} the fourth album gives 0, 3, 0.
        auto last = query->Data(query->NData() - 1);
        ASSERT_NE(last, nullptr) << c.type;
        EXPECT_EQ(last->First(), c.first) << c.type;
        EXPECT_EQ(last->Second(), c.second) << c.type;
        EXPECT_EQ(last->Third(), c.third) << c.type;
    }
    // The special queue playlist is not listed; it is the streams' queue.
    EXPECT_EQ(link->QueuePlaylistId(), "P9");
}

TEST_F(SMS3QueryTest, TheServersOwnPlaylistsAreMadeWithoutAsking) {
    const std::size_t before = Sent("sendquery").size();
    // Rows 0 and 1 of the playlists are "All Songs" and "New Songs". Browse still waits for a size
    // record, so the panel is answered as for any other list although no search goes out.
    auto all = Browse(7, 0, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Texts(*all), std::vector<std::string>{"6 Tracks\t "});
    auto fresh = Browse(7, 1, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Texts(*fresh), std::vector<std::string>{"New Songs\t"});
    EXPECT_EQ(Sent("sendquery").size(), before);
}

TEST_F(SMS3QueryTest, NoEntriesLoadAnEmptyList) {
    Server([&] { return server.songs.clear(), 0; });
    auto genres = Browse(13, 0, 0);
    ASSERT_NE(genres, nullptr);
    // An empty result counts as loaded, not as failed: the panel gets its size record with 0, and
    // the list is not run again as a failed one would be.
    EXPECT_EQ(genres->State(), CSMS3Query::kLoaded);
    EXPECT_EQ(genres->NData(), 0);
    EXPECT_EQ(Records(CDBQuery::kListReply).back().Ints(1), std::vector<int>{0});
}

TEST_F(SMS3QueryTest, AListIsAnsweredFromTheCacheUntilItIsOldOrStale) {
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    const std::size_t sent = Sent("sendquery").size();
    const std::size_t answers = Records(CDBQuery::kListReply).size();
    // Called directly and not through Browse, because no pass may run before the check: the answer
    // has to be there when the call returns.
    stream->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    EXPECT_EQ(Records(CDBQuery::kListReply).size(), answers + 1);  // at once, from the cache
    // Gives a search that was wrongly queued the chance to go out before the documents are
    // counted.
    Passes();
    EXPECT_EQ(Sent("sendquery").size(), sent);

    // A new track total makes every list stale: the next request loads it again.
    Server([&] { return server.extraTracks = 1; });
    // The link learns of the new total from its next ping, so the clock must pass the ping time
    // before the list can be stale.
    Advance(CSMS3Interface::kPingMs + 1);
    ASSERT_TRUE(PassUntil([&] { return link->TrackTotal() == 7; }));
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    // The ping itself sends two count documents, so only a number above sent + 2 shows that the
    // artists were searched again.
    EXPECT_GT(Sent("sendquery").size(), sent + 2);

    // Five minutes after loading a list leaves the cache when another list finishes.
    Advance(CSMS3Interface::kCacheMs + 1);
    // Age alone does not remove the list; the old entries are cleared when a list finishes, so the
    // genres are loaded to set that off.
    ASSERT_NE(Browse(13, 0, 0), nullptr);
    EXPECT_EQ(link->FindQuery(1, 0, 0), nullptr);
}

TEST_F(SMS3QueryTest, AFailedListIsRunAgainFiveTimesThenDropped) {
    // Items without their ids fail the page; each failure also ends the connection.
    Server([&] { return server.itemsWithoutIds = true; });
    stream->HandleSortRequest(13, 0, 0, 0, &panel, kSink, 0);
    auto genreSearches = [&] {
        int n = 0;
        for (const std::string& document : Sent("sendquery")) n += SMS3Server::ValueOf(document, "Type") == "searchgenres";
        return n;
    };
    // One first run and five more make 6 searches. The sixth is listed before its failure has been
    // handled, so the wait also needs the list to be gone.
    ASSERT_TRUE(PassUntil([&] { return genreSearches() == 6 && !link->FindQuery(13, 0, 0); }));
    Passes();
    EXPECT_EQ(genreSearches(), 6);
    EXPECT_TRUE(Records(CDBQuery::kListReply).empty());
    // Each failed run costs its connection, so six runs need at least six connections.
    EXPECT_GE(wire.Connections(), 6);
}

TEST_F(SMS3QueryTest, ARequestForAnotherListCancelsTheOneLoadingBetweenItsPages) {
    ManyArtists(60);
    // The server answers one search and holds those after it, which keeps the artists list loading
    // with its second page asked and unanswered.
    Server([&] { return server.HoldSearchesAfter(1), 0; });
    stream->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return ArtistPages() == 2; }));
    stream->HandleSortRequest(13, 0, 0, 0, &panel, kSink, 0);
    Server([&] { return server.ReleaseSearches(), 0; });
    // The list is given up once the held reply is released, between the second page and the third.
    ASSERT_TRUE(PassUntil([&] { return link->FindQuery(1, 0, 0) == nullptr; }));
    ASSERT_TRUE(PassUntil([&] { return link->FindQuery(13, 0, 0) && link->FindQuery(13, 0, 0)->State() == CSMS3Query::kLoaded; }));
    // Sixty artists would take three pages; the third must not have been asked for.
    EXPECT_EQ(ArtistPages(), 2);
    EXPECT_EQ(wire.Connections(), 1);  // a cancelled list is no failure of the link
}

TEST_F(SMS3QueryTest, ASecondPanelAskingForTheListBeingLoadedWaitsWithTheFirst) {
    ManyArtists(60);
    CServerClient other{8};
    CServerHost::AddClient(&other);
    Server([&] { return server.HoldSearchesAfter(1), 0; });
    stream->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return ArtistPages() == 2; }));
    // The same type and numbers as the list being loaded, so this request joins it where a request
    // for another list would cancel it. Client and sink differ, so each panel's reply can be told
    // apart.
    stream->HandleSortRequest(1, 0, 0, 0, &other, 400, 0);
    Server([&] { return server.ReleaseSearches(), 0; });
    EXPECT_TRUE(PassUntil([&] { return !Records(CDBQuery::kListReply).empty() && !Records(CDBQuery::kListReply, other).empty(); }));
    CServerHost::RemoveClient(&other);
    EXPECT_EQ(link->FindQuery(1, 0, 0)->NData(), 60);
    // Three pages are one load of sixty artists; a second load for the other panel would have
    // raised the count.
    EXPECT_EQ(ArtistPages(), 3);
}

TEST_F(SMS3QueryTest, PlayingABrowseItemAsksTheServerToPlayItOnTheStream) {
    ASSERT_NE(Browse(2, 0, 0), nullptr);
    // Row 1 of the albums is Abbey Road, id L2. The last argument 1 replaces the queue, which puts
    // clearqueue and skipsong into the document.
    stream->HandleAddSortItem(2, 0, 0, 1, 1);
    ASSERT_TRUE(PassUntil([&] { return !Sent("Playselection").empty(); }));
    EXPECT_EQ(Sent("Playselection").back(),
              "<?xml version=\"1.0\"?>\n<Event>\n<Command>Playselection</Command>\n<stream>1</stream>\n"
              "<Type>Album</Type>\n<clearqueue>TRUE</clearqueue>\n<skipsong>TRUE</skipsong>\n"
              "<idselection>L2</idselection>\n</Event>\n");
    // Replacing empties the stream's queue first: its queue playlist is chosen.
    ASSERT_FALSE(Sent("selecttheme").empty());
    EXPECT_EQ(SMS3Server::ValueOf(Sent("selecttheme").back(), "idtheme"), "P9");

    // All songs are found by their number in the list; a playlist plays as a whole.
    ASSERT_NE(Browse(0, 0, 0), nullptr);
    stream->HandleAddSortItem(0, 0, 0, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Sent("Playselection").size() == 2; }));
    EXPECT_EQ(SMS3Server::ValueOf(Sent("Playselection").back(), "idselection"), "S1");
    // With the last argument 0 the song is added without replacing, so the document has no
    // clearqueue element and ValueOf gives an empty text.
    EXPECT_EQ(SMS3Server::ValueOf(Sent("Playselection").back(), "clearqueue"), "");
    stream->HandleAddSortItem(6, 0, 0, 3, 1);
    // The first "selecttheme" came from the replacing above, so the second is this playlist: row 3
    // is "Party", id P11. It is chosen as a theme and sends no "Playselection".
    ASSERT_TRUE(PassUntil([&] { return Sent("selecttheme").size() == 2; }));
    EXPECT_EQ(SMS3Server::ValueOf(Sent("selecttheme").back(), "idtheme"), "P11");
    // An item of a list not loaded plays nothing.
    EXPECT_EQ(link->PlaySelection("1", 13, 0, 0, 0, 0), 0);
}

}  // namespace
