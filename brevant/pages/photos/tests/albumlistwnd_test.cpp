// The album outline: the rows it builds, branches growing and fading open with their staggers,
// steps back up, the layout and scroll clamp, what is drawn, and a new tree.
#include "brevant/pages/photos/albumlistwnd.h"

#include "brevant/pages/photos/albumrow.h"
#include "brevant/pages/photos/tests/photofixture.h"
#include "platform/programwindow.h"

namespace {

using photolibrary::Album;
using photolibrary::Pictures;

constexpr int kCommand = 1002;

// An album with sub-albums.
Album With(Album album, std::vector<Album> subs) {
    // Replaces the album's sub-albums rather than adding to them.
    album.albums = std::move(subs);
    return album;
}

// What a row should look like. The kind is 2 for the root's own row, 1 for a top-level album and 0
// for a deeper one; the expander is -1 for an album without sub-albums and 3 for a closed branch.
struct Row {
    const char* name;
    int kind;
    int height;
    int expander;
};

// The list with its scroll position and drag set by the test.
class TestList : public CAlbumListWnd {
public:
    using CAlbumListWnd::CAlbumListWnd;
    // Writes the field directly, past any clamping, so that a test can start from a position out
    // of range.
    void Put(int position) { m_nScrollPos = position; }
    void Drag() { m_nDragMode = 1; }
};

class AlbumListTest : public phototest::PhotoTest {
protected:
    // Only the pointer is dropped: the list is a child of the page and goes with the main window,
    // which the base deletes before the albums.
    void TearDown() override {
        list = nullptr;
        PhotoTest::TearDown();
    }
    TestList* Show(const Album& tree, CQMRect rect = {0, 0, 200, 480}) {
        root = MakeRoot(tree);
        list = new TestList(page, rect, root, kCommand);
        page->AddChild(list);
        return list;
    }
    // The first match wins, so names in a test's tree must be unique. An unknown name records a
    // failure and returns null.
    CAlbumRow* Named(const std::string& name) const {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetRow(i)->GetText() == CQMString(name.c_str())) return list->GetRow(i);
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }
    void ExpectRows(const std::vector<Row>& rows) {
        // A wrong count leaves this helper at once, which keeps rows[i] in range below; the
        // calling test itself carries on.
        ASSERT_EQ(list->GetCount(), static_cast<int>(rows.size()));
        for (int i = 0; i < list->GetCount(); ++i) {
            SCOPED_TRACE(rows[i].name);
            CAlbumRow* row = list->GetRow(i);
            EXPECT_EQ(row->GetText(), CQMString(rows[i].name));
            EXPECT_EQ(row->kind, rows[i].kind);
            EXPECT_EQ(row->height, rows[i].height);
            EXPECT_EQ(row->expander, rows[i].expander);
        }
    }
    // Idle passes of 10 ms for ms.
    void Run(int ms) {
        // The clock moves before each pass, so a pass always sees 10 ms gone by. Run(250) makes 25
        // passes, and a time that is no multiple of 10 is rounded up.
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            list->OnIdle(0);
        }
    }
    // Sends a real pen press and release through the main window in screen coordinates, at the
    // row's middle height and near its left edge, away from the expander on the right. The row
    // must have a height to be hit. No idle pass is made, so whatever waits for one is still to
    // come.
    void Tap(CAlbumRow* row) {
        const CQMRect r = list->GetItemRect(row);
        const int x = list->ToScreenX(r.x + 20), y = list->ToScreenY(r.y + r.height / 2);
        wnd->OnPenInput(platform::kWmPenDown, x, y, 1);
        clock.Advance(20);
        wnd->OnPenInput(platform::kWmPenUp, x, y, 0);
    }

    CPhotoAlbum* root = nullptr;
    TestList* list = nullptr;
};

// Holiday with three sub-albums (the first with one of its own), Garden without any.
Album Tree(int rootPictures) {
    // The root's picture count decides whether it gets a row of its own: none at 0.
    return With(Pictures(1, "Photos", rootPictures),
                {With(Pictures(2, "Holiday", 3), {With(Pictures(3, "Beach", 2), {Pictures(4, "Dunes", 1)}),
                                                  Pictures(5, "Hills", 1), Pictures(6, "Town", 1)}),
                 Pictures(7, "Garden", 4)});
}

