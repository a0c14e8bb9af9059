// The movie library against a movie unit on the fake controller: its requests, the genre, title
// and state replies, the covers and their decoration, the cover popup and the text title list.
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/movies/discreplies.h"
#include "brevant/pages/media/movies/dvdalbum.h"
#include "brevant/pages/media/movies/dvdtitlelist.h"
#include "brevant/pages/media/movies/moviepopup.h"
#include "brevant/pages/media/controls/tests/moviefixture.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/pages/photos/tests/viewerfixture.h"
#include "common/qmassert.h"
#include "platform/windowmessage.h"

namespace {

using namespace movietest;
using Ints = std::vector<std::int32_t>;

class MovieLibraryTest : public MovieTest {
protected:
    // The cover page of size value 1 with the first genre's covers made.
    CMovieLibraryPage* CoverPage(int size = 1) {
        CMovieLibraryPage* library = Make(148, size);
        EXPECT_TRUE(PumpUntil([&] { return library->GetAlbum() && library->GetAlbum()->GetItemCount() == 4; }));
        return library;
    }
    // Idle passes until every cover shown has come and been decoded.
    void LoadCovers(CMovieLibraryPage* library) { SettleRequests(library->GetAlbum()); }
    CPhotoItem* CoverOf(CMovieLibraryPage* library, int titleId) {
        CDvdAlbum* album = library->GetAlbum();
        for (int i = 0; i < album->GetItemCount(); ++i)
            if (album->GetItem(i)->GetIndex() == titleId) return album->GetItem(i);
        return nullptr;
    }
    // The rows of a picture that hold white: the height of what was written on it.
    static int WhiteRows(CDIBDC* picture) {
        int rows = 0;
        for (int y = 0; y < picture->m_height; ++y) {
            const std::uint16_t* row = picture->GetPixelAddress(0, y);
            rows += std::find(row, row + picture->m_width, 0xFFFF) != row + picture->m_width;
        }
        return rows;
    }
    int Count(std::int16_t id) const {
        const auto received = controller.Received();
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [id](const qmtest::WireRecord& r) { return r.messageId == id; }));
    }
    // The tapped cover's popup, opened as a tap opens it.
    CMoviePopup* Tap(CMovieLibraryPage* library, int position) {
        library->GetCoverList()->SelectIndex(position, 0);
        Animated([&] { library->SendCommand(CMovieLibraryPage::kCoverCommand); });
        return dynamic_cast<CMoviePopup*>(wnd->GetPopupContent());
    }
    void Pen(int x, int y) {
        Animated([&] {
            wnd->OnPenInput(platform::kWmPenDown, x, y, 1);
            wnd->OnPenInput(platform::kWmPenUp, x, y, 0);
        });
    }
};

TEST_F(MovieLibraryTest, ThePageSubscribesAsksForGenresAndHearsOnlyItsUnit) {
    CMovieLibraryPage* library = Make(148, 2);
    const int sink = library->ID();
    EXPECT_EQ(Sent(movieunit::kMsgSubscribe), (Ints{kUnit, sink}));
    EXPECT_EQ(Sent(movieunit::kMsgGenresRequest), (Ints{kUnit}));
    EXPECT_EQ(library->GetCoverWidth(), 120);
    EXPECT_EQ(library->GetCoverHeight(), 160);

    // The genres fill the list, the first is chosen and its covers and the play state asked.
    ASSERT_TRUE(PumpUntil([&] { return library->GetGenreList()->GetCount() == 3; }));
    EXPECT_EQ(library->GetGenreList()->GetSelectedIndex(), 0);
    EXPECT_EQ(Sent(movieunit::kMsgTitlesRequest), (Ints{kUnit, 0}));
    EXPECT_EQ(Sent(movieunit::kMsgInfoRequest), (Ints{kUnit}));

    // Another unit's records are left alone; its own notice asks for the genres again.
    Push(movieunit::Genres(sink, kUnit + 1, {"Other"}), [] { return true; });
    Push(movieunit::Notice(kUnit + 1), [] { return true; });
    Push(movieunit::Notice(kUnit), [&] { return Count(movieunit::kMsgGenresRequest) == 2; });
    EXPECT_EQ(Sent(movieunit::kMsgGenresRequest), (Ints{kUnit}));
    ASSERT_TRUE(PumpUntil([&] { return Count(movieunit::kMsgTitlesRequest) == 2; }));
    EXPECT_EQ(library->GetGenreList()->GetCount(), 3);
    EXPECT_EQ(Count(movieunit::kMsgGenresRequest), 2);

    Drop(library);
    EXPECT_EQ(Sent(movieunit::kMsgUnsubscribe), (Ints{kUnit, sink}));
}

