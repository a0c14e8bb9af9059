#include "brevant/frame/tabselectorpanel.h"

#include <memory>
#include <vector>

#include "brevant/frame/fadingtabstrip.h"
#include "brevant/frame/tests/maintabfixture.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

// Security, the main menu's home, lighting and climate; the selector lies across the top.
class TabSelectorTest : public maintabtest::MainTabTest {
protected:
    void SetUp() override {
        MainTabTest::SetUp();
        for (int type : {5001, 5012, 5005, 5002}) {
            auto tab = std::make_unique<CMainTab>(type);
            tab->SetName(CQMString("Tab"));
            tab->AddItem(CQMString("One"), 100);
            tabs.push_back(std::move(tab));
        }
        tabs[2]->AddItem(CQMString("Two"), 100);
        tabs[2]->SetFlags(CMainTab::kHighlightCurrent);
        tabs[2]->GetItem(1)->SetKey(4);
        tabs[2]->SetCurrentKey(4);
        for (auto& tab : tabs) list.AddTail(tab.get());
    }
    void TearDown() override {
        delete selector;
        MainTabTest::TearDown();
    }
    CTabSelectorPanel* Make(int height = 60, int selected = 0) {
        selector = new CTabSelectorPanel(main, {0, 0, 600, height}, list, selected);
        return selector;
    }
    CFadingTabStrip* Strip() { return selector->GetFadingStrip(); }

    std::vector<std::unique_ptr<CMainTab>> tabs;
    CQMObList list;
    CTabSelectorPanel* selector = nullptr;
};

TEST_F(TabSelectorTest, OneChoicePerMainTabButTheMenusHome) {
    theme.SetMetric(41, 20);
    Make(100);
    ASSERT_EQ(Strip()->GetButtonCount(), 3);
    const int commands[] = {1000, 1002, 1003};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Strip()->GetButton(i)->GetCommandId(), commands[i]);
        EXPECT_TRUE(Strip()->GetButton(i)->GetText() == CQMString("TAB"));
        EXPECT_EQ(Strip()->GetButton(i)->GetFontSize(), Strip()->GetButton(0)->GetFontSize()) << "one size";
    }
    EXPECT_EQ(selector->GetStrip(), Strip());
}

TEST_F(TabSelectorTest, TheCurrentTabReturnsTheBarToItsStripAnotherIsSelected) {
    Make();
    bar->SetCurrentTab(tabs[0].get());
    selector->SendCommand(1000);
    EXPECT_EQ(bar->modes, std::vector<int>{0});
    EXPECT_TRUE(bar->selects.empty());

    selector->SendCommand(1002);
    ASSERT_EQ(bar->selects.size(), 1u);
    EXPECT_EQ(bar->selects[0].type, 5005);
    EXPECT_EQ(bar->selects[0].highlight, 1);
    EXPECT_EQ(bar->selects[0].from, Strip());
    EXPECT_EQ(bar->selects[0].flags, 0);

    bar->overlayPending = 1;
    selector->SendCommand(1000);
    ASSERT_EQ(bar->selects.size(), 2u);
    EXPECT_EQ(bar->selects[1].type, 5001);
    EXPECT_EQ(bar->selects[1].highlight, 0) << "a tab of one item";
    EXPECT_EQ(bar->modes.size(), 1u);
}

TEST_F(TabSelectorTest, PositionsBeyondTheListAndOtherCommandsAreIgnored) {
    Make();
    for (int id : {1004, 1100, 999, 1101, 5000}) selector->SendCommand(id);
    EXPECT_TRUE(bar->selects.empty());
    EXPECT_TRUE(bar->modes.empty());
}

TEST_F(TabSelectorTest, ASelectorWithoutTabsShowsAnEmptyStrip) {
    list.RemoveAll();
    Make(60, -1);
    EXPECT_EQ(Strip()->GetButtonCount(), 0);
    selector->SendCommand(1000);
    EXPECT_TRUE(bar->selects.empty());
    CDIBDC image(600, 60, 0, 0, 0, 0);
    selector->Paint(&image, 1);
}

TEST_F(TabSelectorTest, TheStripFadesAwayAndComesBackWhenTouched) {
    Make();
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            Strip()->OnIdle(0);
        }
    };
    run(400);
    EXPECT_EQ(Strip()->GetVisibility(), 100);
    run(350);
    EXPECT_GT(Strip()->GetVisibility(), 0);
    EXPECT_LT(Strip()->GetVisibility(), 100);
    run(400);
    EXPECT_EQ(Strip()->GetVisibility(), 0);
    Strip()->OnPenDown(10, 10, 0);
    run(300);
    EXPECT_EQ(Strip()->GetVisibility(), 100);
    run(900);
    EXPECT_EQ(Strip()->GetVisibility(), 100) << "a second for the next fade";
    run(700);
    EXPECT_EQ(Strip()->GetVisibility(), 0);
}

TEST_F(TabSelectorTest, AFadedStripShowsWhatLiesBehindIt) {
    theme.SetColour(30, RGB(200, 0, 0));
    theme.SetColour(31, RGB(200, 0, 0));
    Make();
    CDIBDC shown(600, 60, 0, 0, 0, 0);
    Strip()->Paint(&shown, 1);
    for (int t = 0; t < 1200; t += 10) {
        clock.Advance(10);
        Strip()->OnIdle(0);
    }
    ASSERT_EQ(Strip()->GetVisibility(), 0);
    CDIBDC faded(600, 60, 0, 0, 0, 0);
    faded.Clear(0x1234);
    Strip()->Paint(&faded, 1);
    CDIBDC behind(600, 60, 0, 0, 0, 0);
    behind.SetOriginFromWindow(Strip());
    Strip()->PaintBackground(&behind);
    EXPECT_EQ(*faded.GetPixelAddress(300, 30), *behind.GetPixelAddress(300, 30));
    EXPECT_NE(*faded.GetPixelAddress(300, 30), *shown.GetPixelAddress(300, 30));
}

TEST_F(TabSelectorTest, TheBarItselfMakesTheSelectedTypeCurrent) {
    CTopBar plain(main, {0, 0, 600, 500});
    plain.ResetTabs();
    Animated([&] { plain.SelectTab(CMainTab::kTypeHome, -1, nullptr, 0); });
    EXPECT_EQ(plain.GetCurrentTab(), plain.GetTabAt(0));
    plain.SelectTab(5005, -1, nullptr, 0);
    EXPECT_EQ(plain.GetCurrentTab(), plain.GetTabAt(0)) << "a type the bar lacks";
    // The page shown is the tab's: it leaves the window before its tab goes.
    main->SetCurrentPage(nullptr, nullptr, nullptr);
}

}  // namespace
