#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartlist.h"
#include "brevant/pages/media/library/albumartrow.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tests/serverfixture.h"

namespace librarytest {
namespace {

constexpr int kTap = 1021;
constexpr int kListHeight = 700;  // 13 rows of 54 pixels lie in the list
constexpr int kExtraAlbums = 40;

Rgb8 Solid(int i) { return Rgb8{40 * (i % 6), 200, 255 - 30 * (i % 8)}; }

std::vector<std::uint8_t> Cover(int width, int height, Rgb8 colour) {
    return MakeJpeg(width, height, [colour](int, int) { return colour; });
}

// Albums with covers of the sizes the controller sends, titles with and without a second line,
// a cover that does not decode and an album without one; then enough albums to scroll.
musiclibrary::Library CoverLibrary() {
    musiclibrary::Library library = SmallLibrary();
    library.albums.clear();
    const auto add = [&](const std::string& title, std::vector<std::uint8_t> art) {
        const int n = static_cast<int>(library.albums.size());
        library.albums.push_back({title, 300 + n, 400 + n, 0, 0, std::move(art)});
    };
    add("10 Songs\tVarious", Cover(500, 500, Solid(0)));
    add("Abbey\tThe Band", Cover(400, 400, Solid(1)));
    add("Blue", Cover(150, 150, Solid(2)));
    add("Clouds\tJoni\tMore", Cover(50, 50, Solid(3)));
    add("Damaged\tNobody", {0xFF, 0xD8, 0xFF, 0xDB, 0, 4, 1, 2});
    add("Empty\tNo Cover", {});
    for (int i = 0; i < kExtraAlbums; ++i) add("Zed " + std::to_string(10 + i) + "\tZed", Cover(64, 64, Solid(i)));
    return library;
}

class AlbumArtTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        list = new CAlbumArtList(page, {0, 0, 400, kListHeight}, kTap, zone.get());
        page->AddChild(list);
        list->SetFaceColor(kFace);
    }
    CAlbumArtItem* Album(int i) {
        auto* row = static_cast<CAlbumArtRow*>(list->GetItemAt(i));
        return row ? row->First() : nullptr;
    }
    // The main loop's passes (idle steps and decoding tasks) until the condition holds.
    bool Run(const std::function<bool()>& done) { return LoopUntil(done); }
    bool Filled() {
        return PumpUntil([this] { return list->IsFilled() != 0; });
    }
    int ArtRequests() const {
        int n = 0;
        for (const auto& v : covers.RowRequestValues()) n += !v.empty() && v[0] == 15;
        return n;
    }
    void ScrollTo(int position) {
        CQMDC dc(list);
        list->ScrollTo(&dc, position);
    }

    // Takes the controller's library requests over from the fixture's library.
    musiclibrary::Server covers{controller, CoverLibrary()};
    CAlbumArtList* list = nullptr;
};

TEST_F(AlbumArtTest, ALetterCountReplyMakesOneRowPerAlbumWithItsInitialAsPlaceholder) {
    list->RequestAll();
    ASSERT_TRUE(Filled());
    EXPECT_EQ(covers.ListRequests().back(), (std::vector<std::int32_t>{2, 0, 0, kSource}));
    ASSERT_EQ(list->GetCount(), 6 + kExtraAlbums);
    EXPECT_EQ(Album(0)->GetShownTitle(), CQMString("-..."));
    EXPECT_EQ(Album(1)->GetShownTitle(), CQMString("A..."));
    EXPECT_EQ(Album(6)->GetShownTitle(), CQMString("Z..."));
    EXPECT_EQ(list->GetItemAt(3)->top, 3 * CAlbumArtList::kRowHeight);
    // Nothing is asked for before the idle pass walks the rows on screen.
    EXPECT_EQ(ArtRequests(), 0);
}

TEST_F(AlbumArtTest, OnlyRowsOnScreenAskWithAtMostTenUnanswered) {
    covers.HoldRows(true);
    list->RequestAll();
    ASSERT_TRUE(Filled());
    ASSERT_TRUE(Run([&] { return covers.Unanswered() == 10; }));
    for (int i = 0; i < 3; ++i) list->OnIdle(0);
    EXPECT_EQ(covers.Unanswered(), 10);
    EXPECT_EQ(list->GetUnanswered(), 10);
    const auto sent = covers.RowRequestValues();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sent[i], (std::vector<std::int32_t>{15, 0, 0, i, kSource, 1}));
    // Each album asks from its own sink.
    const auto senders = covers.RowSenders();
    EXPECT_EQ(std::set<std::int16_t>(senders.begin(), senders.end()).size(), 10u);
    EXPECT_EQ(covers.RowSenders()[0], Album(0)->ID());
    // Answers free places for the rest of the 13 rows on screen, and no further.
    covers.ReleaseRows(4);
    ASSERT_TRUE(Run([&] { return ArtRequests() == 13; }));
    for (int i = 0; i < 3; ++i) list->OnIdle(0);
    EXPECT_EQ(ArtRequests(), 13);
    covers.HoldRows(false);
    covers.ReleaseRows();
    ASSERT_TRUE(Run([&] { return Album(12)->GetImage() != nullptr; }));
    EXPECT_EQ(ArtRequests(), 13);
    EXPECT_EQ(Album(1)->GetTitle(), CQMString("Abbey"));
    EXPECT_EQ(Album(1)->GetSecondLine(), CQMString("The Band"));
    EXPECT_EQ(Album(1)->GetEntryID(), 301);
    EXPECT_EQ(Album(1)->GetSecondID(), 401);
    // A text without a TAB has no second line; further TABs stay in it.
    EXPECT_EQ(Album(2)->GetSecondLine(), CQMString(""));
    EXPECT_EQ(Album(3)->GetSecondLine(), CQMString("Joni\tMore"));
}

