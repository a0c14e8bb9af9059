#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/core/perftimer.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/popuphost.h"
#include "brevant/ui/theme.h"
#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"
#include "platform/programwindow.h"

namespace mainwndtest {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
// What the screen holds before a test paints: a value no theme colour gives.
inline constexpr std::uint16_t kMarker = 0x1234;

// What reached the probes, in order: "page down", "bar idle", ...
using Log = std::vector<std::string>;

// A window of one colour that notes the input and idle passes it gets and takes the pen when told.
class Probe : public CPopupWnd {
public:
    Probe(CQMWindow* parent, const CQMRect& rect, COLORREF colour, Log& log, std::string name)
        : CPopupWnd(parent, rect, kKindPlain), m_colour(colour), m_log(log), m_name(std::move(name)) {}

    void Draw(CQMDC* dc) override {
        dc->FillRect(m_colour, 0, 0, m_width, m_height);
        ++draws;
        CQMWindow::Draw(dc);
    }
    int OnPenDown(int x, int y, int) override { return Note("down", x, y); }
    int OnPenUp(int x, int y, int) override { return Note("up", x, y); }
    int OnPenMove(int x, int y, int) override { return Note("move", x, y); }
    void OnChar(int c) override { m_log.push_back(m_name + " char " + std::to_string(c)); }
    void OnKeyDown(int key) override { m_log.push_back(m_name + " keydown " + std::to_string(key)); }
    void OnKeyUp(int key) override { m_log.push_back(m_name + " keyup " + std::to_string(key)); }
    int OnIdle(int busy) override {
        if (onIdle) onIdle();
        return CQMWindow::OnIdle(busy);
    }

    bool takesPen = true;
    int draws = 0;
    std::function<void()> onIdle;
    std::function<void()> onPen;

private:
    int Note(const char* what, int x, int y) {
        if (!IsShown() || !HitTest(x, y)) return 0;
        m_log.push_back(m_name + " " + what);
        if (onPen) onPen();
        return takesPen ? 1 : 0;
    }

    COLORREF m_colour;
    Log& m_log;
    std::string m_name;
};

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
    void SetPopup(std::unique_ptr<CPopupWnd> content) { m_pPopupHost = std::make_unique<CPopupHost>(std::move(content)); }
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

// A theme, a main window of the given size with its program window, and a controller to log in to.
class MainWndTest : public servertest::ServerTest {
protected:
    void SetUp() override {
        servertest::ServerTest::SetUp();
        InitPerfFrequency();
        SetTouchActive(0);
        g_pTheme = &theme;
        // The theme fetches itself when the link comes up: the controller has none to give.
        controller.OnRequest(CTheme::kMsgThemeRequest, [](const qmtest::WireRecord& request) {
            qmtest::WireRecord reply{request.senderId, CTheme::kMsgThemeRequest + 1, {}};
            qmtest::AppendInt32(reply.data, 1);
            return std::vector<qmtest::WireRecord>{reply};
        });
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;
        platform::WindowMessage left;
        while (platform::PeekWindowMessage(left)) {
        }
        g_pTheme = nullptr;
    }

    TestMainWnd* MakeMainWnd(int width = 320, int height = 240) {
        auto* wnd = new TestMainWnd({0, 0, width, height}, 0);
        EXPECT_EQ(wnd->CreateWin32Window(1), 1);
        return wnd;
    }
    platform::Surface& Screen() { return *platform::GetWindowSurface(g_pMainWnd->GetHandle()); }

    platform::DebugCapture debug;
    CTheme theme;
    Log log;
};

}  // namespace mainwndtest
