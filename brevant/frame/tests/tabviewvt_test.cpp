/*
 * Checks a vertical tab view against fixed numbers: where its item windows stand, how selection
 * scrolls them, and how presses, drags and an item's page pass between windows. The fixture puts a
 * command-logging window on the main window, and Make hangs a new tab's view under it. Tests then
 * call the view's handlers directly and read back rectangles, logged commands, the child list or
 * the debug text.
 */
#include "brevant/frame/tabviewvt.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/frame/itemwnd.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/theme.h"

namespace {

using maintabtest::CommandLog;

// The vertical flag must be set before Make asks for a view, because Make casts the result to
// CTabViewVt unchecked. Items of 100 give windows 100 apart and 96 high, with 2 taken off at both
// ends.
class ColumnTab : public CMainTab {
public:
    ColumnTab(int items, int current) : CMainTab(5005) {
        for (int i = 0; i < items; ++i) AddItem(CQMString("Item"), 100);
        SetFlags(kVerticalView);
        SetCurrentItemIndex(current);
    }
};

// Views of 400 x 600 (taller than the screen: the column's arithmetic is the point).
class TabViewVtTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        log = new CommandLog(main, {0, 0, 600, 500}, CQMWindow::kKindPlain);
        main->AddChild(log);
    }
    void TearDown() override {
        if (view) log->RemoveChild(view.get());
        view.reset();
        tab.reset();
        // The log is a raw pointer, so it is detached and deleted by hand, after the view has left
        // it and before the base teardown.
        main->RemoveChild(log);
        delete log;
        MainTabTest::TearDown();
    }
    // Frees the previous view and tab, so a pointer from an earlier call is dead afterwards. The
    // view leaves the log's child list before it is freed, and goes before the tab that made it.
    CTabViewVt* Make(int items, int current = -1, int height = 600) {
        if (view) log->RemoveChild(view.get());
        view.reset();
        tab = std::make_unique<ColumnTab>(items, current);
        view.reset(static_cast<CTabViewVt*>(tab->CreateTabView(log, {0, 0, 400, height}, nullptr)));
        log->AddChild(view.get());
        return view.get();
    }

    static bool IsChild(CQMWindow* parent, CQMWindow* window) {
        for (CQMWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == window) return true;
        return false;
    }

    CommandLog* log = nullptr;
    std::unique_ptr<ColumnTab> tab;
    std::unique_ptr<CTabViewVt> view;
};

TEST_F(TabViewVtTest, TheColumnIsCentredWhenItFitsAndNarrowsBesideTheBarWhenNot) {
    CTabViewVt* v = Make(4);
    ASSERT_EQ(v->GetKind(), CTabView::kVertical);
    ASSERT_EQ(v->GetItemWindowCount(), 4);
    EXPECT_EQ(v->GetItemRect(0), CQMRect(2, 92, 396, 96)) << "600 / 2 - 420 / 2 = 90, inset by 2";
    EXPECT_EQ(v->GetItemRect(1).y, 192);
    EXPECT_EQ(v->GetItemRect(4), CQMRect());
    EXPECT_EQ(v->GetColumn()->GetScrollBar(), nullptr);

    // Twelve windows 100 apart need 1200, twice the view's height, so the column starts at the top
    // and gives up width to the bar.
    v = Make(12);
    EXPECT_EQ(v->GetItemRect(0).y, 6);
    EXPECT_EQ(v->GetItemRect(0).width, 400 - CTheme::CurrentMetric(10) - 20 - 4);
    EXPECT_NE(v->GetColumn()->GetScrollBar(), nullptr);
}

TEST_F(TabViewVtTest, TheSelectedWindowIsScrolledIntoSight) {
    CTabViewVt* v = Make(12, 10);
    EXPECT_EQ(v->GetSelected(), 10);
    EXPECT_EQ(v->GetSelectedItem(), tab->GetItem(10));
    // Unscrolled, window 10 would start at 6 + 10 * 100 = 1006, below the view's 600.
    EXPECT_LE(v->GetItemRect(10).Bottom(), 599);
    EXPECT_GE(v->GetItemRect(10).y, 0);
    EXPECT_EQ(Make(12, 1)->GetItemRect(0).y, 6) << "already in sight";
}

