/*
 * Checks how the artist and genre lists load from a scripted library server and what they paint
 * meanwhile. A test first tells the server how to behave (hold rows, leave lists unanswered, give
 * a prepared reply), then has the list send its request, and pumps until the awaited state is
 * reached. That order matters, because a request sent before the setup could get the ordinary
 * answer. Drawing a row makes it ask for its entry, and at most 51 such requests are in flight
 * while the rest wait in a queue. The later tests cover lost links, the state text and refused
 * counts.
 */
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/library/genrelist.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/ui/editwnd.h"

namespace librarytest {
namespace {

constexpr int kTap = 900;
constexpr int kDone = 901;
// Must equal the number of artists the fixture's library answers with; the tests compare the
// complete list with it.
constexpr int kRows = 80;
constexpr int kVisible = 17;  // 480 / 30 and the part of one more

class AudioListBoxTest : public LibraryTest {
protected:
    // Pass false when the server leaves the list unanswered or its reply will be refused: the list
    // never becomes complete then, and the wait below would fail.
    CArtistList* MakeArtists(bool answered = true) {
        list = Place(new CArtistList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, 902, 0));
        list->RequestAll();
        if (answered) {
            EXPECT_TRUE(PumpUntil([this] { return list->IsComplete() != 0; }));
        }
        return list;
    }
    // Rows 0 .. n - 1 drawn: each asks for its entry.
    void Draw(int n) {
        // Reading the column text stands in for painting the row. A row that has already asked
        // does not ask twice, so drawing 60 rows after the first screen adds 43 requests, not 60.
        for (int i = 0; i < n; ++i) ColumnText(Row(list, i), 0);
    }
    int DoneCommands() const { return static_cast<int>(std::count(page->commands.begin(), page->commands.end(), kDone)); }

