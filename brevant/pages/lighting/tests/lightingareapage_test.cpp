/*
 * Checks how the lighting tab turns the controller's list of areas into pages: an area's flags
 * pick the content, and the page passes bar and idle calls on to it. A test calls MakeTile to load
 * the house and then Page to have the tile build one item's page. The fixture owns both, and pages
 * are deleted before the tile that made them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/pages/lighting/lightingareacontrol.h"
#include "brevant/pages/lighting/lightingareapage.h"
#include "brevant/pages/lighting/lightinggroupwnd.h"
#include "brevant/pages/lighting/lightingschedulecontent.h"
#include "brevant/pages/lighting/lightingschedulewindow.h"
#include "brevant/pages/lighting/lightingtile.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/sidebar.h"
#include "common/qmquery.h"
#include "common/queryitem.h"
#include "common/serversend.h"

namespace {

using lightingtest::Area;
using lightingtest::Ints;
using Values = std::vector<std::int32_t>;

// No flags give a keypad control, 0x800000 the schedules. Bed 2 has 0x40 alone and gets a layout
// just as Garden does with 0x41, so that bit decides.
const std::vector<Area> kHouse = {
    {10, "Kitchen", 0},
    {20, "Garden", 0x41, 150},
    lightingtest::Group(30, "Upstairs", "GROUP_ICON", {{31, "Bed 1", 0, 80}, {32, "Bed 2", 0x40, 120}}),
    {40, "Schedules", 0x800000},
};
// Positions in kHouse, not area numbers, so both have to keep the same order.
enum { kKitchen, kGarden, kUpstairs, kSchedules };

class AreaPageTest : public lightingtest::LightingControlTest {
protected:
    void SetUp() override {
        LightingControlTest::SetUp();
        QueryListCreate();
        UsePanelHost();
        Serve(9643, ::IntRecord(0, 9644, {0}));
        Serve(3210, ::IntRecord(0, 3211, {2, 1, 2}));
        Serve(3214, lightingtest::Events({{"Dusk", 1, -30}}));
        Serve(3222, lightingtest::Commands({}));
    }
    // The pages go first, then their tile, then the query list. The base fixture comes last
    // because the pages were given its host.
    void TearDown() override {
        pages.clear();
        tile.reset();
        QueryListDestroy();
        LightingControlTest::TearDown();
    }
    // The lighting tab as the controller lists the house.
    CLightingTile* MakeTile(int options, int selected) {
        Serve(3010, lightingtest::AreaList(0, options, selected, kHouse));
        CQMQuery query;
        CQMMSG request(0, 3010);
        query.Send(&request);
        // The query ends with this function, so the tile has to take what it needs from it during
        // construction.
        tile = std::make_unique<CLightingTile>(&query);
        return tile.get();
    }
    // The rectangle is the 800 x 480 host below a strip 60 high. The vector owns the page; the
    // returned pointer is borrowed, and null if the tile made another kind of page.
    CLightingAreaPage* Page(int index, int framed) {
        CPageWnd* page = tile->CreateItemPage(index, framed, host.get(), tile->GetItem(index), {0, 60, 800, 420});
        pages.emplace_back(page);
        return dynamic_cast<CLightingAreaPage*>(page);
    }

    std::unique_ptr<CLightingTile> tile;
    std::vector<std::unique_ptr<CPageWnd>> pages;
};

TEST_F(AreaPageTest, TheAreaFlagsChooseTheContentAndOnlySchedulesGoUnframed) {
    MakeTile(0, 0);
    const struct {
        int index;
        int framed;
        bool frame;
        const char* content;
    } cases[] = {
        {kKitchen, 0, false, "area"},     {kKitchen, 1, true, "area"},         {kGarden, 0, false, "layout"},
        {kGarden, 1, true, "layout"},     {kUpstairs, 0, false, "group"},      {kSchedules, 0, false, "schedules"},
        {kSchedules, 1, false, "schedules"},
    };
    // Schedules made with framed 1 get the buffer but no frame, so their content hangs directly
    // under the page.
    for (const auto& c : cases) {
        CLightingAreaPage* page = Page(c.index, c.framed);
        ASSERT_NE(page, nullptr);
        const std::string what = std::to_string(c.index) + (c.framed ? " framed" : "");
        EXPECT_EQ(page->GetPageTypeId(), 5005);
        EXPECT_EQ(page->GetFrame() != nullptr, c.frame) << what;
        EXPECT_EQ(page->GetContent()->GetParent(), c.frame ? static_cast<CQMWindow*>(page->GetFrame()) : page) << what;
        // Pages made at the tile's size are shown into their own buffer.
        EXPECT_EQ(page->IsBuffered() != 0, c.framed != 0) << what;
        CQMWindow* content = page->GetContent();
        // The first cast that succeeds names the kind; an unexpected class ends as a question mark
        // and fails the comparison.
        const std::string kind = dynamic_cast<CLightingAreaControl*>(content)      ? "area"
                                 : dynamic_cast<CLayoutWnd*>(content)              ? "layout"
                                 : dynamic_cast<CLightingGroupWnd*>(content)       ? "group"
                                 : dynamic_cast<CLightingScheduleContent*>(content) ? "schedules"
                                                                                   : "?";
        EXPECT_EQ(kind, c.content) << what;
    }
}

TEST_F(AreaPageTest, AnAreaControlGetsTheAreaAndALayoutAreaTheControllersLayout) {
    MakeTile(0, 0);
    auto* control = dynamic_cast<CLightingAreaControl*>(Page(kKitchen, 0)->GetContent());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetAreaId(), 10);
    const std::vector<qmtest::WireRecord> unframed = RecordsSentDuring(9643, [&] { Page(kGarden, 0); });
    ASSERT_EQ(unframed.size(), 1u);
    // The area's number comes second and the layout type third: the screen's own for an unframed
    // page, 6 for a framed one.
    EXPECT_EQ(Ints(unframed[0]), (Values{1, 20, GetScreenLayoutType()}));
    const std::vector<qmtest::WireRecord> framed = RecordsSentDuring(9643, [&] { Page(kGarden, 1); });
    ASSERT_EQ(framed.size(), 1u);
    EXPECT_EQ(Ints(framed[0]), (Values{1, 20, 6}));
}

TEST_F(AreaPageTest, AGroupStartsOnTheSelectedSubAreaOrAtTheFirstPositionWithNoneChosen) {
    const struct {
        int options;
        int selected;
        int position;
    } cases[] = {
        {0x2, 32, 1},
        {0x2, 31, 0},
        {0x2, 99, -1},  // not one of the group's
        {0x0, 32, -1},  // the options do not open pages with it
    };
    // Positions count the sub-areas from zero, so area 32, the second, gives 1. The selected area
    // is used when the options have 0x2 set.
    for (const auto& c : cases) {
        MakeTile(c.options, c.selected);
        CLightingGroupWnd* group = Page(kUpstairs, 0)->GetGroupWnd();
        ASSERT_NE(group, nullptr);
        CTabViewHz* view = group->GetView();
        EXPECT_EQ(view->GetSelected(), c.position) << c.selected;
        EXPECT_EQ(view->GetPageMode(), 1);
        EXPECT_EQ(group->GetTab()->GetItemCount(), 2);
        // With nothing selected the view rests at its greatest offset, which is where the first
        // position lies.
        if (c.position < 0) {
            EXPECT_EQ(view->GetOffset(), view->MaxOffset());
        }
        // The next MakeTile replaces the tile, so the pages it made must be gone by then.
        pages.clear();
    }
}

TEST_F(AreaPageTest, TheGroupsSubAreaPagesCountAsThePages) {
    MakeTile(0, 0);
    CLightingAreaPage* page = Page(kUpstairs, 0);
    CLightingTile* row = page->GetGroupWnd()->GetTab();
    // The row's pages are made at their tiles' size, framed and buffered.
    auto* sub = dynamic_cast<CLightingAreaPage*>(row->GetPage(1, 1));
    // Index 1 is Bed 2, hence the layout content. The row made this page, so it is not in the
    // fixture's list and the test does not delete it.
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->GetFrame(), nullptr);
    EXPECT_TRUE(sub->IsBuffered());
    EXPECT_TRUE(dynamic_cast<CLayoutWnd*>(sub->GetContent()));
    EXPECT_TRUE(page->IsSelfOrDescendant(sub->GetContent()));
    EXPECT_TRUE(page->IsSelfOrDescendant(page->GetGroupWnd()->GetView()));
    CLightingAreaPage* other = Page(kKitchen, 0);
    // Pages of one tile share a host but do not count as part of each other.
    EXPECT_FALSE(page->IsSelfOrDescendant(other->GetContent()));
    EXPECT_FALSE(other->IsSelfOrDescendant(sub));
}

TEST_F(AreaPageTest, TheBarHooksGoToTheSchedulesSideBar) {
    MakeTile(0, 0);
    CQMWindow bar(nullptr, {0, 0, 800, 60}, CQMWindow::kKindPlain);
    const CQMRect whole = bar.GetClientRect();
    EXPECT_EQ(Page(kKitchen, 0)->AdjustRect(&bar, whole), whole);
    CLightingAreaPage* page = Page(kSchedules, 0);
    const CQMRect rest = page->AdjustRect(&bar, whole);
    EXPECT_EQ(rest.width, 800 - 2 * CLightingScheduleWindow::kButtonWidth);
    CLightingScheduleWindow* schedules = page->GetScheduleContent()->GetScheduleWindow();
    ASSERT_NE(schedules->GetSideBar(), nullptr);
    EXPECT_EQ(schedules->GetSideBar()->GetParent(), &bar);
    // The bar is a local and ends before the page, which lives until TearDown, so the schedules
    // must let go of the side bar first.
    page->DetachBar(&bar);
    EXPECT_EQ(schedules->GetSideBar(), nullptr);
}

TEST_F(AreaPageTest, TheGroupPagesIdlePassRunsItsSubAreasPages) {
    Serve(3018, lightingtest::KeypadLayout(0, {{"Dim", 5, 0, 0, 100, 50}}));
    MakeTile(0, 0);
    CLightingAreaPage* page = Page(kUpstairs, 0);
    page->SetActive(1);
    page->Show(1, 0);
    auto* sub = dynamic_cast<CLightingAreaPage*>(page->GetGroupWnd()->GetTab()->GetPage(0, 1));
    // Index 0 is Bed 1, area 31, whose lack of flags gives it a keypad control.
    ASSERT_NE(sub, nullptr);
    auto* control = dynamic_cast<CLightingAreaControl*>(sub->GetContent());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return control->GetButtonCount() == 1; }));
    // A hold button counts as held after 50 ms of idle passes, which reach it through the page.
    CQMPushButton* hold = control->GetButton(0);
    const std::vector<qmtest::WireRecord> held = RecordsSentDuring(3040, [&] {
        hold->OnPenDown(X(hold), Y(hold), 0);
        // Ten steps of 10 ms bring the press to 100 ms. The idle pass is given to the group's page
        // and not to the control, so the report depends on the page passing it down.
        for (int t = 0; t < 100; t += 10) {
            clock.Advance(10);
            page->OnIdle(0);
        }
    });
    ASSERT_EQ(held.size(), 1u);
    // The report names the sub-area, 31, and not the group's 30, with button index 0.
    EXPECT_EQ(Ints(held[0]), (Values{31, 0}));
}

}  // namespace