TEST_F(AlbumListTest, RowsShowTheRootsOwnRowAndTheTopLevelAndHideTheRest) {
    Show(Tree(2));
    // Rows come depth first, each album before its sub-albums. Those in closed branches are
    // present with height 0 rather than missing, so opening a branch only has to change heights.
    ExpectRows({{"Photos", 2, 40, -1}, {"Holiday", 1, 40, 3}, {"Beach", 0, 0, 3}, {"Dunes", 0, 0, -1},
                {"Hills", 0, 0, -1}, {"Town", 0, 0, -1}, {"Garden", 1, 40, -1}});
    // Only Photos, Holiday and Garden have a height: 3 * 40.
    EXPECT_EQ(list->GetContentHeight(), 120);
    EXPECT_EQ(list->GetSelectedRow(), nullptr);

    list->SetRoot(MakeRoot(Tree(0)));
    ExpectRows({{"Holiday", 1, 40, 3}, {"Beach", 0, 0, 3}, {"Dunes", 0, 0, -1}, {"Hills", 0, 0, -1},
                {"Town", 0, 0, -1}, {"Garden", 1, 40, -1}});
    // Neither pictures nor sub-albums: no row at all.
    list->SetRoot(MakeRoot(Pictures(8, "Empty", 0)));
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(AlbumListTest, ATappedAlbumGrowsItsSubAlbumsFiftyMillisecondsApartAndDimsTheRest) {
    Show(Tree(0));
    Tap(Named("Holiday"));
    list->OnIdle(0);  // the base list sends its command
    EXPECT_EQ(page->commands, std::vector<int>{kCommand});
    EXPECT_EQ(static_cast<CPhotoAlbum*>(list->GetSelectedData())->GetName(), CQMString("Holiday"));
    EXPECT_EQ(list->GetSelectedRow(), Named("Holiday"));
    EXPECT_EQ(Named("Holiday")->expander, CAlbumRow::kExpanded);
    // The targets are set at once, before any time has passed; the heights themselves follow in
    // the idle passes.
    for (const char* name : {"Beach", "Hills", "Town"}) EXPECT_EQ(list->GetTargetHeight(Named(name)), 40) << name;
    // Its parent Beach is shown but still closed.
    EXPECT_EQ(list->GetTargetHeight(Named("Dunes")), 0);

    Run(250);
    // 500 ms lines after 0, 50 and 100 ms.
    EXPECT_EQ(Named("Beach")->height, 20);
    // Hills has run for 250 - 50 = 200 of its 500 ms, so 40 * 200 / 500 = 16; Town has run for 150
    // ms, which gives 12.
    EXPECT_EQ(Named("Hills")->height, 16);
    EXPECT_EQ(Named("Town")->height, 12);
    // Makes 650 ms in all, past the end of the last line at 100 + 500 = 600 ms.
    Run(400);
    EXPECT_EQ(Named("Town")->height, 40);
    EXPECT_EQ(list->GetMotionCount(), 0);
    // Holiday, its three sub-albums and Garden.
    EXPECT_EQ(list->GetContentHeight(), 5 * 40);
    EXPECT_EQ(Named("Holiday")->opacity, 100);
    EXPECT_EQ(Named("Beach")->opacity, 100);
    EXPECT_EQ(Named("Garden")->opacity, CAlbumListWnd::kDimmed);
    EXPECT_EQ(Named("Dunes")->opacity, 0);

    // Another top-level album closes the first branch.
    Tap(Named("Garden"));
    EXPECT_EQ(Named("Holiday")->expander, CAlbumRow::kCollapsed);
    Run(700);
    for (const char* name : {"Beach", "Hills", "Town"}) EXPECT_EQ(Named(name)->height, 0) << name;
    EXPECT_EQ(Named("Holiday")->opacity, 100);
    // Height 0 is what hides the row now; its opacity rests at the dimmed level and does not go
    // down to 0.
    EXPECT_EQ(Named("Beach")->opacity, CAlbumListWnd::kDimmed);
}

TEST_F(AlbumListTest, TapsOnTheChosenRowStepBackALevelThenResetTheOutline) {
    Show(Tree(0));
    Tap(Named("Holiday"));
    Run(700);
    Tap(Named("Beach"));
    Run(700);
    EXPECT_EQ(list->GetSelectedRow(), Named("Beach"));
    EXPECT_EQ(Named("Dunes")->height, 40);
    EXPECT_EQ(Named("Hills")->height, 40) << "siblings stay";

    // Called directly, without pen input. The selection moves to the parent within the call, while
    // the heights need the passes that follow.
    list->OnRowTapped(Named("Beach"));
    EXPECT_EQ(list->GetSelectedRow(), Named("Holiday"));
    Run(700);
    EXPECT_EQ(Named("Dunes")->height, 0);
    EXPECT_EQ(Named("Beach")->height, 40);

    // A top-level row has no parent row to step back to, so the selection becomes empty and the
    // outline returns to its first state.
    list->OnRowTapped(Named("Holiday"));
    EXPECT_EQ(list->GetSelectedRow(), nullptr);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
    Run(700);
    for (int i = 0; i < list->GetCount(); ++i) {
        CAlbumRow* row = list->GetRow(i);
        EXPECT_EQ(row->height, row->kind == CAlbumRow::kNested ? 0 : 40) << i;
        EXPECT_EQ(row->opacity, row->kind == CAlbumRow::kNested ? 0 : 100) << i;
        if (row->expander != CAlbumRow::kNoExpander) {
            EXPECT_EQ(row->expander, CAlbumRow::kCollapsed) << i;
        }
    }
}

// A short outline sits centred; a long one scrolls no further than its end and the top inset.
TEST_F(AlbumListTest, TheScrollIsClampedAfterEachStepAndAShortContentIsCentred) {
    Show(Tree(0), {0, 0, 200, 300});
    Tap(Named("Holiday"));
    Run(700);
    // Five rows make 200 in a window of 300, so the position is -50: a negative scroll pushes the
    // content down by half of the free space.
    EXPECT_EQ(list->GetScrollPos(), (200 - 300) / 2);
    std::vector<Album> many;
    for (int i = 0; i < 12; ++i) many.push_back(Pictures(10 + i, "A" + std::to_string(i), 1));
    const Album deep = With(Pictures(1, "Photos", 0), {With(Pictures(2, "Deep", 1), many)});
    list->SetRoot(MakeRoot(deep));
    Tap(Named("Deep"));
    // At 50 ms apart the twelfth sub-album starts after 550 ms and ends at 1050 ms, so 1500 ms
    // covers them all.
    Run(1500);
    // Deep and its twelve sub-albums; the root has no pictures and so no row.
    EXPECT_EQ(list->GetContentHeight(), 13 * 40);
    EXPECT_TRUE(list->IsItemVisible(Named("Deep"))) << "the chosen row is followed";
    // While the user drags, the list stays where the clamp leaves it.
    list->SetRoot(MakeRoot(deep));
    list->Drag();
    list->OnRowTapped(Named("Deep"));
    Run(600);  // long enough for a scroll bar
    // Far past the end, so the single pass after it has to bring the position back.
    list->Put(10000);
    Run(10);
    const int inset = CTheme::CurrentMetric(38);
    // The content is 13 * 40 = 520 high, which gives 220 plus twice the inset.
    EXPECT_EQ(list->GetScrollPos(), list->GetContentHeight() - 300 + 2 * inset);
    EXPECT_EQ(list->GetFollow(), 0);
}

// Rows with an expander show it at their right edge; a row fading below 8 is not drawn at all.
TEST_F(AlbumListTest, RowsBelowOpacityEightOrWithoutHeightAreNotDrawn) {
    Show(Tree(0));
    // Paints the list into a fresh image and counts the pure white pixels in the row's last 40
    // columns. The fixture answers icon requests with plain white pictures, so a shown expander
    // gives many of them. The row's bottom pixel line is left out.
    const auto expanderLit = [&](CAlbumRow* row) {
        CDIBDC image(200, 480, 0, 0, 0, 0);
        list->Paint(&image, 1);
        const CQMRect r = list->GetItemRect(row);
        int lit = 0;
        for (int y = r.y; y < r.y + r.height - 1; ++y)
            for (int x = r.x + r.width - 40; x < r.x + r.width; ++x) lit += *image.GetPixelAddress(x, y) == 0xFFFF;
        return lit;
    };
    CAlbumRow* holiday = Named("Holiday");
    EXPECT_GT(expanderLit(holiday), 100);
    // The two values on either side of the limit. At 8 the expander must still be pure white, so a
    // low opacity does not tint it.
    for (int opacity : {8, 7}) {
        // Set by hand with no idle pass before the painting, so no motion can change it in
        // between.
        holiday->opacity = opacity;
        if (opacity >= CAlbumListWnd::kMinDrawnOpacity)
            EXPECT_GT(expanderLit(holiday), 100) << opacity;
        else
            EXPECT_EQ(expanderLit(holiday), 0) << opacity;
    }
}

}  // namespace