    // The list made last. MakeArtists overwrites the pointer without deleting, so a test that
    // makes several removes and deletes each one itself.
    CArtistList* list = nullptr;
};

TEST_F(AudioListBoxTest, SixtyRowsPutFiftyOneOnTheWireAndEachAnswerSendsOneQueued) {
    library.HoldRows(true);
    MakeArtists();
    ASSERT_EQ(list->GetCount(), kRows);
    PumpUntil([this] { return library.Unanswered() == kVisible; });
    // The pump's result is ignored above so that a failure here prints the visible range.
    ASSERT_EQ(library.Unanswered(), kVisible) << list->GetFirstVisibleIndex() << " " << list->GetLastVisibleIndex();  // the first screen at once
    Draw(60);
    // The first screen already has 17 requests out, so 34 more fill the flight to 51 and the last
    // 9 of the 60 rows wait.
    EXPECT_EQ(list->GetInFlight(), 51);
    EXPECT_EQ(list->GetQueuedCount(), 9);
    ASSERT_TRUE(PumpUntil([this] { return library.Unanswered() == 51; }));

    library.ReleaseRows(1);
    // One answer frees one place and the head of the queue takes it: 52 requests sent in all,
    // still 51 in flight, 8 waiting.
    ASSERT_TRUE(PumpUntil([this] { return library.RowRequests() == 52; }));
    EXPECT_EQ(list->GetInFlight(), 51);
    EXPECT_EQ(list->GetQueuedCount(), 8);
    EXPECT_TRUE(Row(list, 0)->IsLoaded());

    library.HoldRows(false);
    library.ReleaseRows();
    ASSERT_TRUE(PumpUntil([this] { return list->GetInFlight() == 0 && DoneCommands() > 0; }));
    EXPECT_EQ(library.RowRequests(), 60);
    EXPECT_EQ(list->GetQueuedCount(), 0);
    // One command for the whole load, not one for each answered row.
    EXPECT_EQ(DoneCommands(), 1);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(Row(list, i)->IsLoaded()) << i;
    // Row 60 was never drawn, so it never asked.
    EXPECT_FALSE(Row(list, 60)->IsLoaded());
}

TEST_F(AudioListBoxTest, AJumpOfMoreThanAPageDropsTheQueueKeepsTheFlightAndTheNewViewAsks) {
    library.HoldRows(true);
    MakeArtists();
    Draw(60);
    ASSERT_EQ(list->GetQueuedCount(), 9);
    {
        CQMDC dc(list);
        // 80 rows of 30 pixels in a 480 pixel view can scroll to 1920, so 1860 is reachable and
        // puts row 62 exactly at the top, with rows 62 to 77 in view.
        list->ScrollTo(&dc, 62 * 30);
    }
    EXPECT_EQ(list->GetInFlight(), 51);
    // Rows 51-59 lost their place in the queue; the new view's rows queued theirs.
    for (int i = 51; i < 60; ++i) EXPECT_EQ(Row(list, i)->GetState() & CLBAudioItem::kRequested, 0) << i;
    for (int i = 62; i < 62 + kVisible - 1; ++i) EXPECT_NE(Row(list, i)->GetState() & CLBAudioItem::kRequested, 0) << i;
    // The 51 unanswered requests still fill the flight, so the 16 rows of the new view can only
    // queue.
    EXPECT_GE(list->GetQueuedCount(), kVisible - 1);
    EXPECT_GT(TextPixels(list, {0, 0, 400, 480}), 0);  // painted in place
    // A row that lost its place asks again when it is drawn.
    ColumnText(Row(list, 55), 0);
    EXPECT_NE(Row(list, 55)->GetState() & CLBAudioItem::kRequested, 0);
}

TEST_F(AudioListBoxTest, ALostLinkDropsTheQueueAndTheCountAndTheRowsAskAgainWhenItIsBack) {
    library.HoldRows(true);
    MakeArtists();
    Draw(60);
    ASSERT_TRUE(PumpUntil([this] { return library.Unanswered() == 51; }));
    // Nothing has been answered yet, so this counts the 51 requests that the drop will void.
    const int before = library.RowRequests();
    // The main window zooms its connecting screen in while the link is down: time must pass.
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    // The count starts again from 0: 51 rows ask at once, 9 wait.
    ASSERT_TRUE(PumpUntil([&] { return server.IsConnected() && library.RowRequests() == before + 51; }));
    EXPECT_EQ(list->GetInFlight(), 51);
    EXPECT_EQ(list->GetQueuedCount(), 9);
    library.HoldRows(false);
    library.ReleaseRows();
    ASSERT_TRUE(PumpUntil([this] { return list->GetInFlight() == 0 && Row(list, 59)->IsLoaded(); }));
    // The complete list keeps its rows; each row that waited asked once more.
    EXPECT_EQ(list->GetCount(), kRows);
    // All 60 rows ask again, the 51 that were in flight as well as the 9 that were queued.
    EXPECT_EQ(library.RowRequests(), before + 60);
    EXPECT_EQ(library.ListRequests().size(), 1u);
}

TEST_F(AudioListBoxTest, AnIncompleteListAsksAgainWithANewSinkAndTheOldAnswerIsNotDelivered) {
    library.SetListAnswers(false);
    MakeArtists(false);
    ASSERT_TRUE(PumpUntil([this] { return library.ListRequests().size() == 1; }));
    // Kept because the list takes a new ID when it asks again.
    const std::int16_t old = list->ID();
    // The main window zooms its connecting screen in while the link is down: time must pass.
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([this] { return library.ListRequests().size() == 2; }));
    EXPECT_NE(list->ID(), old);
    // The stale answer goes first: if it were delivered, it would be handled before the good one.
    // The final count of 2, not 5, comes from the two names sent to the new ID.
    controller.SendNow(musiclibrary::Server::Count(old, 5).Bytes());
    controller.SendNow(musiclibrary::Server::LetterCounts(list->ID(), {"Abba", "Beck"}).Bytes());
    ASSERT_TRUE(PumpUntil([this] { return list->IsComplete() != 0; }));
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(AudioListBoxTest, SearchingBeforeAReplyNoItemsAfterAnEmptyOneNeitherUnderTheProgressBox) {
    library.SetListAnswers(false);
    auto* genres = Place(new CGenreList(page, {0, 0, 400, 480}, zone.get(), kTap, 903, kDone, 0));
    genres->RequestAll();
    PaintAll();
    const CQMRect body{0, 0, 400, 480};
    // Pixel counts tell the texts apart without reading them: another text covers another number
    // of pixels.
    const int searching = TextPixels(genres, body);
    EXPECT_GT(searching, 0);

    // 37 percent in a narrow list: the percent; in a wide one the record's text.
    CQMMSG progress(genres->ID(), CAudioListBox::kMsgProgress);
    progress.PutInt(37);
    progress.PutString(CQMString("Looking in the library"));
    controller.SendNow(qmtest::WireRecord::From(progress).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return genres->GetProgressBox() != nullptr; }));
    EXPECT_EQ(genres->GetProgressBox()->GetText(), CQMString("Looking in the library"));
    EXPECT_EQ(genres->GetProgressBox()->GetValue(), 37);
    PaintAll();
    EXPECT_NE(TextPixels(genres, body), searching);

    controller.SendNow(musiclibrary::Server::Count(genres->ID(), 0).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return genres->ReplyReceived() != 0; }));
    // Even an empty reply ends the wait, so the progress box goes and the state text returns.
    EXPECT_EQ(genres->GetProgressBox(), nullptr);
    PaintAll();
    const int noItems = TextPixels(genres, body);
    EXPECT_GT(noItems, 0);
    EXPECT_LT(noItems, searching);  // "No Items" is the shorter text

    auto* narrow = Place(new CGenreList(page, {420, 0, 300, 480}, zone.get(), kTap, 903, kDone, 0));
    CQMMSG again(narrow->ID(), CAudioListBox::kMsgProgress);
    again.PutInt(37);
    again.PutString(CQMString("Looking in the library"));
    controller.SendNow(qmtest::WireRecord::From(again).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return narrow->GetProgressBox() != nullptr; }));
    EXPECT_EQ(narrow->GetProgressBox()->GetText(), CQMString("37 %"));
}