TEST_F(TabViewVtTest, APressedItemWindowIsSelectedAndSendsTheCommandOnce) {
    CTabViewVt* v = Make(4);
    v->OnItemWindowPressed(v->GetItemWindow(2));
    EXPECT_EQ(v->GetSelected(), 2);
    EXPECT_EQ(log->ids, std::vector<int>{CTabViewVt::kCmdChosen});
    v->OnItemWindowPressed(log);
    EXPECT_EQ(log->ids.size(), 1u) << "not one of the view's windows";
}

// A finger that goes more than 10 pixels from its press hands the drag to the column.
TEST_F(TabViewVtTest, AnItemWindowHandsADragToTheColumn) {
    CTabViewVt* v = Make(12);
    auto* window = dynamic_cast<CItemWnd*>(v->GetItemWindow(2));
    ASSERT_NE(window, nullptr);
    const CQMRect place = window->GetScreenRect();
    const int x = place.x + 20;
    const int y = place.y + 20;
    ASSERT_EQ(window->OnPenDown(x, y, 1), 1);
    // Exactly 10 pixels is still a press; the 11th hands over the drag, and later moves go to the
    // column directly.
    EXPECT_EQ(window->OnPenMove(x, y - 10, 1), 0);
    EXPECT_TRUE(window->IsPressed());
    clock.Advance(10);
    EXPECT_EQ(window->OnPenMove(x, y - 11, 1), 1);
    EXPECT_FALSE(window->IsPressed());
    for (int i = 1; i <= 5; ++i) {
        clock.Advance(10);
        v->GetColumn()->OnPenMove(x, y - 11 - 20 * i, 1);
    }
    EXPECT_LT(window->GetScreenRect().y, place.y) << "the column scrolls";
    v->GetColumn()->OnPenUp(x, y - 111, 0);
}

TEST_F(TabViewVtTest, APressInsideTheViewIsAlwaysTaken) {
    CTabViewVt* v = Make(4);
    EXPECT_EQ(v->OnPenDown(200, 10, 1), 1) << "above the column's windows";
    // 450 lies inside the 600 wide log but beyond the view's 400.
    EXPECT_EQ(v->OnPenDown(450, 10, 1), 0);
}

// The page zooms open out of the item's rectangle in place of the column and shut again; a second
// close only reports.
TEST_F(TabViewVtTest, AnItemsPageZoomsOpenAndShut) {
    CTabViewVt* v = Make(4, -1, 500);
    auto* page = new CPageWnd(v, {0, 0, 400, 500}, nullptr);
    CQMRect rect = v->GetItemRect(1);
    // GetItemRect is relative to the view, while the zoom starts from a screen rectangle.
    rect.Translate(v->GetScreenRect().x, v->GetScreenRect().y);
    Animated([&] { v->OpenItemPage(page, rect); });
    EXPECT_EQ(v->GetOpenPage(), page);
    EXPECT_TRUE(IsChild(v, page));
    EXPECT_FALSE(IsChild(v, v->GetColumn()));
    EXPECT_FALSE(v->GetColumn()->IsShown());
    Animated([&] { v->CloseItemPage(); });
    EXPECT_EQ(v->GetOpenPage(), nullptr);
    EXPECT_TRUE(IsChild(v, v->GetColumn()));
    EXPECT_TRUE(v->GetColumn()->IsShown());
    EXPECT_FALSE(debug.Contains(u"tabview_vt"));
    // The check above found no such text after the first close, so it must come from this one.
    v->CloseItemPage();
    EXPECT_TRUE(debug.Contains(u"tabview_vt(line 218)"));
}

// While the page is open the column is not among the view's children, so the view must free it
// separately.
TEST_F(TabViewVtTest, AViewDeletedWithAnOpenPageFreesPageAndColumn) {
    CTabViewVt* v = Make(12, -1, 500);
    auto* page = new CPageWnd(v, {0, 0, 400, 500}, nullptr);
    Animated([&] { v->OpenItemPage(page, {2, 50, 300, 96}); });
    log->RemoveChild(view.get());
    view.reset();  // the sanitizer sees any leak or double free
}

}  // namespace
