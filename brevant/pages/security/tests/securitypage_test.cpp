// The partition's page: its side bar, the views it slides between and the time window the
// history keeps.
#include "brevant/frame/timezoom.h"
#include "brevant/pages/security/securityhistoryview.h"
#include "brevant/pages/security/securitystatusview.h"
#include "brevant/pages/security/securityzonesview.h"
#include "brevant/pages/security/tests/securitypagefixture.h"
#include "brevant/ui/sidebar.h"

namespace {

using securitytest::SecurityPageTest;

// Opens the House page on its status view, from which the tests move on through the side bar.
class SecurityPageViews : public SecurityPageTest {
protected:
    void SetUp() override {
        SecurityPageTest::SetUp();
        OpenHouse();
        ASSERT_NE(page, nullptr);
    }
    // The history view is the first child of a container, unlike the status and zones views, which
    // are the page's view themselves. Gives null while another view is shown or there is none.
    CSecurityHistoryView* History() const {
        CQMWindow* container = page->GetView();
        return container ? dynamic_cast<CSecurityHistoryView*>(container->GetFirstChild()) : nullptr;
    }
};

TEST_F(SecurityPageViews, ThePageOpensOnTheStatusViewBesideItsSideBar) {
    EXPECT_EQ(page->GetPageTypeId(), 5001);
    EXPECT_EQ(page->GetPartition(), Partition(0));
    ASSERT_NE(dynamic_cast<CSecurityStatusView*>(page->GetView()), nullptr);
    EXPECT_EQ(page->GetView()->GetScreenRect(), page->GetScreenRect());
    CSideBar* side = page->GetSideBar();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetWidth(), 200);
    EXPECT_EQ(side->GetButtonCount(), 3);
    EXPECT_EQ(side->GetSelectedIndex(), 0);
    EXPECT_EQ(page->GetZoom()->GetLevel(), CTimeZoom::kDay);
    // A day is 24 * 60 = 1440 minutes.
    EXPECT_EQ(page->GetZoom()->SpanMinutes(), 1440);
}

TEST_F(SecurityPageViews, TheSideBarSlidesBetweenTheViewsAndTheShownOneStays) {
    Choose(1);
    ASSERT_NE(dynamic_cast<CSecurityZonesView*>(page->GetView()), nullptr);
    EXPECT_EQ(page->GetViewIndex(), 1);
    PaintScreen();
    ExpectScreenShowsTree("security_zones_view");

    // Comparing pointers shows that choosing the current view again keeps it rather than building
    // a new one.
    CQMWindow* shown = page->GetView();
    Choose(1);
    EXPECT_EQ(page->GetView(), shown);

    Choose(2);
    CSecurityHistoryView* history = History();
    ASSERT_NE(history, nullptr);
    // The view uses the page's own zoom object, which is there before the history is first opened,
    // so the time window does not depend on the view's life.
    EXPECT_EQ(history->GetZoom(), page->GetZoom());
    EXPECT_EQ(history->GetTop(), CSecurityPage::kHistoryTop);
    EXPECT_EQ(history->GetHeight(), page->GetHeight() - CSecurityPage::kHistoryTop);

    Choose(0);
    EXPECT_NE(dynamic_cast<CSecurityStatusView*>(page->GetView()), nullptr);
    EXPECT_EQ(page->GetViewIndex(), 0);
}

TEST_F(SecurityPageViews, AnOpenPopupClosesBeforeTheViewChanges) {
    // Animated lets the notice finish opening, so that the side bar's choice meets a popup that is
    // fully there.
    Animated([&] { wnd->ShowNotice(CQMString("Door open")); });
    ASSERT_NE(wnd->GetPopupContent(), nullptr);
    Choose(1);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_NE(dynamic_cast<CSecurityZonesView*>(page->GetView()), nullptr);
}

TEST_F(SecurityPageViews, APageWithoutAPartitionHasNoSideBarAndNoView) {
    CSecurityPage bare(wnd, page->GetClientRect(), nullptr, nullptr);
    EXPECT_EQ(bare.GetView(), nullptr);
    CQMWindow frame(nullptr, {0, 0, 800, 100}, CQMWindow::kKindPlain);
    // With no side bar to make room for, the rectangle comes back at its full 800 pixels, without
    // the 200 the bar would take.
    EXPECT_EQ(bare.AdjustRect(&frame, {0, 0, 800, 100}), (CQMRect{0, 0, 800, 100}));
    EXPECT_EQ(bare.GetSideBar(), nullptr);
}

}  // namespace
