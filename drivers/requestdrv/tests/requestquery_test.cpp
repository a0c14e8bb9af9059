// The firmware-6 library queries against the simulated web interface, run on the test's thread:
// their requests, paging, records, nested parent lists, retries, cancels, progress and the
// answers to pages that break the rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Makes a query, runs its DoProc on the loaded link and compares the request lines the simulated
// library noted with the records the query then holds. SetUp fills the library before each test,
// and Run serves the tests that need nothing to happen in mid-query. The tests of cancelling and
// progress make the query themselves and act from the onPage callback. Lists fetched as parents
// stay in the link, so the order of runs within a test decides which requests are sent.
class RequestQueryTest : public qmtest::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        FillLibrary();
        ASSERT_TRUE(Load({}, false));
    }
    // The return value of DoProc goes to result, 1 for success and 0 for failure. The query itself
    // is handed back either way, so its state and records can be read after a failure too.
    std::shared_ptr<CReQuestDBProc> Run(int type, int p1 = 0, int p2 = 0, int* result = nullptr) {
        auto query = std::make_shared<CReQuestDBProc>(type, p1, p2, 0);
        const int done = query->DoProc(link, -1);
        if (result) *result = done;
        return query;
    }
    // Entry i gets the key "Ai" and the name "Artist i", so a record's key shows its place in the
    // list.
    void ManyArtists(int n) {
        library.artists.clear();
        for (int i = 0; i < n; ++i) library.artists.push_back({"A" + std::to_string(i), "Artist " + std::to_string(i), {}});
    }
    // Only the request line, without its line break. Line("type0=artist", 100) holds
    // "?type0=artist&offset=100&filter=&mime=" and so on; the filter is sent empty.
    static std::string Line(const std::string& parameters, int offset) {
        return "GET /shared/mediabrowser.php?" + parameters + "&offset=" + std::to_string(offset) +
               "&filter=&mime=.*(flac|mp3|wav|ogg|app) HTTP/1.1";
    }
};

// The offset grows by the window, 0, 100, 200, and the third page brings the last 50 of 250. The
// count is reached there, so no fourth request may follow.
TEST_F(RequestQueryTest, PagesByTheServersWindowUntilTheCount) {
    ManyArtists(250);
    library.window = 100;
    int done = 0;
    auto artists = Run(1, 0, 0, &done);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(artists->State(), CReQuestDBProc::kDone);
    EXPECT_EQ(artists->NData(), 250);
    EXPECT_EQ(library.Requests(), (std::vector<std::string>{Line("type0=artist", 0), Line("type0=artist", 100),
                                                            Line("type0=artist", 200)}));
    std::string request;
    ASSERT_TRUE(library.http.WaitForRequest(&request));
    // Everything after the request line is compared. The zero byte after the blank line is part of
    // what is sent, and it is appended as a character because a string literal would end in front
    // of it.
    EXPECT_EQ(request.substr(request.find("\r\n") + 2),
              std::string("Accept: */*\r\nUser-Agent: Quillmont\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n\r\n") +
                  '\0');
    EXPECT_EQ(artists->Data(249)->First(), 249);
    EXPECT_EQ(artists->Data(249)->StringData(), "A249");
}