TEST_F(AlbumArtTest, ThumbnailsAreFiftyPixelsSquareWithTheCoversColourAndABevel) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{500, 500}, Case{400, 400}, Case{150, 150}, Case{50, 50}, Case{64, 64}, Case{201, 201},
                          Case{400, 200}, Case{30, 30}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Rgb8 colour{0, 200, 248};
        const std::vector<std::uint8_t> jpeg = Cover(c.width, c.height, colour);
        const std::unique_ptr<CDIBDC> thumb =
            CAlbumArtItem::MakeThumbnail(jpeg.data(), static_cast<int>(jpeg.size()), nullptr);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->m_width, 50);
        EXPECT_EQ(thumb->m_height, 50);
        const std::uint16_t centre = *thumb->GetPixelAddress(25, 25);
        EXPECT_NEAR((centre >> 5) & 0x3F, 200 >> 2, 2);
        EXPECT_NEAR(centre & 0x1F, 248 >> 3, 1);
        // The bevel changes the edge.
        EXPECT_NE(*thumb->GetPixelAddress(0, 25), centre);
    }
    const std::uint8_t broken[] = {0xFF, 0xD8, 0xFF, 0xDB, 0, 4, 1, 2};
    EXPECT_EQ(CAlbumArtItem::MakeThumbnail(broken, static_cast<int>(sizeof broken), nullptr), nullptr);
    EXPECT_EQ(CAlbumArtItem::MakeThumbnail(nullptr, 0, nullptr), nullptr);
}

TEST_F(AlbumArtTest, RowsShowTheThumbnailOrTheGreyFrameBesideTitleAndSecondLine) {
    list->RequestAll();
    ASSERT_TRUE(Filled());
    ASSERT_TRUE(Run([&] { return Album(5)->IsTextLoaded() && Album(4)->HasArt() && Album(1)->GetImage(); }));
    PaintAll();
    int left = 0;
    int right = 0;
    list->GetSideMargins(&left, &right);
    const int row = CAlbumArtList::kRowHeight;
    // The picture box is a row high plus 8: the 50-pixel square sits in its middle.
    const int boxX = left + (row + 8 - 50) / 2;
    const auto at = [&](int x, int y) { return ScreenAt(list->ToScreenX(x), list->ToScreenY(y)); };
    const std::uint16_t grey = ToRGB565(RGB(150, 150, 150));
    for (int i : {4, 5}) {  // a cover that does not decode, and none
        SCOPED_TRACE(i);
        const int y = list->GetItemRectAt(i).y + (row - 50) / 2;
        EXPECT_EQ(at(boxX, y + 10), grey);
        EXPECT_EQ(at(boxX + 49, y + 10), grey);
        EXPECT_EQ(at(boxX + 10, y), grey);
        EXPECT_EQ(at(boxX + 10, y + 49), grey);
        EXPECT_NE(at(boxX + 25, y + 25), grey);
    }
    const std::uint16_t cover = at(boxX + 25, list->GetItemRectAt(1).y + row / 2);
    EXPECT_NEAR((cover >> 5) & 0x3F, 200 >> 2, 2);
    // The title in the theme's colour in the upper half of the text block, the second line
    // blended toward the face below it; a title without a TAB has no second line.
    const COLORREF title = CTheme::CurrentColour(3);
    const COLORREF second = BlendColorPercent(title, kFace, 40);
    const int textX = left + row + 16;
    const auto count = [&](int rowIndex, COLORREF colour, bool lower) {
        int n = 0;
        const int top = list->GetItemRectAt(rowIndex).y;
        const int mid = top + row / 2;
        for (int y = lower ? mid : top; y < (lower ? top + row : mid); ++y)
            for (int x = textX; x < 400 - right; ++x) n += at(x, y) == ToRGB565(colour);
        return n;
    };
    EXPECT_GT(count(1, title, false), 0);
    EXPECT_GT(count(1, second, true), 0);
    EXPECT_EQ(count(2, second, true), 0);
    EXPECT_GT(count(2, title, false), 0);
}