TEST_F(AudioListBoxTest, TheStateTextStandsInTheMiddleOfTheList) {
    library.SetListAnswers(false);
    MakeArtists(false);
    PaintAll();
    EXPECT_GT(TextPixels(list, {0, 220, 400, 40}), 0);
    // The middle of 480 is 240, so the text must lie within 220 to 260. Pixel counts are not
    // negative, so a sum of 0 means both outer parts are blank.
    EXPECT_EQ(TextPixels(list, {0, 0, 400, 220}) + TextPixels(list, {0, 260, 400, 220}), 0);
}

TEST_F(AudioListBoxTest, AReplyThatNeverComesLeavesSearchingAndThePanelGoesOn) {
    library.SetListAnswers(false);
    MakeArtists(false);
    int passes = 0;
    // The condition counts its own calls, so reaching 20 shows that the loop keeps turning while
    // the request is unanswered.
    EXPECT_TRUE(LoopUntil([&] { return ++passes == 20; }));
    PaintAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(list->ReplyReceived());
    EXPECT_GT(TextPixels(list, {0, 0, 400, 480}), 0);
}

TEST_F(AudioListBoxTest, RowCountsTheControllerCannotMeanAreRefusedAndLeaveTheListEmpty) {
    const auto letters = [](std::int32_t third, std::int32_t fourth) {
        qmtest::WireRecord record{0, 4065, {}};
        // 28 counts of 1 except at the zero-based places 3 and 4. With 1 and 70000 they sum to
        // 70027; with -70000 and 70000 to just 26, so checking the sum alone would let that reply
        // through.
        for (int i = 0; i < 28; ++i) qmtest::AppendInt32(record.data, i == 3 ? third : i == 4 ? fourth : 1);
        return record;
    };
    const std::vector<qmtest::WireRecord> replies[] = {
        {letters(1, 70000)},
        {letters(-70000, 70000)},  // a sum in range made of counts that are not
        {qmtest::WireRecord{0, 4065, {1, 0, 0, 0, 2, 0}}},  // short
    };
    for (const auto& reply : replies) {
        library.AnswerNextList(reply);
        MakeArtists(false);
        ASSERT_TRUE(PumpUntil([this] { return list->ReplyReceived() != 0; }));
        EXPECT_EQ(list->GetCount(), 0);
        // A refused reply counts as received but does not complete the list.
        EXPECT_FALSE(list->IsComplete());
        page->RemoveChild(list);
        delete list;
    }
    EXPECT_TRUE(debug.Contains(u"A: audiolb(line"));

    auto* genres = Place(new CGenreList(page, {0, 0, 400, 480}, zone.get(), kTap, 903, kDone, 0));
    // One below zero, and one more than 16 bits can hold.
    for (std::int32_t count : {-1, 65536}) {
        library.AnswerNextList({musiclibrary::Server::Count(0, count)});
        genres->Refresh();
        ASSERT_TRUE(PumpUntil([&] { return genres->ReplyReceived() != 0; }));
        EXPECT_EQ(genres->GetCount(), 0) << count;
    }
}

}  // namespace
}  // namespace librarytest