TEST_F(RequestQueryTest, EveryListsRequestAndRecords) {
    // p1 and p2 are places in parent lists, not keys. Type 5 with 0 and 1 is artist 0, Abba, and
    // that artist's album 1, Voulez. Type 12 with 2 counts in the list of all albums, where place
    // 2 is Debut, and its artist is taken from that record.
    struct Case {
        int type, p1, p2;
        std::string request;  // the last one sent
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, 0, 0, "type0=artist", {"Abba", "Bj\xF6rk"}},
        {2, 0, 0, "type0=album", {"Arrival", "Voulez-Vous", "Debut"}},
        {0, 0, 0, "type0=id", {"Dancing Queen\tAbba\tArrival", "Knowing Me\tAbba\tArrival", "Chiquitita\tAbba\tVoulez-Vous",
                               "Human Behaviour\tBj\xF6rk\tDebut"}},
        {4, 1, 0, "type0=artist&value0=Bjork", {"Debut"}},
        {16, 0, 0, "type0=artist&value0=Abba", {"Arrival", "Voulez-Vous"}},
        {5, 0, 1, "type0=artist&value0=Abba&type1=album&value1=Voulez", {"Chiquitita"}},
        {12, 2, 0, "type0=artist&value0=Bjork&type1=album&value1=Debut", {"Human Behaviour"}},
        {6, 0, 0, "type0=playlists", {"Party", "nowplaying_unshuffled_2"}},
        {7, 0, 0, "type0=playlists&value0=P1", {"Dancing Queen\tAbba", "Human Behaviour\tBj\xC3\xB6rk"}},
        {3, 0, 0, "type0=artist&value0=Abba&type1=id", {}},
        {13, 0, 0, "type0=genre", {}},
        {15, 0, 0, "type0=home", {}},
    };
    for (const Case& c : cases) {
        int done = 0;
        auto query = Run(c.type, c.p1, c.p2, &done);
        ASSERT_FALSE(library.Requests().empty());
        // Parent lists may have been fetched first, so only the last request belongs to the query
        // under test.
        EXPECT_EQ(library.Requests().back(), Line(c.request, 0)) << c.type;
        if (c.texts.empty()) continue;  // the simulator serves no such list
        EXPECT_EQ(done, 1) << c.type;
        EXPECT_EQ(Texts(*query), c.texts) << c.type;
    }
    // The records' numbers and keys.
    auto albums = Run(4, 1);
    EXPECT_EQ(albums->Data(0)->m_nPictureID, 503);
    EXPECT_EQ(albums->Data(0)->StringData(), "Debut");
    EXPECT_EQ(albums->Data(0)->StringData2(), "Bjork");
    // First holds the artist's place that the query was made with, not the album's place in this
    // list.
    EXPECT_EQ(albums->Data(0)->First(), 1);
    auto tracks = Run(5, 0, 0);
    EXPECT_EQ(tracks->Data(1)->m_nMediaID, 12);
    EXPECT_EQ(tracks->Data(1)->m_nDuration, 242);
    // Third is the track's own place in the list, 1 for the second track.
    EXPECT_EQ(tracks->Data(1)->Third(), 1);
    auto all = Run(2);
    EXPECT_EQ(all->Data(2)->StringData2(), "Bjork");
    EXPECT_EQ(all->Data(2)->Second(), 2);
    // A type with nothing to fetch succeeds empty without a request.
    const std::size_t before = library.Requests().size();
    int done = 0;
    // An unknown type is not an error: it returns 1 with no records.
    EXPECT_EQ(Run(99, 0, 0, &done)->NData(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(library.Requests().size(), before);
}

TEST_F(RequestQueryTest, ParentListsAreFetchedNestedAndKept) {
    auto albums = Run(4, 1);
    // The album request needs the artist's key, so the artist list is loaded inside the album
    // query, before its own request.
    EXPECT_EQ(library.Requests(), (std::vector<std::string>{Line("type0=artist", 0), Line("type0=artist&value0=Bjork", 0)}));
    EXPECT_NE(link->FindProcedure(1, 0, 0), nullptr);
    // The kept list serves the next one without asking again.
    Run(4, 0);
    EXPECT_EQ(library.Requests().size(), 3u);
    // A missing parent record fails the query without an exchange.
    int done = 1;
    // There are two artists, so place 7 has no record and no key to ask with. The kept artist list
    // is enough to tell, hence still three requests.
    Run(4, 7, 0, &done);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(library.Requests().size(), 3u);
}

TEST_F(RequestQueryTest, AnAlbumWithoutArtistIsAskedForAlone) {
    library.artists[1].key = "";
    // The artist pair is left out when its key is empty, and the album moves up from type1 to
    // type0 to keep the numbering without a gap.
    Run(12, 2);
    EXPECT_EQ(library.Requests().back(), Line("type0=album&value0=Debut", 0));
}

// Three failures use up the first attempt and both retries. The wait falls only between attempts,
// so two pauses of 2000 ms give exactly 4000.
TEST_F(RequestQueryTest, FailedExchangesAreRetriedTwiceTwoSecondsApart) {
    library.failPages = 3;
    const std::uint32_t start = platform::TickCount();
    int done = 1;
    auto artists = Run(1, 0, 0, &done);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(artists->State(), CReQuestDBProc::kFailed);
    EXPECT_EQ(platform::TickCount() - start, 4000u);
    EXPECT_EQ(TraceCount("> Retry"), 2);
    EXPECT_EQ(TraceCount("> Failed"), 1);
    EXPECT_TRUE(Asserted("request6procs", 473));
    EXPECT_TRUE(Asserted("request6procs", 483));

    // The lists of one attempt give up at once.
    library.failPages = 1;
    Run(2, 0, 0, &done);
    EXPECT_EQ(done, 0);
    // The count is still the 2 from the artist list: the list of all albums added no retry of its
    // own.
    EXPECT_EQ(TraceCount("> Retry"), 2);
    EXPECT_TRUE(Asserted("request6procs", 1124));

    library.failPages = 2;
    // Two failures are within the limit, so the third attempt delivers both artists.
    EXPECT_EQ(Run(1, 0, 0, &done)->NData(), 2);
    EXPECT_EQ(done, 1);
}

TEST_F(RequestQueryTest, ACancelStopsTheListAfterItsPage) {
    ManyArtists(500);
    library.window = 100;
    // Made here and not through Run, because the callback has to reach the query while DoProc is
    // still running.
    auto artists = std::make_shared<CReQuestDBProc>(1, 0, 0, 0);
    library.onPage = [&](int page) {
        // Pages count from 0, so this is the second one. Its entries are still taken, giving 200
        // records, and the state is looked at before a third request.
        if (page == 1) artists->SetState(CReQuestDBProc::kCancel);
    };
    // A cancelled query returns 1, not 0, so a caller has to look at the state to tell it from a
    // finished one.
    EXPECT_EQ(artists->DoProc(link, -1), 1);
    EXPECT_EQ(artists->State(), CReQuestDBProc::kCancel);
    EXPECT_EQ(artists->NData(), 200);
    EXPECT_EQ(library.Requests().size(), 2u);
    EXPECT_TRUE(Traced(". Cancelled"));
}

TEST_F(RequestQueryTest, EmptyAndBrokenPages) {
    library.artists.clear();
    int done = 0;
    EXPECT_EQ(Run(1, 0, 0, &done)->NData(), 0);
    EXPECT_EQ(done, 1);
    FillLibrary();
    library.withoutHeader = true;
    Run(1, 0, 0, &done);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Asserted("request6procs", 404));
    library.withoutHeader = false;
    // A window of 0 with entries left would ask for the same page for ever.
    library.window = 0;
    Run(1, 0, 0, &done);
    EXPECT_EQ(done, 0);
    // One request for each of the three runs: a page that arrives but breaks the rules is not
    // asked for again, unlike a failed exchange.
    EXPECT_EQ(library.Requests().size(), 3u);
}