TEST_F(MovieLibraryTest, AUnitWithoutGenresShowsNoGenresAndStillAsksForThePlayState) {
    unit->SetGenres({});
    CMovieLibraryPage* library = Make(148);
    ASSERT_TRUE(PumpUntil([&] { return Count(movieunit::kMsgInfoRequest) == 1; }));
    EXPECT_EQ(Sent(movieunit::kMsgInfoRequest), (Ints{kUnit}));
    EXPECT_EQ(library->GetGenreList()->GetCount(), 0);
    EXPECT_EQ(library->GetGenreList()->GetSelectedIndex(), -1);
    EXPECT_EQ(Count(movieunit::kMsgTitlesRequest), 0);
}

TEST_F(MovieLibraryTest, EachTitleReplyMakesANewAlbumWhoseCoversAreAskedByUnitTitleAndGenre) {
    CMovieLibraryPage* library = CoverPage();
    const int sink = library->ID();
    CDvdAlbum* album = library->GetAlbum();
    EXPECT_EQ(album->GetAlbumID(), kUnit);
    EXPECT_EQ(album->GetGenreIndex(), 0);
    EXPECT_EQ(album->GetItem(0)->GetName(), CQMString("Slot 12 - Heat"));
    LoadCovers(library);
    std::vector<Ints> asked;
    for (const movieunit::CoverRequest& r : unit->CoverRequests())
        asked.push_back(Ints(r.values.begin() + 1, r.values.end()));
    EXPECT_EQ(asked, (std::vector<Ints>{{90, 120, kUnit, 101, 0},
                                        {90, 120, kUnit, 102, 0},
                                        {90, 120, kUnit, 103, 0},
                                        {90, 120, kUnit, 104, 0}}));

    library->GetGenreList()->SelectIndex(1, 0);
    library->SendCommand(CMovieLibraryPage::kGenreCommand);
    ASSERT_TRUE(PumpUntil([&] { return library->GetAlbum()->GetGenreIndex() == 1; }));
    EXPECT_EQ(library->GetAlbum()->GetItemCount(), 3);
    EXPECT_EQ(library->GetCoverList()->GetAlbum(), library->GetAlbum());

    // A title list longer than its record gives what the record holds.
    qmtest::WireRecord cut = movieunit::Titles(sink, kUnit, {{301, "Alien"}, {302, "Big"}});
    qmtest::AppendInt32(cut.data, 0);
    cut.data[4] = 9;  // the count
    Push(cut, [&] { return library->GetAlbum()->GetItemCount() == 2; });
}

TEST_F(MovieLibraryTest, ThePlayStateMarksThePlayingCoverAndACountOfZeroLeavesTheMarks) {
    CMovieLibraryPage* library = CoverPage();
    const int sink = library->ID();
    const struct {
        int state;
        int title;
        COLORREF colour;
    } cases[] = {{1001, 102, kPlaying}, {1002, 103, kPaused}, {1004, 101, kThird}, {1003, 104, RGB(255, 0, 0)}};
    for (const auto& c : cases) {
        Push(movieunit::State(sink, kUnit, {c.state, {c.title}}), [&] { return library->GetPlayState() == c.state; });
        for (int id : {101, 102, 103, 104}) {
            EXPECT_EQ(CoverOf(library, id)->GetHighlight(), id == c.title) << c.state << " " << id;
            if (id == c.title) {
                EXPECT_EQ(CoverOf(library, id)->GetHighlightColour(), c.colour) << c.state;
            }
        }
    }
    Push(movieunit::State(sink, kUnit, {1001, {}}), [&] { return library->GetPlayState() == 1001; });
    EXPECT_TRUE(CoverOf(library, 104)->GetHighlight());
    EXPECT_FALSE(CoverOf(library, 102)->GetHighlight());
}

