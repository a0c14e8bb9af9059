// The panels' library browsing: the queries' steps over the dock's database, their batches,
// summaries and plays, how panels share and supersede them, retries, the trim of temporary ones,
// progress reports, and the stored queries read back and refreshed.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <thread>

#include "common/qmfile.h"
#include "drivers/sonancedrv/tests/iportfixture.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::IPortDock;

// Each test sets up the dock, sends requests to iport and lets passes run until the query reaches
// state 2. It then checks three sides: the rows kept, the replies a panel got, and the commands
// the dock counted.
class IPortQueryTest : public qmtest::IPortFixture {
protected:
    // Called before StartPlaying in these tests. The optional playlist "Everything" holds indices
    // 0 to tracks - 1 in order, so its length equals the library's.
    void Library(int tracks, int artists, int albumsPerArtist, bool playlistOfAll = false) {
        Dock([&](IPortDock& d) {
            std::vector<int> all(static_cast<std::size_t>(tracks));
            std::iota(all.begin(), all.end(), 0);
            std::vector<IPortDock::Playlist> playlists;
            if (playlistOfAll) playlists.push_back({"Everything", all});
            d.SetLibrary(IPortDock::NumberedTracks(tracks, artists, albumsPerArtist), playlists);
            // Only track 0 is queued, so a longer queue later on can only come from a play the
            // test asked for.
            d.SetNowPlaying({0}, 0, 0);
        });
    }
    // One entry for each command 38 the dock took, in order; data[8] is the number of rows that
    // command asked for.
    std::vector<int> BatchSizes() {
        std::vector<int> sizes;
        for (const auto& command : Dock([](IPortDock& d) { return d.CommandsOf(38); }))
            sizes.push_back(command.data[8]);
        return sizes;
    }
    // The string table the controller serves panels, with one translation of section "Media".
    void Translate(const char* key, const char* text) {
        CQMMSG table(0, 0);
        // The order of the Puts is the layout: two numbers, then key, section and text.
        table.PutInt(1252);
        table.PutInt(1);
        table.PutString(CQMString(key));
        table.PutString(CQMString("Media"));
        table.PutString(CQMString(text));
        // The size is passed along because the table is binary: without it the string would end at
        // the first zero byte.
        root.WriteFile("panel/strings.qmr", std::string(reinterpret_cast<const char*>(table.Data()),
                                                        static_cast<std::size_t>(table.DataSize())));
    }
    std::vector<std::string> ProgressTexts() {
        std::vector<std::string> texts;
        for (const auto& bytes : Replies(4010)) {
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            // The number ahead of the text has to be read off first, since the message is read in
            // sequence.
            msg.X_GetInt();
            texts.push_back(NarrowText(msg.GetString()));
        }
        return texts;
    }
};

TEST_F(IPortQueryTest, ListsAreReadInBatchesOfTheQuerySize) {
    Library(95, 95, 1);
    StartPlaying();
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    // 95 rows at 40 a batch: 40 + 40 leaves 15, and the last batch asks for just those.
    EXPECT_EQ(BatchSizes(), (std::vector<int>{40, 40, 15}));
    ASSERT_EQ(artists->NData(), 95);
    EXPECT_EQ(artists->Data(94)->Text(), "Artist 095");
    // Row indices count from 0 while the numbered names count from 1, so row 94 is "Artist 095".
    EXPECT_EQ(artists->Data(94)->First(), 94);
    EXPECT_TRUE(Traced("ITEM 95/95 : Artist 095"));
    EXPECT_TRUE(Traced("Query Success TYPE = 1 : Received 95 Items"));
}

