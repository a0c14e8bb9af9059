// The row of a tab's own page on a panel of 800 x 480: the finger slides it through the main
// window, the idle passes bring each step to the screen, and the screen ends as the window tree
// paints it.
#include <gtest/gtest.h>


#include "brevant/frame/maintabpage.h"
#include "brevant/frame/tabviewhz.h"
#include "platform/programwindow.h"
#include "tests/support/pagefixture.h"

namespace {

using pagetest::kSecurity;

class TabRowPageTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        theme.SetColour(39, theme.Colour(2));  // an undithered shade band, which a slide moves
        UseTestTab(1, 10);
        MakePageWnd({{0, "Home"}, {1, "Security"}});
        Tab(kSecurity)->withRow = true;
        Animated([&] { bar->SelectTab(kSecurity, -1, nullptr, 0); });
        PaintScreen();
        auto* page = dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        row = dynamic_cast<CTabViewHz*>(page->GetTabView());
        ASSERT_NE(row, nullptr);
    }
    void Idle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            wnd->OnIdle(0);
        }
    }

    // A finger from x 600 to 300 across the row in ten steps, then lifted and the slide let end.
    void DragLeft() {
        const int y = row->GetScreenRect().y + row->GetRowTop() + 40;
        wnd->OnPenInput(platform::kWmPenDown, 600, y, 1);
        for (int i = 1; i <= 10; ++i) {
            clock.Advance(10);
            wnd->OnPenInput(platform::kWmPenMove, 600 - 30 * i, y, 1);
            Idle(10);
        }
        wnd->OnPenInput(platform::kWmPenUp, 300, y, 0);
        Idle(2000);
    }

    CTabViewHz* row = nullptr;
};

TEST_F(TabRowPageTest, ADraggedRowSlidesOnScreenAndEndsAsTheTreePaintsIt) {
    ASSERT_TRUE(row->HasScrollBar());
    const int start = row->GetOffset();
    DragLeft();
    EXPECT_FALSE(row->IsSliding());
    EXPECT_LT(row->GetOffset(), start - 300);
    EXPECT_EQ(row->GetSelected(), -1) << "a drag chooses nothing";
    ExpectScreenShowsTree("rowslide");
}

}  // namespace
