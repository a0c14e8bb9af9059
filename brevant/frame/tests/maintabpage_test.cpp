#include "brevant/frame/maintabpage.h"

#include <algorithm>
#include <memory>

#include "brevant/frame/groupbutton.h"
#include "brevant/frame/groupstrip.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/textlabel.h"

namespace {

using hosttest::kMarker;
using maintabtest::TestTab;
using maintabtest::TestTabView;

const CQMRect kPageRect{0, 50, 600, 400};

// A page of a tab of 39 items in the groups "Upstairs" (4), "Downstairs" (30) and "Garden" (5).
class MainTabPageTest : public maintabtest::MainTabTest {
protected:
    TestTab* MakeTab(int items = 39, bool withStrip = true) {
        tab = std::make_unique<TestTab>(items, clock);
        tab->AddGroup(CQMString("Upstairs"), 0, 4);
        tab->AddGroup(CQMString("Downstairs"), 4, 30);
        tab->AddGroup(CQMString("Garden"), 34, 5);
        if (withStrip) tab->SetFlags(CMainTab::kShowGroupStrip);
        return tab.get();
    }
    CMainTabPage* MakePage(int noZoom = 0) {
        page = new CMainTabPage(main, kPageRect, tab.get(), noZoom);
        main->SetPage(page);
        page->SetActive(1);
        return page;
    }
    TestTabView* View() { return dynamic_cast<TestTabView*>(page->GetTabView()); }
    CGroupStrip* Strip() { return page->GetGroupStrip(); }
    void PaintAll() {
        CQMDC dc(main);
        main->Paint(&dc, 1);
    }
    int StripTop() { return kPageRect.y + kPageRect.height - CGroupStrip::kHeight; }
    // The strip's rows of the screen hold the marker.
    void MarkStrip() {
        const platform::Rect strip{0, StripTop(), 600, StripTop() + CGroupStrip::kHeight};
        Screen().Fill(&strip, kMarker);
    }

    std::unique_ptr<TestTab> tab;
    CMainTabPage* page = nullptr;
};

TEST_F(MainTabPageTest, ATabWithoutGroupsOrWithoutTheFlagGetsNoStrip) {
    tab = std::make_unique<TestTab>(5, clock);
    tab->SetFlags(CMainTab::kShowGroupStrip);
    MakePage();
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_EQ(page->GetStripHeight(), 0);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->GetClientRect() == page->GetClientRect());
    EXPECT_TRUE(View()->IsActive());
    main->SetPage(nullptr);
    delete page;

    MakeTab(39, false);
    MakePage();
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_EQ(View()->GetHeight(), kPageRect.height);
}

TEST_F(MainTabPageTest, TheStripTakesTheBottomAndSelectsTheLastGroupHoldingTheCurrentItem) {
    MakeTab();
    tab->AddGroup(CQMString("Lower hall"), 30, 6);  // overlaps the second and the third group
    tab->SetCurrentItemIndex(34);
    MakePage();
    ASSERT_NE(Strip(), nullptr);
    EXPECT_EQ(page->GetStripHeight(), 60);
    EXPECT_EQ(Strip()->GetTop(), kPageRect.height - 60);
    EXPECT_EQ(View()->GetHeight(), kPageRect.height - 60);
    EXPECT_EQ(page->GetSelectedGroup(), 3);
    EXPECT_EQ(View()->GetColour(), hosttest::kGrey) << "the page starts with the view of all items";
}

TEST_F(MainTabPageTest, ACurrentItemOutsideEveryGroupSelectsTheFirst) {
    MakeTab();
    tab->SetCurrentItemIndex(-1);
    MakePage();
    EXPECT_EQ(page->GetSelectedGroup(), 0);
    EXPECT_TRUE(Strip()->GetHighlightRect() == CQMRect(0, 0, 150, 60));
}

// The highlight lights the selected group's button without hiding its name.
TEST_F(MainTabPageTest, TheSelectedGroupsNameShowsThroughTheHighlight) {
    CFontServer system;
    system.EnumerateFamilies();
    g_pFontServer = &system;
    theme.SetColour(3, RGB(255, 255, 255));
    for (int colour : {24, 25, 33, 34}) theme.SetColour(colour, RGB(0, 0, 160));
    MakeTab();
    MakePage();
    PaintAll();
    int brightest = 0;
    for (int y = StripTop(); y < StripTop() + CGroupStrip::kHeight / 2; ++y)
        for (int x = 0; x < 150; ++x) brightest = std::max(brightest, ScreenAt(x, y) >> 11);
    EXPECT_GT(brightest, 16) << "no text under the highlight";
    g_pFontServer = nullptr;
}