TEST_F(IPortQueryTest, RowsCarryTheIndicesOfTheirType) {
    StartPlaying();
    struct Case {
        int type, first, second;
        std::vector<std::string> texts;
        // The expected indices of the list's first row only; the texts cover all rows.
        int rowFirst, rowSecond, rowThird;
    };
    // Requests name their parent by index: artist 1 is Beatles, as Abba is 0, and {5, 1, 0} is
    // that artist's album 0, Abbey Road. The tabs belong to the texts and differ by type. Type 3
    // runs album by album, so "Help!" follows "Something", and type 7 keeps the playlist's own
    // order.
    const std::vector<Case> cases = {
        {0, 0, 0, {"Come Together\t\t", "Help!\t\t", "Something\t\t", "Waterloo\t\t"}, 0, 0, 0},
        {2, 0, 0, {"Abbey Road", "Help!", "Waterloo"}, 0, 0, 0},
        {6, 0, 0, {"Favourites"}, 0, 0, 0},
        {3, 1, 0, {"Come Together\t", "Something\t", "Help!\t"}, 1, 0, 0},
        {5, 1, 0, {"Come Together", "Something"}, 1, 0, 0},
        {7, 0, 0, {"Waterloo\t", "Come Together\t"}, 0, 0, 0},
        {12, 0, 0, {"Come Together", "Something"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto list = Browse(c.type, c.first, c.second);
        ASSERT_NE(list, nullptr) << c.type;
        EXPECT_EQ(Texts(*list), c.texts) << c.type;
        const auto row = list->Data(0);
        EXPECT_EQ(std::vector<int>({row->First(), row->Second(), row->Third()}),
                  std::vector<int>({c.rowFirst, c.rowSecond, c.rowThird}))
            << c.type;
    }
    // One album by its row: its name, and its artist as the row's data.
    iport->HandleSortRequest(15, 0, 1, 0, &panel, kSink, 4067);
    // Without this wait the loop below could find no query of type 15 and pass without checking a
    // thing.
    ASSERT_TRUE(PassUntil([&] {
        for (const auto& query : iport->Queries())
            if (query->Type() == 15 && query->State() == 2) return true;
        return false;
    }));
    for (const auto& query : iport->Queries()) {
        if (query->Type() != 15) continue;
        ASSERT_EQ(query->NData(), 1);
        EXPECT_EQ(query->Data(0)->Text(), "Help!");
        EXPECT_EQ(query->Data(0)->StringData(), "Beatles");
        EXPECT_EQ(iport->ArtistName(15, *query->Data(0)), "Beatles");
    }
    // Other rows find their artist in the artists list by their first index.
    auto albums = Browse(4, 1, 0);
    ASSERT_NE(albums, nullptr);
    // No artists list has been read in this test yet, so the name comes back empty rather than as
    // an error. Once Browse(1, 0, 0) has fetched the list, the same row's first index, 1, finds
    // "Beatles".
    EXPECT_EQ(iport->ArtistName(4, *albums->Data(1)), "");
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    EXPECT_EQ(iport->ArtistName(4, *albums->Data(1)), "Beatles");
    EXPECT_EQ(iport->AlbumName(4, *albums->Data(1)), "Help!");
}

TEST_F(IPortQueryTest, ALongPlaylistIsSummedUpAndStillPlays) {
    Library(600, 10, 3, true);
    StartPlaying();
    auto playlist = Browse(7, 0, 0);
    ASSERT_NE(playlist, nullptr);
    // The 600 tracks become a single row that gives their number.
    EXPECT_EQ(Texts(*playlist), std::vector<std::string>{"Playlist:\t600 Tracks"});
    // No command 38 went out, so the summary was made without reading the names.
    EXPECT_TRUE(BatchSizes().empty());
    // Item 10 is the track to start at; it shows up below as the dock's position, with the whole
    // playlist queued and not just the rows from there on.
    ASSERT_TRUE(iport->HandleAddSortItem(7, 0, 0, 10, 1));
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(20); }) == 1; }));
    // Library left one track in the queue, so 600 shows that the playlist replaced it.
    EXPECT_EQ(Dock([](IPortDock& d) { return d.NowPlayingTitles().size(); }), 600u);
    EXPECT_EQ(Dock([](IPortDock& d) { return d.Position(); }), 10);
}

