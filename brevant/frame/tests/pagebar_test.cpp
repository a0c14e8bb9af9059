#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brevant/frame/maintab.h"
#include "brevant/frame/menubutton.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/fontserver.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/textlabel.h"
#include "common/widetext.h"

namespace {

using frametest::FrameTest;

// A tab whose items each get a plain page.
class ItemsTab : public CMainTab {
public:
    ItemsTab(int items, int flags) : CMainTab(5005) {
        for (int i = 0; i < items; ++i) AddItem(CQMString(("Room " + std::to_string(i)).c_str()), 100)->SetFlags(flags);
    }
    CPageWnd* CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override {
        ++made;
        return new CPageWnd(parent, rect, item);
    }
    int made = 0;
};

struct BarButton {
    int command;
    CQMRect rect;
};

class PageBar : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wnd = MakeFrameWnd();
        ServeTabs({{5, "Lighting"}});
        LogInToController();
        ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
        panel = wnd->GetTopBar()->GetBarPanel();
    }
    // The tabs here are the test's: their pages leave the window before they go.
    void TearDown() override {
        wnd->SetCurrentPage(nullptr, nullptr, nullptr);
        tabs.clear();
        FrameTest::TearDown();
    }
    ItemsTab& MakeTab(int items, int flags) {
        tabs.push_back(std::make_unique<ItemsTab>(items, flags));
        return *tabs.back();
    }
    std::vector<BarButton> Buttons() const {
        std::vector<BarButton> buttons;
        for (CQMWindow* child = panel->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* button = dynamic_cast<CMenuButton*>(child))
                buttons.push_back({button->GetCommandId(), button->GetScreenRect()});
        return buttons;
    }
    CTextLabel* Title() const {
        for (CQMWindow* child = panel->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* label = dynamic_cast<CTextLabel*>(child)) return label;
        return nullptr;
    }
    void Show(ItemsTab& tab, int index) { wnd->SetCurrentPage(tab.GetPage(index, 0), &tab, tab.GetItem(index)); }

    CMainWnd* wnd = nullptr;
    CScrollPanel* panel = nullptr;
    std::vector<std::unique_ptr<ItemsTab>> tabs;
};

TEST_F(PageBar, TheMainMenuButtonTakesTheLeft100PixelsAtSeventyPercentOfTheFont) {
    ItemsTab& tab = MakeTab(1, 0);
    Show(tab, 0);
    const std::vector<BarButton> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].command, CMainWnd::kCommandMainMenu);
    EXPECT_EQ(buttons[0].rect, CQMRect(0, 0, 100, 75));
    auto* menu = static_cast<CMenuButton*>(panel->GetFirstChild());
    EXPECT_EQ(menu->GetFontSize(), 14);
    EXPECT_EQ(menu->GetValue(), CMenuButton::kValueIcon);
    EXPECT_EQ(menu->GetOwner(), wnd->GetTopBar());
    EXPECT_EQ(panel->GetLeftMargin(), 101);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(WideText(Title()->GetText()), u"Room 0");
    EXPECT_EQ(Title()->GetTextFormat() & 0xFF, 0x12);
}