TEST_F(AlbumArtTest, RowsFarFromTheViewReleaseTheirArtAndAskAgainWhenTheyComeBack) {
    list->RequestAll();
    ASSERT_TRUE(Filled());
    PaintAll();
    ASSERT_TRUE(Run([&] { return Album(12)->GetImage() != nullptr; }));
    const int asked = ArtRequests();
    covers.HoldRows(true);
    // Down a row at a time: rows more than a list height above the view let go.
    for (int p = 0; p <= 30 * CAlbumArtList::kRowHeight; p += CAlbumArtList::kRowHeight) {
        ScrollTo(p);
        list->OnIdle(0);
    }
    EXPECT_EQ(Album(0)->GetImage(), nullptr);
    EXPECT_FALSE(Album(0)->HasArt());
    // Rows left far behind gave up their held requests even with all ten places taken.
    const auto senders = covers.RowSenders();
    EXPECT_NE(std::find(senders.begin(), senders.end(), Album(13)->ID()), senders.end());
    EXPECT_FALSE(Album(13)->IsRequestOutstanding());
    EXPECT_EQ(server.FindSink(Album(13)->ID()), nullptr);
    // Its text stays.
    EXPECT_EQ(Album(1)->GetTitle(), CQMString("Abbey"));
    EXPECT_EQ(list->GetUnanswered(), 10);
    // Back up: the held requests of the rows far below are released, freeing places for the
    // rows that come back into view.
    for (int p = 30 * CAlbumArtList::kRowHeight; p >= 0; p -= CAlbumArtList::kRowHeight) {
        ScrollTo(p);
        list->OnIdle(0);
    }
    EXPECT_LE(list->GetUnanswered(), 10);
    covers.HoldRows(false);
    covers.ReleaseRows();
    ASSERT_TRUE(Run([&] { return Album(0)->GetImage() != nullptr && Album(12)->GetImage() != nullptr; }));
    EXPECT_GT(ArtRequests(), asked + 13);
}

TEST_F(AlbumArtTest, TheProgressBoxShowsUntilTheReplyAndOnlyTheLastRequestsReplyBuildsTheList) {
    covers.SetListAnswers(false);
    list->RequestAll();
    list->RequestAll();
    ASSERT_TRUE(PumpUntil([&] { return covers.ListRequests().size() == 2; }));
    EXPECT_EQ(list->GetPendingLists(), 2);
    CQMMSG progress(list->ID(), CAlbumArtList::kMsgProgress);
    progress.PutInt(140);
    progress.PutString(CQMString("Reading the library"));
    controller.SendNow(qmtest::WireRecord::From(progress).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return list->GetProgressBox() != nullptr; }));
    CEditWnd* box = list->GetProgressBox();
    EXPECT_EQ(box->GetRectIn(list, box), CQMRect(10, kListHeight * 3 / 4, 380, 49));
    EXPECT_EQ(box->GetValue(), 100);
    // The first request's reply is dropped; the second's builds the list.
    controller.SendNow(musiclibrary::Server::LetterCounts(list->ID(), {"Abc", "Def", "Ghi"}).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return list->GetPendingLists() == 1; }));
    EXPECT_EQ(list->GetProgressBox(), nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    controller.SendNow(musiclibrary::Server::LetterCounts(list->ID(), {"Abc", "Def"}).Bytes());
    ASSERT_TRUE(Filled());
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(AlbumArtTest, ALostLinkResetsTheCountsAndAListNotFilledIsAskedForAgain) {
    covers.HoldRows(true);
    list->RequestAll();
    ASSERT_TRUE(Filled());
    ASSERT_TRUE(Run([&] { return covers.Unanswered() == 10; }));
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    // The held answers went with the link: the albums on screen ask again.
    ASSERT_TRUE(Run([&] { return server.IsConnected() && ArtRequests() >= 20; }));
    EXPECT_EQ(list->GetUnanswered(), 10);
    EXPECT_EQ(covers.ListRequests().size(), 1u);  // the list was filled

    // A list request lost with the link is sent again.
    covers.SetListAnswers(false);
    list->RequestAll();
    ASSERT_TRUE(PumpUntil([&] { return covers.ListRequests().size() == 2; }));
    covers.SetListAnswers(true);
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] { return list->IsFilled() != 0; }));
    EXPECT_EQ(covers.ListRequests().size(), 3u);
    EXPECT_EQ(list->GetPendingLists(), 0);
}