TEST_F(IPortQueryTest, PanelsShareAQueryAndLaterOnesGetItAtOnce) {
    StartPlaying();
    iport->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    iport->HandleSortRequest(1, 0, 0, 0, &otherPanel, kSink, 0);
    // The same type and indices from a second panel join the waiting query as another client
    // instead of adding one.
    ASSERT_EQ(iport->Queries().size(), 1u);
    EXPECT_EQ(iport->Queries()[0]->NClients(), 2);
    ASSERT_TRUE(PassUntil([&] { return !Replies(CDBQuery::kListReply, otherPanel).empty(); }));
    // The first panel has its single reply by the time the other one is served.
    EXPECT_EQ(Replies(CDBQuery::kListReply).size(), 1u);
    const int reads = Dock([](IPortDock& d) { return d.Count(38); });
    iport->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    // No pass runs between the request and this check: a finished list is answered inside
    // HandleSortRequest. Replies adds up over the test, hence 2.
    EXPECT_EQ(Replies(CDBQuery::kListReply).size(), 2u);
    // A few passes give an unwanted read the chance to show in the count.
    Passes(5);
    EXPECT_EQ(Dock([](IPortDock& d) { return d.Count(38); }), reads);
}

TEST_F(IPortQueryTest, ANewRequestSupersedesThePanelsOlderOne) {
    StartPlaying();
    iport->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    iport->HandleSortRequest(2, 0, 0, 0, &panel, kSink, 0);
    // The superseded query stays in the list without clients; it is put back, not deleted, and
    // still gets read further down.
    std::shared_ptr<CDBQuery> artists = iport->FindQuery(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(artists->NClients(), 0);
    // Queries with panels waiting go first.
    ASSERT_TRUE(PassUntil([&] { return iport->FindQuery(2, 0, 0)->State() == 2; }));
    // The artists were asked for first, so finding them unfinished here shows that the order of
    // arrival did not decide.
    EXPECT_NE(artists->State(), 2);
    EXPECT_TRUE(PassUntil([&] { return artists->State() == 2; }));
}

TEST_F(IPortQueryTest, ARunningQueryLeftWithoutPanelsStopsAndWaitsItsTurn) {
    Library(95, 95, 1);
    StartPlaying();
    // The artists list runs on the comm thread, its dock holding the first batch back.
    iport->HandleSortRequest(1, 0, 0, 0, &panel, kSink, 0);
    // The comm pass's reads run on the clock, which only the test moves.
    std::optional<qmtest::ClockTicker> ticker(std::in_place, clock, 10);
    std::thread comm([&] { system->CommPass(); });
    bool running = false;
    // The count is checked and the hold set within one Dock call, as soon as the first read is
    // seen. The loop gives up after 5000 tries, so a query that does not start fails the test
    // instead of hanging it.
    for (int i = 0; i < 5000 && !running; ++i) {
        running = Dock([](IPortDock& d) {
            if (d.Count(38) > 0) d.Hold(true);
            return d.Count(38) > 0;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The panel moves on to the playlists: the artists list is cancelled for a later retry.
    iport->HandleSortRequest(6, 0, 0, 0, &panel, kSink, 0);
    std::shared_ptr<CDBQuery> artists = iport->FindQuery(1, 0, 0);
    // State 6 marks a run that was cancelled but is to be tried again.
    EXPECT_EQ(artists->State(), 6);
    // The dock has to let go before the join, as the comm thread is waiting for its answer. The
    // ticker stops only after the join, because that thread's reads need the clock to move.
    Dock([](IPortDock& d) { d.Release(); });
    comm.join();
    ticker.reset();
    // Checked only now: a failed ASSERT returns from the test, and destroying a thread that has
    // not been joined ends the program.
    ASSERT_TRUE(running);
    // The rows read before the cancel are kept, and the retry goes on from their number.
    EXPECT_LT(artists->NData(), 95);
    // The cancelled run's reads wait out their time on the clock.
    ASSERT_TRUE(ClockUntil([&] { return iport->FindQuery(6, 0, 0)->State() == 2 && artists->State() == 2; }, 10));
    EXPECT_TRUE(Traced("READDING RETRY QUERY TYPE All Artists"));
    EXPECT_TRUE(Traced("RESUMING QUERY AT POSITION"));
    // Exactly 95 rows: the resumed run neither lost any nor added the first ones twice.
    EXPECT_EQ(artists->NData(), 95);
}

TEST_F(IPortQueryTest, AWrongRecordFailsTheRunAndTheRetryResumes) {
    StartPlaying();
    Dock([](IPortDock& d) { d.SetFault(IPortDock::Fault::kSkipRecord); });
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    // The dock skips record 0 and sends record 1, which the run refuses because its place in the
    // list is 0.
    EXPECT_TRUE(Traced("ERROR: Got Record 1: expected :0"));
    EXPECT_TRUE(Traced("READDING RETRY QUERY"));
    // The refused record left no row behind, so the retry yields both artists once and in order.
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles"}));
}

TEST_F(IPortQueryTest, AQueryThatNeverGetsThroughIsDropped) {
    StartPlaying();
    // No such artist: the selection fails every time.
    iport->HandleSortRequest(4, 7, 0, 0, nullptr, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Traced("DELETING CANCELEED QUERY"); }));
    // The number of 43 commands sent by the time the query is dropped; that the artist index above
    // is also 7 has no bearing on it.
    EXPECT_EQ(Dock([](IPortDock& d) { return d.Count(43); }), 7);
    EXPECT_EQ(iport->FindQuery(4, 7, 0), nullptr);
}

TEST_F(IPortQueryTest, TheOldestDoneTemporaryQueriesAreTrimmed) {
    Library(501, 501, 1);
    StartPlaying();
    // Each request names another artist, so none are shared, and without a panel they have no
    // clients that would wait for them.
    for (int artist = 0; artist < 501; ++artist) iport->HandleSortRequest(3, artist, 0, 0, nullptr, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return Traced("DELETING TEMP QUERY"); }));
    // One over the 500 that remain, so a single query goes: artist 0, the first one asked for.
    EXPECT_EQ(TraceCount("DELETING TEMP QUERY"), 1);
    EXPECT_EQ(iport->FindQuery(3, 0, 0), nullptr);
    EXPECT_NE(iport->FindQuery(3, 500, 0), nullptr);
    EXPECT_EQ(iport->Queries().size(), 500u);
}