TEST_F(PageBar, ATabOfSeveralItemsGetsTheBackButtonAndArrowsWhereThereIsAnItemToGoTo) {
    ItemsTab& tab = MakeTab(3, CTabItem::kArrows);
    struct Case {
        int index;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {0, {9500, 9501, 9503}},
        {1, {9500, 9501, 9502, 9503}},
        {2, {9500, 9501, 9502}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Show(tab, c.index);
        std::vector<int> commands;
        for (const BarButton& b : Buttons()) commands.push_back(b.command);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(Buttons()[1].rect, CQMRect(102, 0, 98, 75));
    }
    // Without the flag, no arrows.
    ItemsTab& plain = MakeTab(3, 0);
    Show(plain, 1);
    EXPECT_EQ(Buttons().size(), 2u);
}

TEST_F(PageBar, AShortTitleIsCentredOnTheScreenAndTheArrowsFlankIt) {
    ItemsTab& tab = MakeTab(3, CTabItem::kArrows);
    Show(tab, 1);
    CTextLabel* title = Title();
    ASSERT_NE(title, nullptr);
    const CQMRect place = title->GetScreenRect();
    const std::vector<BarButton> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    // The arrows sit right beside the title, 60 pixels each, and the three are centred on 800.
    EXPECT_EQ(buttons[2].rect.width, 60);
    EXPECT_EQ(buttons[3].rect.width, 60);
    EXPECT_EQ(buttons[2].rect.x + 60, place.x);
    EXPECT_EQ(place.x + place.width, buttons[3].rect.x);
    const int whole = buttons[3].rect.x + 60 - buttons[2].rect.x;
    EXPECT_LE(std::abs(buttons[2].rect.x - (400 - whole / 2)), 1);
}

TEST_F(PageBar, ChangingPagesRemovesTheOldPageButNeverDeletesIt) {
    ItemsTab& tab = MakeTab(2, 0);
    CPageWnd* first = tab.GetPage(0, 0);
    CPageWnd* second = tab.GetPage(1, 0);
    Show(tab, 0);
    Show(tab, 1);
    EXPECT_EQ(wnd->GetCurrentPage(), second);
    EXPECT_EQ(tab.GetItem(0)->GetPage(), first);
    EXPECT_FALSE(wnd->IsSelfOrDescendant(first) && first->GetParent() == wnd && first->IsShown());
    EXPECT_EQ(first->IsShown(), 0);
    EXPECT_EQ(first->IsActive(), 0);
    EXPECT_EQ(second->IsActive(), 1);
    EXPECT_EQ(tab.made, 2);
    // The same page again changes nothing; none leaves the bar the whole window.
    Show(tab, 1);
    EXPECT_EQ(wnd->GetCurrentPage(), second);
    wnd->SetCurrentPage(nullptr, nullptr, nullptr);
    EXPECT_EQ(wnd->GetCurrentPage(), nullptr);
    EXPECT_EQ(second->IsShown(), 0);
    EXPECT_EQ(panel->GetFirstChild(), nullptr);
    EXPECT_EQ(wnd->GetTopBar()->GetScreenRect(), CQMRect(0, 0, 800, 600));
}

TEST_F(PageBar, TheHomePageKeepsTheRightEndOfTheBar) {
    ServeHomeLayout({});
    ServeTabs({{0, "Home"}});
    ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
    panel = wnd->GetTopBar()->GetBarPanel();
    CTextLabel* title = Title();
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->GetScreenRect().Right(), 499);
}

// With a font whose every glyph at the bar's size is 25 pixels wide.
class PageBarTitle : public PageBar {
protected:
    static constexpr int kGlyph = 25;
    void SetUp() override {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{20, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c = 32; c < 127; ++c) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, kGlyph, 20, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        PageBar::SetUp();
    }
    void TearDown() override {
        PageBar::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    CFontServer fonts;
};

TEST_F(PageBarTitle, TheTitleIsCentredOnTheScreenAsFarAsTheBarAllows) {
    ItemsTab& tab = MakeTab(1, 0);
    Show(tab, 0);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->GetScreenRect(), CQMRect(325, 0, 150, 75));  // "Room 0"
    // The home page keeps the right 300 of the bar: centred on the screen, "Home" would leave too
    // little on its right, so it is centred in what the bar has left.
    ServeHomeLayout({});
    ServeTabs({{0, "Home"}});
    ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
    panel = wnd->GetTopBar()->GetBarPanel();
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->GetScreenRect(), CQMRect(251, 0, 100, 75));
}

TEST_F(PageBarTitle, ALongTitleIsWrappedToTwoLinesAtMost) {
    ItemsTab& tab = MakeTab(1, 0);
    tab.GetItem(0)->SetName(CQMString("AAAAA AAAAA AAAAA AAAAA AAAAA"));
    Show(tab, 0);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(WideText(Title()->GetText()), u"AAAAA AAAAA AAAAA AAAAA\nAAAAA");
    EXPECT_EQ(Title()->GetScreenRect(), CQMRect(113, 0, 575, 75));
    // And it is on the screen where it was placed.
    wnd->InvalidateRect({0, 0, 800, 600}, 0);
    clock.Advance(20);
    wnd->UpdateScreen();
    EXPECT_NE(ScreenAt(120, 20), ScreenAt(105, 20));
}

}  // namespace
