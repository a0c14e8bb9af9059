#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/ui/popuphost.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "platform/programwindow.h"

namespace mainwndtest {

using hosttest::kBlue;
using hosttest::kGreen;
using hosttest::kGrey;
using hosttest::kMarker;
using hosttest::kRed;
using hosttest::Log;
using hosttest::Probe;

// The main window with its frame pieces set by hand and its hooks counted.
class TestMainWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    // Pages belong to their tabs; here the test plays the tab.
    ~TestMainWnd() override {
        if (!m_pCurrentPage) return;
        RemoveChild(m_pCurrentPage);
        delete m_pCurrentPage;
        m_pCurrentPage = nullptr;
    }

    void SetTopBar(CTopBar* bar) {
        m_pTopBar = bar;
        AddChild(bar);
    }
    void SetPage(CQMWindow* page) {
        m_pCurrentPage = page;
        AddChild(page);
    }
    // Installed at once, owned, as an opening without its zoom would.
    void SetPopup(std::unique_ptr<CPopupWnd> content) {
        const CQMRect place = content->GetScreenRect();
        m_pPopupHost = std::make_unique<CPopupHost>(this, content.get(), place, place, 1);
        AddChildFirst(content.release());
    }
    void SetConnectingWnd(std::unique_ptr<CQMWindow> window) { m_pConnectingWnd = std::move(window); }
    void SetDisplayState(int state) { m_nDisplayState = state; }
    std::uint32_t LastActivity() const { return m_dwLastActivity; }

    int normalSteps = 0;
    int periodicRuns = 0;
    int periodicWantsMore = 0;
    std::function<void()> onStep;

protected:
    void NormalStateStep() override {
        ++normalSteps;
        if (onStep) onStep();
    }
    int OnPeriodic() override {
        ++periodicRuns;
        return periodicWantsMore;
    }
};

// A page that notes the commands that reach it and may act in the idle pass, on a dark face.
class CommandPage : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    CQMWindow* SendCommand(int id) override {
        commands.push_back(id);
        return this;
    }
    int OnIdle(int busy) override {
        if (onIdle) onIdle();
        return CQMWindow::OnIdle(busy);
    }
    void Draw(CQMDC* dc) override {
        dc->FillRect(RGB(40, 40, 40), 0, 0, m_width, m_height);
        CQMWindow::Draw(dc);
    }
    std::vector<int> commands;
    std::function<void()> onIdle;
};

// A theme, a main window of the given size with its program window, and a controller to log in to.
class MainWndTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        SetTouchActive(0);
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;
        platform::WindowMessage left;
        while (platform::PeekWindowMessage(left)) {
        }
        HostTest::TearDown();
    }

    TestMainWnd* MakeMainWnd(int width = 320, int height = 240) {
        auto* wnd = new TestMainWnd({0, 0, width, height}, 0);
        EXPECT_EQ(wnd->CreateWin32Window(1), 1);
        return wnd;
    }
    // Runs what plays a blocking effect (a zoom, a fade) on a thread of its own while the fake
    // clock moves on meanwhile, a step each time the effect has looked at it: a clock racing
    // ahead of a thread the machine starves ran past the next timer of the code under test.
    // look, when given, sees the screen after each step.
    void Animated(const std::function<void()>& action, std::uint32_t stepMs = 25,
                  const std::function<void()>& look = nullptr) {
        std::atomic<bool> done{false};
        std::thread player([&] {
            action();
            done = true;
        });
        while (!done) {
            const std::uint64_t seen = clock.Reads();
            clock.Advance(stepMs);
            while (!done && clock.Reads() == seen) std::this_thread::yield();
            if (look && !done) look();
        }
        player.join();
    }
    platform::Surface& Screen() { return *platform::GetWindowSurface(g_hMainWnd); }
    std::uint16_t ScreenAt(int x, int y) { return hosttest::PixelAt(Screen(), x, y); }
};

}  // namespace mainwndtest