TEST_F(IPortQueryTest, ProgressReachesThePanelInItsLanguage) {
    Dock([](IPortDock& d) { d.SetName("Den's iPod"); });
    StartPlaying();
    struct Case {
        const char* translation;
        std::string shown;
    };
    // A translation that asks for other arguments than its key is refused: the key stands.
    const std::vector<Case> cases = {{"%s: l\xE4" "dt %d %%", "Den's iPod: l\xE4" "dt 0 %"},
                                     {"%d %s", "Den's iPod: Loading 0 %"}};
    // Doubles as the number of progress texts expected so far. Each case also needs a list type of
    // its own, since a list already read would be answered without a run to report on.
    int type = 1;
    for (const Case& c : cases) {
        // The table is replaced before the request, so the report of this case finds its own
        // translation.
        Translate("%s: Loading %d %%", c.translation);
        // The run waits for the dock on the comm thread while the idle pass reports.
        Dock([](IPortDock& d) { d.Hold(true); });
        iport->HandleSortRequest(type, 0, 0, 0, &panel, kSink, 0);
        std::optional<qmtest::ClockTicker> ticker(std::in_place, clock, 10);
        std::thread comm([&] { system->CommPass(); });
        bool shown = false;
        for (int i = 0; i < 2000 && !shown; ++i) {
            system->IdlePass();
            shown = ProgressTexts().size() == static_cast<std::size_t>(type);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // As long as the dock holds back, no row arrives and the text stays at 0 %. Release comes
        // before the join, which would otherwise wait for the held read.
        Dock([](IPortDock& d) { d.Release(); });
        comm.join();
        ticker.reset();
        ASSERT_TRUE(shown) << c.translation;
        EXPECT_EQ(ProgressTexts().back(), c.shown);
        // The list is finished before the next case, so that the next hold catches the next query
        // and not the rest of this one.
        ASSERT_TRUE(PassUntil([&] { return iport->FindQuery(type, 0, 0)->State() == 2; }));
        ++type;
    }
}

TEST_F(IPortQueryTest, StoredQueriesComeBackAndAreRefreshedWhenOld) {
    StartPlaying();
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    ASSERT_NE(Browse(3, 1, 0), nullptr);
    ASSERT_TRUE(RestartHouse());
    // The restart makes new components, so the pointer from before must not be used any more.
    iport = Component<CIPort>("iPort");
    ASSERT_NE(iport, nullptr);
    // Only the lists kept for reuse are stored.
    ASSERT_EQ(iport->Queries().size(), 1u);
    // The rows are back, yet the state is 1 and not the 2 of a list read in this run.
    EXPECT_EQ(iport->Queries()[0]->State(), 1);
    EXPECT_EQ(Texts(*iport->Queries()[0]), (std::vector<std::string>{"Abba", "Beatles"}));
    EXPECT_EQ(iport->Queries()[0]->IPodName(), "Dock iPod");

    // Counted before the dock is connected again, so any read after this belongs to the refresh.
    const int reads = Dock([](IPortDock& d) { return d.Count(38); });
    ASSERT_TRUE(PassUntil([&] { return iport->IsConnected(); }));
    CQMTime later;
    later.AddMinutes(6);
    // With the local time six minutes on, the stored list counts as old.
    clock.SetLocalTime(later.GetSystemTime());
    Advance(CIPort::kHoldMs);
    ASSERT_TRUE(PassUntil([&] { return iport->Present(); }));
    // The hold time passes twice: once before the iPod counts as present and once more before the
    // refresh.
    Advance(CIPort::kHoldMs);
    ASSERT_TRUE(PassUntil([&] { return Traced("REFRESHING OLD QUERY"); }));
    // The trace only announces the refresh; a higher count of 38 shows that the dock was really
    // read.
    EXPECT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(38); }) > reads; }));
}