TEST_F(RequestQueryTest, KeysThatWouldChangeTheRequestAreRefused) {
    struct Case {
        std::string key;
        bool sent;
    };
    // A space, an ampersand, a tab, a hash or a byte above 0x7F in a key stops the query. A key
    // that is already percent-escaped goes into the request as it stands and is not escaped a
    // second time.
    const Case cases[] = {{"A b", false}, {"A&type1=id", false}, {"A\tX", false}, {"A#", false},
                          {"Bj\xC3\xB6rk", false}, {"AC%2FDC", true}};
    library.artists.clear();
    for (const Case& c : cases) library.artists.push_back({c.key, "Artist", {}});
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Cleared each round, so that an assertion logged for an earlier key is not counted for
        // this one.
        CCallLog::Clear();
        const std::size_t before = library.Requests().size();
        int done = 0;
        Run(4, i, 0, &done);
        // The first run also fetches the artist list, which is one request whatever becomes of the
        // key. Later runs use the kept list, so there any new request is the album request.
        EXPECT_EQ(library.Requests().size() > before + (i == 0 ? 1 : 0), cases[i].sent) << cases[i].key;
        EXPECT_EQ(done == 1, cases[i].sent) << cases[i].key;
        EXPECT_EQ(Asserted("request6procs", 544), !cases[i].sent) << cases[i].key;
    }
    EXPECT_EQ(library.Requests().back(), Line("type0=artist&value0=AC%2FDC", 0));
}

TEST_F(RequestQueryTest, ProgressGoesToTheClientsThatStillExist) {
    ManyArtists(40);
    library.window = 10;
    auto artists = std::make_shared<CReQuestDBProc>(1, 0, 0, 0);
    artists->AttachClient(&panel, kSink, 0, 0);
    CServerClient gone{9};
    artists->AttachClient(&gone, kSink, 0, 0);
    library.onPage = [&](int page) {
        // Runs the idle step while the second page is being served, when 10 of 40 artists are in:
        // 25 %.
        if (page == 1) link->OnInterfaceIdle();
    };
    ASSERT_EQ(artists->DoProc(link, -1), 1);
    const auto records = Records(CReQuestDBProc::kProgress, panel);
    // The idle step ran once, so there is one report.
    ASSERT_EQ(records.size(), 1u);
    CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(records[0].data()));
    EXPECT_EQ(msg.X_GetInt(), 25);
    EXPECT_EQ(NarrowText(msg.GetString()), "Loading 25 %");
    EXPECT_EQ(reinterpret_cast<const QMT_HEADER*>(records[0].data())->nSenderID, kSink);
    EXPECT_TRUE(gone.Received().empty());

    FillLibrary();
    library.playlists[0].trackIds = {11, 12, 13, 21};
    library.window = 2;
    auto items = std::make_shared<CReQuestDBProc>(7, 0, 0, 0);
    items->AttachClient(&second, kSink, 0, 0);
    library.onPage = [&](int page) {
        // Page numbers run on from the artists' pages 0 to 3, and the playlists are fetched before
        // the items. At page 7 the first two of four items are in, so 50 % is reported.
        if (page == 7) link->OnInterfaceIdle();
    };
    ASSERT_EQ(items->DoProc(link, -1), 1);
    const auto found = Records(CReQuestDBProc::kProgress, second);
    ASSERT_EQ(found.size(), 1u);
    CQMMSG itemMsg(reinterpret_cast<const QMT_HEADER*>(found[0].data()));
    EXPECT_EQ(itemMsg.X_GetInt(), 50);
    // Playlist items report the number found in the text, while the percentage still goes in front
    // of it.
    EXPECT_EQ(NarrowText(itemMsg.GetString()), "Found 2 items");
}

}  // namespace
