#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/pagewnd.h"

namespace maintabtest {

using hosttest::kBlue;
using hosttest::kGreen;
using hosttest::kGrey;
using hosttest::kRed;

// The colour of the test views: all items grey, the groups red, green and blue.
inline COLORREF ViewColour(const CMainTabGroup* group, const CMainTab* tab) {
    const COLORREF colours[] = {kRed, kGreen, kBlue};
    for (int g = 0; g < tab->GetGroupCount() && g < 3; ++g)
        if (tab->GetGroup(g) == group) return colours[g];
    return kGrey;
}

// A tab view of one colour. Its idle passes are those of the page (which runs the group slide
// with them): each moves the fake performance counter on by a millisecond and lets the test look.
class TestTabView : public CPageWnd {
public:
    TestTabView(CQMWindow* parent, const CQMRect& rect, COLORREF colour, platform::FakeClock& clock,
                std::function<void()>& onPass)
        : CPageWnd(parent, rect, nullptr), m_colour(colour), m_clock(clock), m_onPass(onPass) {}

    void Draw(CQMDC* dc) override { dc->FillRect(m_colour, 0, 0, m_width, m_height); }
    int OnIdle(int busy) override {
        m_clock.AdvanceCounts(platform::FakeClock::kFrequency / 1000);
        if (m_onPass) m_onPass();
        return CPageWnd::OnIdle(busy);
    }
    COLORREF GetColour() const { return m_colour; }

private:
    COLORREF m_colour;
    platform::FakeClock& m_clock;
    std::function<void()>& m_onPass;
};

// A window that notes the commands coming up to it, and those offered to its own handler.
class CommandLog : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    CQMWindow* SendCommand(int id) override {
        ids.push_back(id);
        return nullptr;
    }
    int OnCommand(int id, int) override {
        offered.push_back(id);
        return 0;
    }
    std::vector<int> ids;
    std::vector<int> offered;  // to the window's own handler
};

// A lighting tab of items 0..count-1 whose views the test sees.
class TestTab : public CMainTab {
public:
    TestTab(int items, platform::FakeClock& clock) : CMainTab(5005), m_clock(clock) {
        for (int i = 0; i < items; ++i) AddItem(CQMString("Item"), 100);
    }
    CPageWnd* CreateTabView(CQMWindow* parent, const CQMRect& rect, const CMainTabGroup* group) override {
        ++views;
        return new TestTabView(parent, rect, ViewColour(group, this), m_clock, onPass);
    }

    int views = 0;
    std::function<void()> onPass;

private:
    platform::FakeClock& m_clock;
};

// A top bar that notes the navigation asked of it.
class RecordingTopBar : public CTopBar {
public:
    using CTopBar::CTopBar;

    void SelectTab(int tabType, int highlightIndex, CQMWindow* from, int flags) override {
        selects.push_back({tabType, highlightIndex, from, flags});
    }
    void SetBarMode(int mode) override { modes.push_back(mode); }
    int HasOverlayPage() const override { return overlayPending; }
    void ZoomToItemPage(const CQMRect& rect, CDIBDC* picture, CQMWindow* view) override {
        zooms.push_back({rect, picture != nullptr, view});
    }

    struct Select {
        int type;
        int highlight;
        CQMWindow* from;
        int flags;
    };
    struct Zoom {
        CQMRect rect;
        bool withPicture;
        CQMWindow* view;
    };
    std::vector<Select> selects;
    std::vector<int> modes;
    std::vector<Zoom> zooms;
    int overlayPending = 0;
};

// A main window of 600 x 500 with a recording top bar.
class MainTabTest : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        main = MakeMainWnd(600, 500);
        bar = new RecordingTopBar(main, {0, 0, 600, 500});
        main->SetTopBar(bar);
    }

    mainwndtest::TestMainWnd* main = nullptr;
    RecordingTopBar* bar = nullptr;
};

}  // namespace maintabtest