TEST_F(MovieLibraryTest, BlankCoversGetTheirNameAndSlotCoversTheirNumber) {
    CMovieLibraryPage* library = CoverPage();
    LoadCovers(library);
    const struct {
        int title;
        int rows;
    } cases[] = {
        {101, 60},  // "Slot 12 - Heat": the digits at half the height
        {102, 0},   // "Slot 12": nothing after the digits
        {103, 20},  // "Heat" with a black first pixel: the name at a sixth
        {104, 0},   // "Ronin" on a cover that is not blank
    };
    for (const auto& c : cases) {
        CDIBDC* picture = CoverOf(library, c.title)->GetImage(CPhotoItem::kLevelThumb);
        ASSERT_NE(picture, nullptr) << c.title;
        EXPECT_EQ(WhiteRows(picture), c.rows) << c.title;
    }
}

TEST_F(MovieLibraryTest, ACoverThatCannotBeDecodedIsReportedAndLeftAlone) {
    *brokenTitle = 104;
    CMovieLibraryPage* library = CoverPage();
    LoadCovers(library);
    EXPECT_EQ(CoverOf(library, 104)->GetImage(CPhotoItem::kLevelThumb), nullptr);
    EXPECT_NE(CoverOf(library, 103)->GetImage(CPhotoItem::kLevelThumb), nullptr);
    qmtest::WireRecord report;
    ASSERT_TRUE(controller.WaitForRecord(kMsgAssertReport, &report));
    EXPECT_TRUE(phototest::Names(report, "dvdalbum"));
}

TEST(MoviePopupPlace, ThePopupIsCentredOnTheCoverAndKeptInsideTheScreen) {
    const struct {
        CQMRect cover;
        CQMRect popup;
    } cases[] = {
        {{340, 200, 120, 80}, {280, 80, 240, 320}},   // room all round: centred
        {{740, 200, 50, 60}, {550, 70, 240, 320}},    // right edge: 10 pixels inside
        {{0, 200, 40, 60}, {10, 70, 240, 320}},       // left edge
        {{340, 420, 120, 50}, {280, 150, 240, 320}},  // bottom: 10 pixels above it
        {{340, 0, 120, 40}, {280, 60, 240, 320}},     // top: below the bar
    };
    for (const auto& c : cases) {
        const CQMRect got = CMovieLibraryPage::PopupRect(c.cover, 800, 480, 60);
        EXPECT_EQ(got.x, c.popup.x) << c.cover.x << "," << c.cover.y;
        EXPECT_EQ(got.y, c.popup.y) << c.cover.x << "," << c.cover.y;
        EXPECT_EQ(got.width, 240);
        EXPECT_EQ(got.height, 320);
    }
}

TEST_F(MovieLibraryTest, ATappedCoverOpensItsPopupWhichPlaysTheTitleWhenTapped) {
    // Covers of 150 x 200: three columns, the third near the right edge.
    CMovieLibraryPage* library = CoverPage(3);
    LoadCovers(library);
    library->GetGenreList()->SelectIndex(1, 0);
    library->SendCommand(CMovieLibraryPage::kGenreCommand);
    ASSERT_TRUE(PumpUntil([&] { return library->GetAlbum()->GetGenreIndex() == 1; }));
    LoadCovers(library);

    ASSERT_EQ(library->GetCoverList()->GetColumns(), 3);
    CMoviePopup* popup = Tap(library, 2);
    ASSERT_NE(popup, nullptr);
    const CQMRect place = popup->GetScreenRect();
    EXPECT_EQ(place.width, 240);
    EXPECT_EQ(place.height, 320);
    EXPECT_EQ(place.x + place.width, 790);  // the last column's cover lies near the right edge
    EXPECT_GE(place.y, CTopBar::Height());

    // Laid out on its first idle pass: the cover at popup size with its caption across it.
    SettleRequests(library->GetAlbum());
    popup->OnIdle(0);
    ASSERT_NE(popup->GetImage(), nullptr);
    EXPECT_TRUE(viewertest::Shows(*popup->GetImage()->GetPixelAddress(5, 5), kCoverColour));
    EXPECT_EQ(*popup->GetImage()->GetPixelAddress(120, 160), 0xFFFF);

    Pen(place.x + 120, place.y + 40);
    EXPECT_EQ(Sent(movieunit::kMsgSelect), (Ints{kUnit, 1849, (1 << 16) | 203}));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    // A tap outside only closes it.
    ASSERT_NE(Tap(library, 0), nullptr);
    Pen(5, 5);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(Count(movieunit::kMsgSelect), 1);
}

