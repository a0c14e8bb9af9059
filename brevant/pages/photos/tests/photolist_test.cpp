// The thumbnail grid: its geometry and selection, thumbnails asked only near the view and
// faded in, taps, the memory limit while scrolling, and the empty album.
#include "brevant/pages/photos/photolist.h"

#include <set>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/photos/photocell.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/pages/photos/tests/photofixture.h"
#include "brevant/ui/theme.h"
#include "platform/programpath.h"
#include "platform/programwindow.h"
#include "tests/support/fontfilemaker.h"

namespace {

using photolibrary::Pictures;

// The command a list sends its page when a thumbnail is chosen; the tap test looks for it in
// page->commands.
constexpr int kCommand = 1004;

// Each test starts with Show(), which sets album and list; the other helpers read them and need it
// to have run.
class PhotoListTest : public phototest::PhotoTest {
protected:
    // The program path and both files are in place before the font is loaded. The global font
    // server then points at this fixture's own member.
    void SetUp() override {
        PhotoTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{60, qmtest::FontSize::kCoverage, {}}}};
        // The distinct characters of "No Photos", one glyph each, so that the empty album's text
        // leaves pixels that can be counted.
        for (char16_t c : std::u16string(u"No Phts"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 20, 60, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }
    // The global font server stays set while the base class tears down its windows, and is cleared
    // before the member it points to is destroyed with the fixture.
    void TearDown() override {
        list = nullptr;
        PhotoTest::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    // A list over the whole page showing an album of count pictures, served as JPEGs of the size.
    CPhotoList* Show(int count, int width = 160, int height = 120, int listWidth = 800) {
        // The server and the tree get the same description, so that the tree's requests match what
        // is served. The size served may differ from the 160 x 120 the list is made for: the
        // memory test serves 400 x 300 to make each thumbnail heavier.
        Serve(Pictures(5, "", count), width, height);
        album = MakeRoot(Pictures(5, "", count));
        list = new CPhotoList(page, {0, 0, listWidth, 480}, kCommand, 160, 120);
        page->AddChild(list);
        list->SetSource(album, 1);
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
        return list;
    }
    void Settle() { SettleRequests(album); }
    // Value 4 of a request is the picture's index in its album. The set folds repeats, so it tells
    // which pictures were asked, not how often.
    std::set<int> RequestedIndexes() const {
        std::set<int> indexes;
        for (const photolibrary::Request& r : library->Requests()) indexes.insert(r.values[4]);
        return indexes;
    }
    CPhotoRow* Row(int i) const { return static_cast<CPhotoRow*>(list->GetItemAt(i)); }
    // A picture is centred in its cell, so this pixel shows the picture once it is drawn and the
    // background before that.
    std::uint16_t CellCentre(int row, int column) {
        const CQMRect cell = list->GetCellRect(Row(row), column);
        return ScreenAt(list->ToScreenX(cell.x + cell.width / 2), list->ToScreenY(cell.y + cell.height / 2));
    }
    // Takes screen coordinates. The clock moves between press and release, so holdMs is the time
    // the pen stays down.
    void Tap(int x, int y, std::uint32_t holdMs) {
        wnd->OnPenInput(platform::kWmPenDown, x, y, 1);
        clock.Advance(holdMs);
        wnd->OnPenInput(platform::kWmPenUp, x, y, 0);
    }

    CFontServer fonts;
    CPhotoAlbum* album = nullptr;
    CPhotoList* list = nullptr;
};

TEST_F(PhotoListTest, CellsFillRowsOfColumnsAndSelectionFollowsTheGrid) {
    Show(13);
    EXPECT_EQ(list->GetColumns(), 4);
    ASSERT_EQ(list->GetCount(), 4);
    // 13 pictures in rows of four fill three rows and leave one for the fourth.
    EXPECT_EQ(Row(3)->GetCellCount(), 1);
    const CQMRect row = list->GetRowRect(Row(0));
    const CQMRect cell = list->GetCellRect(Row(0), 1);
    EXPECT_EQ(list->GetRowRect(Row(1)).y - row.y, 140);
    // The 20 pixel gaps lie between the cells, one fewer than the columns. Adding one gap to the
    // row width makes four equal steps: a row of 780 would step by 200, with cells of 180.
    EXPECT_EQ(cell.x, row.x + (row.width + 20) / 4);
    EXPECT_EQ(cell.width, (row.width + 20) / 4 - 20);

    EXPECT_EQ(list->GetSelectedCellRect(), CQMRect(0, 0, 0, 0));
    // The valid indexes are 0 to 12, so these are the nearest ones outside at either end.
    for (int outside : {-1, 13}) {
        list->SelectIndex(outside, 0);
        EXPECT_EQ(list->GetSelectedIndex(), -1) << outside;
    }
    list->SelectIndex(6, 0);
    EXPECT_EQ(list->GetSelectedIndex(), 6);
    const CQMRect selected = list->GetSelectedCellRect();
    // Index 6 is row 6 / 4 = 1, column 6 % 4 = 2.
    EXPECT_EQ(selected, list->GetCellRect(Row(1), 2));
    // Nothing loaded: a 160 x 120 picture fitted into the cell, its aspect kept.
    const CQMRect picture = list->GetSelectedPictureRect();
    EXPECT_EQ(picture.width, selected.width);
    EXPECT_EQ(picture.height, selected.width * 120 / 160);
    EXPECT_EQ(picture.y, selected.y + (selected.height - picture.height) / 2);
}

TEST_F(PhotoListTest, AListNarrowerThanOneThumbnailKeepsOneColumn) {
    // A list 100 wide has no room for a whole thumbnail of 160, yet must keep one column; each
    // picture then has a row to itself, and index 2 is row 2, column 0.
    Show(3, 160, 120, 100);
    EXPECT_EQ(list->GetColumns(), 1);
    EXPECT_EQ(list->GetCount(), 3);
    list->SelectIndex(2, 0);
    EXPECT_EQ(list->GetSelectedCellRect(), list->GetCellRect(Row(2), 0));
}

TEST_F(PhotoListTest, OnlyRowsNearTheViewAskAndNeverMoreThanTenAtOnce) {
    Show(80);
    library->Hold(true);
    for (int i = 0; i < 5; ++i) Pass();
    ASSERT_TRUE(WaitForRequests(CPhotoList::kMaxPending));
    // No answer has been let through, so the pending count stays at the limit and further passes
    // may add nothing.
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(Requests(), CPhotoList::kMaxPending);
    // The limit is spent from the top of the album on, without skipping ahead.
    EXPECT_EQ(*RequestedIndexes().rbegin(), CPhotoList::kMaxPending - 1);

    // Holding ends before the release, so that the requests made as places come free are answered
    // too and Settle() can finish.
    library->Hold(false);
    library->Release();
    Settle();
    // Every row reaching into the band half a list height around the view, and no other.
    std::set<int> expected;
    for (int r = 0; r < list->GetCount(); ++r) {
        // Rows are 140 apart: the sixth starts 700 below the first and still reaches into the
        // band, which ends at 720; the seventh, at 840, does not.
        const CQMRect rect = list->GetRowRect(Row(r));
        if (rect.y < 480 + 240 && rect.Bottom() >= -240)
            for (int c = 0; c < Row(r)->GetCellCount(); ++c) expected.insert(r * 4 + c);
    }
    EXPECT_EQ(RequestedIndexes(), expected);
    // Guards the comparison above: it would prove little if the band took in the whole album.
    EXPECT_LT(expected.size(), 80u);
}

TEST_F(PhotoListTest, ThumbnailsFadeInOverHalfASecondOnlyTheirCellsRepainted) {
    const std::uint16_t background = ToRGB565(CTheme::CurrentColour(2));
    Show(2);
    EXPECT_EQ(CellCentre(0, 0), background);
    Settle();
    // A mark in the gap between the cells: only the cells are painted again.
    const CQMRect first = list->GetCellRect(Row(0), 0);
    // The mark covers 5 to 8 pixels past the cell's right edge, well inside the 20 pixel gap. It
    // is drawn straight to the screen, so a repaint of the whole list would wipe it out.
    const int markX = list->ToScreenX(first.x + first.width + 5), markY = list->ToScreenY(first.y + 40);
    {
        CQMDC screen(wnd);
        screen.FillRect(RGB(255, 0, 255), markX, markY, 4, 4);
    }
    // Each pass paints what the pass before changed.
    const auto passes = [&](std::uint32_t ms) {
        clock.Advance(ms);
        Pass();
        Pass();
    };
    passes(0);
    EXPECT_EQ(CellCentre(0, 0), background);  // arrived, fade at 0
    passes(250);
    const std::uint16_t half = CellCentre(0, 0);
    EXPECT_NE(half, background);
    passes(250);
    const std::uint16_t full = CellCentre(0, 0);
    // The top five bits of an RGB565 pixel are red; the served picture's 240 becomes 30, give or
    // take one for the JPEG coding.
    EXPECT_NEAR(full >> 11, 240 >> 3, 1);
    EXPECT_NE(half, full);
    EXPECT_EQ(Row(0)->GetCell(1)->GetFade(), 100);
    EXPECT_EQ(ScreenAt(markX + 1, markY + 1), ToRGB565(RGB(255, 0, 255)));

    // A list made over pictures already loaded fades them in from 0 too.
    auto* second = new CPhotoList(page, {0, 0, 800, 480}, kCommand, 160, 120);
    page->AddChild(second);
    second->SetSource(album, 0);
    CPhotoCell* cell = static_cast<CPhotoRow*>(second->GetItemAt(0))->GetCell(0);
    // The first step only starts the fade's clock. 250 of the 500 ms later the fade is 50 of 100.
    cell->StepFade();
    EXPECT_EQ(cell->GetFade(), 0);
    clock.Advance(250);
    cell->StepFade();
    EXPECT_NEAR(cell->GetFade(), 50, 2);
}

TEST_F(PhotoListTest, ATapAfterTenMillisecondsChoosesTheThumbnail) {
    Show(6);
    const CQMRect cell = list->GetCellRect(Row(1), 1);
    const int x = list->ToScreenX(cell.x + 10), y = list->ToScreenY(cell.y + 10);
    // 5 ms is under the ten the list asks for: no command goes out and the selection stays empty.
    Tap(x, y, 5);
    EXPECT_TRUE(page->commands.empty());
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    Tap(x, y, 20);
    EXPECT_EQ(page->commands, std::vector<int>{kCommand});
    // Row 1, column 1 of four columns is index 1 * 4 + 1 = 5.
    EXPECT_EQ(list->GetSelectedIndex(), 5);
    EXPECT_EQ(list->GetSelectedCellRect(), cell);
}

TEST_F(PhotoListTest, AHighlightedPictureIsFramedAndTheSpinnerSitsOnTheSelectedCell) {
    Show(2);
    Settle();
    album->GetItem(1)->SetHighlight(1);
    // The cell is marked by hand so that the next passes paint it with its highlight.
    list->AddDirtyCell(Row(0)->GetCell(1));
    Pass();  // the fades start
    clock.Advance(500);
    Pass();
    Pass();
    // The picture is centred in its cell less 2 pixels; its outer 6 pixels take the frame.
    list->SelectIndex(1, 0);
    const CQMRect picture = list->GetSelectedPictureRect();
    EXPECT_EQ(picture.width, 160);
    EXPECT_EQ(picture.height, 120);
    // 2 pixels in lies within the 6 pixel frame, 20 pixels in lies past it; 40 down keeps both
    // clear of the frame's top and bottom.
    const std::uint16_t edge = ScreenAt(list->ToScreenX(picture.x + 2), list->ToScreenY(picture.y + 40));
    const std::uint16_t inside = ScreenAt(list->ToScreenX(picture.x + 20), list->ToScreenY(picture.y + 40));
    EXPECT_NEAR(inside >> 11, 240 >> 3, 1);
    EXPECT_LT(edge >> 11, inside >> 11);      // red gives way to the blue frame
    EXPECT_GT(edge & 0x1F, inside & 0x1F);

    list->ShowBusySpinner();
    ASSERT_NE(list->GetBusySpinner(), nullptr);
    const CQMRect cell = list->GetSelectedCellRect();
    const CQMRect spinner = list->GetBusySpinner()->GetScreenRect();
    EXPECT_EQ(spinner.width, CPhotoList::kSpinnerSize);
    EXPECT_EQ(spinner.x + spinner.width / 2, list->ToScreenX(cell.x + cell.width / 2));
    EXPECT_EQ(spinner.y + spinner.height / 2, list->ToScreenY(cell.y + cell.height / 2));
    list->HideBusySpinner();
    EXPECT_EQ(list->GetBusySpinner(), nullptr);
}

// Thumbnails of 400 x 300 take 240000 bytes each: the 24 near the view make 5.76 MB.
TEST_F(PhotoListTest, CrossingARowAboveTheLimitFreesTheFarthestRow) {
    Show(80, 400, 300);
    Settle();
    const std::int64_t loaded = list->GetMemoryUsage();
    // The load has to lie above kTrimAbove for freeing to start, and within kTrimTo so that one
    // row is all that goes.
    ASSERT_GT(loaded, CPhotoList::kTrimAbove);
    ASSERT_LE(loaded, CPhotoList::kTrimTo);
    int lastLoaded = -1;
    for (int r = 0; r < list->GetCount(); ++r)
        if (Row(r)->GetMemoryUsage() > 0) lastLoaded = r;

    CQMDC dc(list);
    // 10 pixels stay within the first row's 140, so nothing is freed although the load is above
    // the limit.
    list->ScrollTo(&dc, 10);
    EXPECT_EQ(list->GetMemoryUsage(), loaded);
    // Requests in flight do not hold the freeing back.
    library->Hold(true);
    // With answers held, these ten full pictures stay pending.
    for (int i = 10; i < 20; ++i) album->GetItem(i)->RequestImage(1, nullptr);
    ASSERT_GE(album->GetPendingCount(), CPhotoList::kMaxPending);
    list->ScrollTo(&dc, 150);
    // 150 pixels cross the first row's 140. The last loaded row is the farthest from the view and
    // gives up 4 * 240000 bytes, leaving 4.8 MB; row 0 has just left the view but is nearer and
    // stays.
    EXPECT_EQ(list->GetMemoryUsage(), loaded - Row(lastLoaded)->GetCellCount() * 240000);
    EXPECT_EQ(Row(lastLoaded)->GetMemoryUsage(), 0);
    EXPECT_GT(Row(0)->GetMemoryUsage(), 0);
}

TEST_F(PhotoListTest, AnEmptyAlbumShowsNoPhotosAndSwitchingFreesTheOldPictures) {
    Show(4);
    Settle();
    ASSERT_GT(album->GetMemoryUsage(), 0);
    CPhotoAlbum* empty = MakeRoot(Pictures(6, "", 0));
    list->SetSource(empty, 1);
    // The old album's pictures go within SetSource() itself, before another pass.
    EXPECT_EQ(album->GetMemoryUsage(), 0);
    EXPECT_EQ(list->GetCount(), 0);
    Pass();
    const std::uint16_t grey = ToRGB565(RGB(50, 50, 50));
    int text = 0;
    // A 200 x 80 area around the middle of the 800 x 480 page, where the text is centred.
    for (int y = 200; y < 280; ++y)
        for (int x = 300; x < 500; ++x) text += ScreenAt(x, y) == grey;
    EXPECT_GT(text, 500);
}

}  // namespace