TEST_F(IPortQueryTest, TheStoredFormBeforeVersion176HasAnExtraNumber) {
    Start();
    CQMFile out(CQMString("C:\\QUERY.DAT"));
    ASSERT_TRUE(out.Open(CQMFile::kWrite));
    CDBQuery rows(1, 0, 0, -1, 1);
    // The fields go out in the order Read takes them: four numbers that match the arguments of
    // rows, the rows themselves, the name, the time and three closing numbers. The 99 is there to
    // stand out: taken for the kind, it would fail the check of Kind below.
    ASSERT_TRUE(out.WriteInt(1) && out.WriteInt(0) && out.WriteInt(0) && out.WriteInt(-1) && rows.Write(&out, 175) &&
                out.WriteString(CQMString("Old iPod")) && out.WriteTime(CQMTime()) && out.WriteInt(2) &&
                out.WriteInt(99) && out.WriteInt(0));
    // Closed before it is opened for reading, so that everything written is in the file.
    out.Close();
    CQMFile in(CQMString("C:\\QUERY.DAT"));
    ASSERT_TRUE(in.Open(CQMFile::kRead));
    // The file as written holds no version, so the caller has to pass the 175 used for the rows.
    std::shared_ptr<CIPortQuery> query = CIPortQuery::Read(iport, &in, 175);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->State(), 0);
    EXPECT_EQ(query->Kind(), 0);
    EXPECT_EQ(query->IPodName(), "Old iPod");
}

}  // namespace