TEST_F(AlbumArtTest, BadRepliesMakeNoRowsAndBadArtLeavesTheFrame) {
    struct Case {
        const char* name;
        qmtest::WireRecord reply;
    };
    std::vector<std::int32_t> negative(28, 1);
    negative[3] = -5;
    std::vector<std::int32_t> absurd(28, 0);
    absurd[1] = 70000;
    const auto ints = [](const std::vector<std::int32_t>& values) {
        qmtest::WireRecord record{0, 4065, {}};
        for (std::int32_t v : values) qmtest::AppendInt32(record.data, v);
        return record;
    };
    for (const Case& c : {Case{"short", ints({3, 4})}, Case{"negative", ints(negative)}, Case{"absurd", ints(absurd)}}) {
        SCOPED_TRACE(c.name);
        covers.AnswerNextList({c.reply});
        list->RequestAll();
        ASSERT_TRUE(PumpUntil([&] { return list->GetPendingLists() == 0; }));
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_FALSE(list->IsFilled());
    }
    list->RequestAll();
    ASSERT_TRUE(Filled());
    CAlbumArtItem* album = Album(3);
    const auto answer = [&](std::int32_t artSize, int bytes) {
        CQMMSG record(album->ID(), CAlbumArtItem::kMsgRowReply);
        for (int v : {9, 8, 7}) record.PutInt(v);
        record.PutString(CQMString("Cut\tShort"));
        record.PutInt(artSize);
        const std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes), 0xFF);
        if (bytes > 0) record.PutData(data.data(), bytes);
        record.ResetRead();
        return record;
    };
    // An art size past the record's end is refused: the album counts as answered without art.
    ASSERT_TRUE(album->Request());
    CQMMSG cut = answer(5000, 10);
    album->OnMessage(&cut);
    EXPECT_TRUE(album->IsTextLoaded());
    EXPECT_TRUE(album->HasArt());
    EXPECT_EQ(album->GetImage(), nullptr);
    EXPECT_EQ(list->GetUnanswered(), 0);
    EXPECT_EQ(server.FindSink(album->ID()), nullptr);
    // An answer without art keeps the album registered and counted until its row lets go.
    CAlbumArtItem* plain = Album(5);
    ASSERT_TRUE(plain->Request());
    CQMMSG text(plain->ID(), CAlbumArtItem::kMsgRowReply);
    for (int v : {1, 2, 3}) text.PutInt(v);
    text.PutString(CQMString("No art"));
    text.ResetRead();
    plain->OnMessage(&text);
    EXPECT_TRUE(plain->IsTextLoaded());
    EXPECT_EQ(server.FindSink(plain->ID()), plain);
    EXPECT_EQ(list->GetUnanswered(), 1);
    EXPECT_TRUE(list->GetItemAt(5)->ReleaseResources());
    EXPECT_EQ(server.FindSink(plain->ID()), nullptr);
    EXPECT_EQ(list->GetUnanswered(), 0);
    EXPECT_EQ(plain->GetTitle(), CQMString("No art"));
}

// On a display with video memory: drawn on the display a thumbnail moves there, drawn into an
// image it comes back, and hiding the list gives the display memory back.
TEST(AlbumArtMemory, ThumbnailsGoBackToSystemMemoryWhenTheListIsHidden) {
    pixeltest::Screen display(true);
    CAlbumArtList list(nullptr, {0, 0, 400, 300}, kTap, nullptr);
    CQMMSG counts(0, CAlbumArtList::kMsgListReply);
    for (int i = 0; i < 28; ++i) counts.PutInt(i == 1 ? 1 : 0);
    counts.ResetRead();
    list.OnMessage(&counts);
    ASSERT_EQ(list.GetCount(), 1);
    CAlbumArtItem* album = static_cast<CAlbumArtRow*>(list.GetItemAt(0))->First();
    const std::vector<std::uint8_t> jpeg = Cover(100, 100, Solid(1));
    CQMMSG answer(0, CAlbumArtItem::kMsgRowReply);
    for (int v : {1, 2, 3}) answer.PutInt(v);
    answer.PutString(CQMString("Abbey\tThe Band"));
    answer.PutInt(static_cast<int>(jpeg.size()));
    answer.PutData(jpeg.data(), static_cast<int>(jpeg.size()));
    answer.ResetRead();
    album->OnMessage(&answer);
    ASSERT_NE(album->GetImage(), nullptr);
    CQMDC screen(&list);
    album->Draw(&screen, {0, 0, 400, 54});
    EXPECT_EQ(CDIBDC::SurfaceMode(album->GetImage()), 2);
    CDIBDC image(400, 54);
    album->Draw(&image, {0, 0, 400, 54});
    EXPECT_EQ(CDIBDC::SurfaceMode(album->GetImage()), 0);
    album->Draw(&screen, {0, 0, 400, 54});
    list.OnShow(0, 0);
    EXPECT_EQ(CDIBDC::SurfaceMode(album->GetImage()), 0);
}

}  // namespace
}  // namespace librarytest