TEST_F(MovieLibraryTest, ACoverPartlyOutOfSightIsScrolledIntoViewBeforeItsPopupOpens) {
    CMovieLibraryPage* library = CoverPage(3);  // two rows of 220 in a list 420 high
    CPhotoList* list = library->GetCoverList();
    ASSERT_EQ(list->GetScrollPos(), 0);
    CMoviePopup* popup = Tap(library, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(list->GetScrollPos(), 0);
    const CQMRect cell = list->GetSelectedCellRect();
    EXPECT_GE(cell.y, 0);
    EXPECT_LE(cell.y + cell.height - CPhotoList::kGap, list->GetHeight());  // the cell holds the row's gap
    const CQMRect screenCell(list->ToScreenX(cell.x), list->ToScreenY(cell.y), cell.width, cell.height);
    const CQMRect want = CMovieLibraryPage::PopupRect(screenCell, 800, 480, CTopBar::Height());
    EXPECT_EQ(popup->GetScreenRect(), want);
}

TEST_F(MovieLibraryTest, ANewTitleReplyClosesThePopupOfAnOldCover) {
    CMovieLibraryPage* library = CoverPage();
    ASSERT_NE(Tap(library, 2), nullptr);
    library->SendCommand(CMovieLibraryPage::kGenreCommand);
    ASSERT_TRUE(PumpUntil([&] { return wnd->GetPopupContent() == nullptr; }));
}

// The text list of type 146.

class TitleListTest : public MovieLibraryTest {
protected:
    void SetUp() override {
        MovieLibraryTest::SetUp();
        library = Make(146);
        titles = library->GetTitleList();
        ASSERT_NE(titles, nullptr);
        // The list asks for genre 0 itself and again once the page has the genres.
        ASSERT_TRUE(PumpUntil([&] {
            return library->GetGenreList()->GetCount() == 3 && titles->GetCount() == 4 &&
                   Count(movieunit::kMsgTitlesRequest) == 2;
        }));
    }
    void State(int state, Ints playing) {
        Push(movieunit::State(titles->ID(), kUnit, {state, playing}),
             [&] { return titles->GetPlayState() == state; });
    }
    void ChooseGenre(int genre, int rows) {
        library->GetGenreList()->SelectIndex(genre, 0);
        library->SendCommand(CMovieLibraryPage::kGenreCommand);
        ASSERT_TRUE(PumpUntil([&] { return titles->GetGenreIndex() == genre && titles->GetCount() == rows; }));
    }
    CMovieLibraryPage* library = nullptr;
    CDvdTitleList* titles = nullptr;
};

TEST_F(TitleListTest, TheListAsksForGenreZeroAndEachGenreChoiceAsksAgain) {
    EXPECT_EQ(Sent(movieunit::kMsgSubscribe), (Ints{kUnit, library->ID()}));
    EXPECT_EQ(Sent(movieunit::kMsgSubscribe), (Ints{kUnit, titles->ID()}));
    EXPECT_EQ(Sent(movieunit::kMsgTitlesRequest), (Ints{kUnit, 0}));
    EXPECT_EQ(Sent(movieunit::kMsgInfoRequest), (Ints{kUnit}));
    EXPECT_EQ(static_cast<CListTextItem*>(titles->GetItemAt(2))->GetText(), CQMString("Heat"));
    ChooseGenre(1, 3);
    EXPECT_EQ(static_cast<CListTextItem*>(titles->GetItemAt(0))->GetText(), CQMString("Amelie"));

    titles->SelectIndex(1, 0);
    titles->SendCommand(CDvdTitleList::kPlayCommand);
    EXPECT_EQ(Sent(movieunit::kMsgSelect), (Ints{kUnit, 1849, (1 << 16) | 202}));

    const int pageSink = library->ID();
    const int listSink = titles->ID();
    Drop(library);
    EXPECT_EQ(Sent(movieunit::kMsgUnsubscribe), (Ints{kUnit, pageSink}));
    EXPECT_EQ(Sent(movieunit::kMsgUnsubscribe), (Ints{kUnit, listSink}));
}

TEST_F(TitleListTest, TheShownGenresEntryOfTheStateIsThePlayingTitle) {
    ChooseGenre(1, 3);
    const struct {
        Ints playing;
        int title;
    } cases[] = {
        {{9, 202, 9}, 202},                    // three entries: the second is genre 1's
        {{201}, CDvdTitleList::kNoTitle},      // no entry for genre 1: none plays
        {{9, 203}, 203},                       // exactly up to genre 1
        {{}, CDvdTitleList::kNoTitle},         // none at all
    };
    int state = 1001;
    for (const auto& c : cases) {
        State(++state, c.playing);
        EXPECT_EQ(titles->GetPlayingTitle(), c.title) << c.playing.size();
    }
}

TEST_F(TitleListTest, ThePlayingRowIsPaintedInTheColourOfItsState) {
    const auto near = [](std::uint16_t got, COLORREF want) {
        const std::uint16_t w = ToRGB565(want);
        return std::abs((got >> 11) - (w >> 11)) <= 1 && std::abs(((got >> 5) & 63) - ((w >> 5) & 63)) <= 1 &&
               std::abs((got & 31) - (w & 31)) <= 1;
    };
    const struct {
        int state;
        COLORREF colour;
    } cases[] = {{1001, kPlaying}, {1002, kPaused}, {1004, kThird}};
    for (const auto& c : cases) {
        State(c.state, {104});
        PaintAll();
        const CQMRect row = titles->GetItemRect(titles->GetItemAt(3));
        const int x = titles->ToScreenX(row.x + row.width - 8);
        const int y = titles->ToScreenY(row.y + row.height / 2);
        EXPECT_TRUE(near(ScreenAt(x, y), c.colour)) << c.state << ": " << std::hex << ScreenAt(x, y);
        const CQMRect other = titles->GetItemRect(titles->GetItemAt(2));
        EXPECT_FALSE(near(ScreenAt(x, titles->ToScreenY(other.y + other.height / 2)), c.colour)) << c.state;
    }
}

// The readers of the unit's records.

TEST(DiscReplies, CountsAreBoundByTheRecordAndReadingStopsAtTheFirstFailure) {
    const auto record = [](std::int16_t id, std::function<void(CQMMSG&)> fill) {
        auto r = std::make_unique<CQMMSG>(0, id);
        r->PutInt(kUnit);
        fill(*r);
        r->ResetRead();
        return r;
    };
    auto genres = record(4701, [](CQMMSG& r) {
        r.PutInt(5);
        r.PutString(CQMString("Jazz"));
        r.PutString(CQMString("Rock"));
    });
    ASSERT_TRUE(IsDiscUnitRecord(genres.get(), kUnit));
    EXPECT_EQ(ReadDiscGenres(genres.get()).size(), 2u);

    auto huge = record(4701, [](CQMMSG& r) { r.PutInt(0x7fffffff); });
    ASSERT_TRUE(IsDiscUnitRecord(huge.get(), kUnit));
    EXPECT_TRUE(ReadDiscGenres(huge.get()).empty());

    auto titles = record(4691, [](CQMMSG& r) {
        r.PutInt(3);
        for (int i = 0; i < 2; ++i) {
            r.PutInt(10 + i);
            r.PutInt(0);
            r.PutString(CQMString("Title"));
        }
        r.PutInt(12);  // the third title is cut short before its name
        r.PutInt(0);
    });
    ASSERT_TRUE(IsDiscUnitRecord(titles.get(), kUnit));
    const std::vector<CDiscTitle> read = ReadDiscTitles(titles.get());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].id, 11);

    auto state = record(4693, [](CQMMSG& r) {
        r.PutInt(1001);
        r.PutInt(3);
        r.PutInt(7);
        r.PutInt(8);
    });
    ASSERT_TRUE(IsDiscUnitRecord(state.get(), kUnit));
    CDiscState s;
    ASSERT_TRUE(ReadDiscState(state.get(), &s));
    EXPECT_EQ(s.playing, (Ints{7, 8}));

    auto noCount = record(4693, [](CQMMSG& r) { r.PutInt(1001); });
    ASSERT_TRUE(IsDiscUnitRecord(noCount.get(), kUnit));
    EXPECT_FALSE(ReadDiscState(noCount.get(), &s));

    auto other = record(4693, [](CQMMSG&) {});
    EXPECT_FALSE(IsDiscUnitRecord(other.get(), kUnit + 1));
    EXPECT_EQ(other->Position(), 0);
}

}  // namespace
