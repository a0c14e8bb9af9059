#pragma once
// The page test kit: a main window of panel size on the headless display, logged in to the fake
// controller with a fixed theme and driven on the fake clock, its frame built from a tab list
// whose tabs are test tabs of one coloured page per item, so that every page change shows on
// the screen's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabview.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace pagetest {

inline constexpr std::uint64_t kPlentyOfMemory = 64ull << 20;
inline constexpr int kSecurity = 5001;
inline constexpr int kLighting = 5005;

// A main window whose free memory the test sets.
class PageMainWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    std::uint64_t GetFreeMemory() const override { return freeMemory; }
    std::uint64_t freeMemory = kPlentyOfMemory;
};

// A window of one colour.
class ColourMark : public CQMWindow {
public:
    ColourMark(CQMWindow* parent, const CQMRect& rect, COLORREF colour) : CQMWindow(parent, rect, kKindPlain), m_colour(colour) {}
    void Draw(CQMDC* dc) override { dc->FillRect(m_colour, 0, 0, m_width, m_height); }

private:
    COLORREF m_colour;
};

// A page of one colour that counts its paints; its own item in the bar is a mark of its colour
// at the bar's right end.
class ColourPage : public CPageWnd {
public:
    ColourPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, COLORREF colour)
        : CPageWnd(parent, rect, host), m_colour(colour) {
        ++live;
    }
    ~ColourPage() override { --live; }
    void Draw(CQMDC* dc) override {
        dc->FillRect(m_colour, 0, 0, m_width, m_height);
        ++draws;
    }
    COLORREF GetColour() const { return m_colour; }
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override {
        bar->AddChild(new ColourMark(bar, {rect.Right() - kMarkWidth, rect.y, kMarkWidth, rect.height}, m_colour));
        return {rect.x, rect.y, rect.width - kMarkWidth, rect.height};
    }
    static constexpr int kMarkWidth = 100;

    int draws = 0;
    static inline int live = 0;  // pages of every test tab

private:
    COLORREF m_colour;
};

// The colour of item index of the tab of the type: no two pages of the test tabs alike.
inline COLORREF PageColour(int type, int index) {
    return RGB((type * 37) & 0xF8, 64 + index * 40, 200 - (type & 7) * 16);
}

// A tab of named items whose pages are ColourPages, made and released as a real tab's are.
class TestTab : public CMainTab {
public:
    TestTab(int type, int items) : CMainTab(type) {
        for (int i = 0; i < items; ++i) AddItem(CQMString(("Item " + std::to_string(i)).c_str()), 100);
    }
    CPageWnd* CreateItemPage(int index, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override {
        ++made;
        liveWhenMade.push_back(ColourPage::live);
        if (failPages) return nullptr;
        return new ColourPage(parent, rect, item, PageColour(GetType(), index));
    }
    void OnActivate(int on) override { activations.push_back(on); }
    void OnViewRefreshed() override { ++refreshes; }
    void OnViewDeactivated() override { ++deactivations; }
    // With withView the tab's own page shows a plain tab view, with withRow the row of its tiles.
    CPageWnd* CreateTabView(CQMWindow* parent, const CQMRect& rect, const CMainTabGroup* group) override {
        if (withRow) return CMainTab::CreateTabView(parent, rect, group);
        return withView ? new CTabView(parent, rect, this, CTabView::kHorizontal) : nullptr;
    }

    int made = 0;
    int refreshes = 0;
    int deactivations = 0;
    bool failPages = false;
    bool withView = false;
    bool withRow = false;
    std::vector<int> activations;
    std::vector<int> liveWhenMade;  // test-tab pages alive as each page was asked for
};

// The frame of a panel of 800 x 480 (or 800 x 600) whose tabs of the kinds registered are test
// tabs of the given item counts.
class PageTest : public frametest::FrameTest {
protected:
    void TearDown() override {
        for (int kind : m_registered) RegisterTabClass(kind, nullptr);
        FrameTest::TearDown();
    }

    // Kind's tabs become test tabs of items items.
    void UseTestTab(int kind, int items) {
        RegisterTabClass(kind, [items](int k, CQMQuery*, CQMQuery*) { return new TestTab(CMainTab::kTypeBase + k, items); });
        m_registered.push_back(kind);
    }
    // The window, logged in, its frame built from the tab list served.
    PageMainWnd* MakePageWnd(const std::vector<frametest::TabEntry>& tabs, int width = 800, int height = 480) {
        ServeTabs(tabs);
        ServeHomeLayout({});
        wnd = new PageMainWnd({0, 0, width, height}, 0);
        EXPECT_EQ(wnd->CreateWin32Window(1), 1);
        LogInToController();
        EXPECT_EQ(wnd->BuildFrame(nullptr), 1);
        bar = wnd->GetTopBar();
        return wnd;
    }
    // Home, Security of three items and Lighting of two, painted.
    PageMainWnd* MakeThreeTabWnd() {
        UseTestTab(1, 3);
        UseTestTab(5, 2);
        MakePageWnd({{0, "Home"}, {1, "Security"}, {5, "Lighting"}});
        PaintScreen();
        return wnd;
    }
    TestTab* Tab(int type) const { return dynamic_cast<TestTab*>(bar->FindTab(type)); }
    // The whole window painted onto the screen.
    void PaintScreen() {
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
    }
    // Every screen pixel of the rectangle is the colour; a failure writes the screen as a PNG.
    void ExpectArea(const std::string& name, const CQMRect& r, COLORREF colour) {
        platform::Surface& screen = Screen();
        pixeltest::ExpectPixels(name, screen, [&](int x, int y) {
            return r.IsPointInside(x, y) ? ToRGB565(colour) : hosttest::PixelAt(screen, x, y);
        });
    }

    // What is on the screen is what the window tree paints: an animation left its true end.
    void ExpectScreenShowsTree(const std::string& name) {
        CDIBDC tree(wnd->GetWidth(), wnd->GetHeight(), 0, 0, 0, 0u);
        wnd->Paint(&tree, 1);
        pixeltest::ExpectPixels(name, Screen(), [&](int x, int y) { return *tree.GetPixelAddress(x, y); });
    }

    PageMainWnd* wnd = nullptr;
    CTopBar* bar = nullptr;

private:
    std::vector<int> m_registered;
};

}  // namespace pagetest