TEST_F(MainTabPageTest, AGroupWithManyItemsGetsTwoUnits) {
    MakeTab();
    MakePage();
    ASSERT_EQ(Strip()->GetButtonCount(), 3);
    const int widths[] = {150, 300, 150};
    const int lefts[] = {0, 150, 450};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(Strip()->GetButton(g)->GetWidth(), widths[g]);
        EXPECT_EQ(Strip()->GetButton(g)->GetLeft(), lefts[g]);
    }
}

TEST_F(MainTabPageTest, ALaterGroupSlidesInFromTheRightAnEarlierOneFromTheLeft) {
    MakeTab();
    MakePage();
    PaintAll();
    // The pass at which the new view's colour first shows near each side of the page.
    int firstLeft = -1, firstRight = -1, passes = 0;
    std::uint16_t expected = 0;
    tab->onPass = [&] {
        ++passes;
        if (firstLeft < 0 && ScreenAt(30, 100) == expected) firstLeft = passes;
        if (firstRight < 0 && ScreenAt(570, 100) == expected) firstRight = passes;
    };
    expected = ToRGB565(hosttest::kBlue);
    page->SelectGroup(2);
    EXPECT_EQ(page->GetSelectedGroup(), 2);
    EXPECT_EQ(View()->GetColour(), hosttest::kBlue);
    ASSERT_GT(firstLeft, 0);
    ASSERT_GT(firstRight, 0);
    EXPECT_LT(firstRight, firstLeft) << "the views move left";

    firstLeft = firstRight = -1;
    passes = 0;
    expected = ToRGB565(hosttest::kRed);
    page->SelectGroup(0);
    ASSERT_GT(firstLeft, 0);
    ASSERT_GT(firstRight, 0);
    EXPECT_LT(firstLeft, firstRight) << "the views move right";
    EXPECT_EQ(ScreenAt(300, 100), ToRGB565(hosttest::kRed));
}

TEST_F(MainTabPageTest, TheSelectedGroupOrOneTheTabLacksChangesNothing) {
    MakeTab();
    MakePage();
    const int views = tab->views;
    CQMWindow* view = page->GetTabView();
    page->SelectGroup(0);
    page->SelectGroup(3);
    page->SelectGroup(-1);
    EXPECT_EQ(tab->views, views);
    EXPECT_EQ(page->GetTabView(), view);
}

TEST_F(MainTabPageTest, TouchingAGroupGlidesTheHighlightRepaintingOnlyWhereItWas) {
    MakeTab();
    MakePage();
    PaintAll();
    MarkStrip();
    std::vector<CQMRect> glide;
    tab->onPass = [&] { glide.push_back(Strip()->GetHighlightRect()); };
    CGroupButton* second = Strip()->GetButton(1);
    const int x = second->ToScreenX(0) + 100;
    const int y = second->ToScreenY(0) + 10;
    EXPECT_EQ(second->OnPenDown(x, y, 0), 1);
    EXPECT_EQ(page->GetSelectedGroup(), 1);
    // The page's slide gives the strip its idle passes: the glide is over with it.
    EXPECT_FALSE(Strip()->IsGliding());
    EXPECT_TRUE(Strip()->GetHighlightRect() == CQMRect(150, 0, 300, 60));
    ASSERT_GT(glide.size(), 2u);
    EXPECT_GT(glide[glide.size() / 4].x, 0) << "on its way";
    EXPECT_NE(ScreenAt(300, StripTop() + 5), kMarker) << "under the new highlight";
    EXPECT_NE(ScreenAt(10, StripTop() + 5), kMarker) << "under the old highlight";
    EXPECT_EQ(ScreenAt(520, StripTop() + 5), kMarker) << "the third group was never under it";
    EXPECT_EQ(second->OnPenDown(10, y, 0), 0) << "a miss";
}

TEST_F(MainTabPageTest, AnItemChangeRepaintsOnlyItsDot) {
    MakeTab();
    MakePage();
    PaintAll();
    MarkStrip();
    tab->GetItem(5)->UpdateTile({0, 0, 1, 1}, nullptr);  // the second item of "Downstairs"
    tab->GetItem(2)->UpdateTile({0, 0, 1, 1}, nullptr);  // and the third of "Upstairs"
    CGroupButton* upstairs = Strip()->GetButton(0);
    CGroupButton* downstairs = Strip()->GetButton(1);
    EXPECT_TRUE(downstairs->HasDirtyDots());
    main->OnIdle(0);
    EXPECT_FALSE(downstairs->HasDirtyDots());
    auto centre = [](CGroupButton* button, int i) {
        const CQMRect dot = button->GetDotRect(i);
        return std::pair{button->ToScreenX(dot.x + dot.width / 2), button->ToScreenY(dot.y + dot.height / 2)};
    };
    auto [x1, y1] = centre(downstairs, 1);
    EXPECT_NE(ScreenAt(x1, y1), kMarker);
    auto [x2, y2] = centre(downstairs, 2);
    EXPECT_EQ(ScreenAt(x2, y2), kMarker);
    auto [x3, y3] = centre(upstairs, 2);
    EXPECT_NE(ScreenAt(x3, y3), kMarker);
    EXPECT_EQ(ScreenAt(downstairs->ToScreenX(150), downstairs->ToScreenY(5)), kMarker) << "the name stays";
}

TEST_F(MainTabPageTest, ButtonsListenToTheirItemsWhileTheyLive) {
    MakeTab();
    MakePage();
    for (int i = 0; i < 39; ++i) EXPECT_TRUE(tab->GetItem(i)->HasSinks()) << i;
    main->SetPage(nullptr);
    delete page;
    for (int i = 0; i < 39; ++i) EXPECT_FALSE(tab->GetItem(i)->HasSinks()) << i;
}

TEST_F(MainTabPageTest, DotsFillTheButtonRowTrimmedApart) {
    MakeTab();
    MakePage();
    // Four items in 150: cells of 20 in a row of 80 centred at 35; 30 items in 300: cells of 9.
    CGroupButton* upstairs = Strip()->GetButton(0);
    EXPECT_TRUE(upstairs->GetDotRect(0) == CQMRect(35 + 4, 30, 12, 15));
    EXPECT_TRUE(upstairs->GetDotRect(3) == CQMRect(35 + 60 + 4, 30, 12, 15));
    EXPECT_TRUE(upstairs->GetDotRect(4).IsEmpty());
    CGroupButton* downstairs = Strip()->GetButton(1);
    EXPECT_TRUE(downstairs->GetDotRect(0) == CQMRect(15 + 1, 30, 7, 15));
}

TEST_F(MainTabPageTest, GroupsBeyondTheItemsDrawAndListenToNothing) {
    tab = std::make_unique<TestTab>(3, clock);
    tab->AddGroup(CQMString("Near"), 0, 3);
    tab->AddGroup(CQMString("Far"), 40, 5);
    tab->AddGroup(CQMString("Negative"), -8, -2);
    tab->SetFlags(CMainTab::kShowGroupStrip);
    MakePage();
    ASSERT_EQ(Strip()->GetButtonCount(), 3);
    PaintAll();
    Strip()->GetButton(1)->NotifyState(2, 0);
    EXPECT_FALSE(Strip()->GetButton(1)->HasDirtyDots()) << "not an item of the group";
    Strip()->GetButton(1)->OnItemChanged(41);
    main->OnIdle(0);  // the dot of a missing item is repainted as the bare strip
    EXPECT_FALSE(Strip()->GetButton(1)->HasDirtyDots());
    Strip()->GetButton(2)->OnItemChanged(-7);
    EXPECT_FALSE(Strip()->GetButton(2)->HasDirtyDots());
    page->SelectGroup(1);
    EXPECT_EQ(page->GetSelectedGroup(), 1);
}

TEST_F(MainTabPageTest, TheZoomCommandGoesToTheTopBarUnlessTheFlagForbidsIt) {
    MakeTab();
    MakePage();
    page->SendCommand(CMainTabPage::kCmdZoom);
    ASSERT_EQ(bar->zooms.size(), 1u);
    EXPECT_TRUE(bar->zooms[0].rect == View()->GetScreenRect());
    EXPECT_TRUE(bar->zooms[0].withPicture);
    EXPECT_EQ(bar->zooms[0].view, View());
    main->SetPage(nullptr);
    delete page;
    MakePage(1);
    page->SendCommand(CMainTabPage::kCmdZoom);
    EXPECT_EQ(bar->zooms.size(), 1u);
}

TEST_F(MainTabPageTest, TheTitleIsTheTabsIconAndAllItemsText) {
    MakeTab();
    MakePage();
    CQMWindow header(nullptr, {0, 0, 600, 40}, CQMWindow::kKindPlain);
    const CQMRect rect(0, 0, 600, 40);
    EXPECT_TRUE(page->AdjustRect(&header, rect) == rect);
    auto* icon = dynamic_cast<CIconView*>(header.GetFirstChild());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetWidth(), 60);
    auto* title = dynamic_cast<CTextLabel*>(icon->GetNextSibling());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->GetText() == CQMString("All Lighting"));
    EXPECT_EQ(title->GetTextFormat(), 17);
    EXPECT_GE(icon->GetLeft(), CMainTabPage::kTitleInset);
}

}  // namespace
