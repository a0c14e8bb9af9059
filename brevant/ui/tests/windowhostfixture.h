#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/core/panelsettings.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"
#include "platform/display.h"

namespace hosttest {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
// What the screen holds before a test paints: a value no theme colour gives.
inline constexpr std::uint16_t kMarker = 0x1234;

// The RGB565 pixel at (x, y) of a surface; a point off the surface fails the test and reads as 0.
inline std::uint16_t PixelAt(const platform::Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is off the " << surface.Width() << " x " << surface.Height()
                      << " surface";
        return 0;
    }
    return reinterpret_cast<const std::uint16_t*>(surface.Row(y))[x];
}

// What reached the probes, in order: "page down", "bar idle", ...
using Log = std::vector<std::string>;

// A window of one colour that notes the input and idle passes it gets and takes the pen when told.
class Probe : public CPopupWnd {
public:
    Probe(CQMWindow* parent, const CQMRect& rect, COLORREF colour, Log& log, std::string name)
        : CPopupWnd(parent, rect, u""), m_colour(colour), m_log(log), m_name(std::move(name)) {}

    // A plain window in every other way: the whole of it is client, commands travel on up.
    CQMRect GetClientRect() const override { return CQMWindow::GetClientRect(); }
    CQMWindow* SendCommand(int id) override { return CQMWindow::SendCommand(id); }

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

// The root of a window tree standing in for the main window: it notes what the windows ask of it
// and gives them a screen of its size to paint on.
class TestHost : public CWindowHost {
public:
    TestHost(int width, int height)
        : CWindowHost(nullptr, {0, 0, width, height}, kKindPlain),
          m_pScreen(std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, width, height)) {
        g_pMainWnd = this;
        g_hMainWnd = &m_handle;
        platform::SetWindowSurface(g_hMainWnd, m_pScreen);
    }
    ~TestHost() override {
        platform::SetWindowSurface(&m_handle, nullptr);
        if (g_hMainWnd == &m_handle) g_hMainWnd = nullptr;
        if (g_pMainWnd == this) g_pMainWnd = nullptr;
    }

    void InvalidateWindow(CQMWindow* window) override { invalidated.push_back(window); }
    void InvalidateRect(const CQMRect&, int) override {}
    void UpdateScreen(CQMDC*) override {}
    int IsWindowBlocked(CQMWindow*) override { return blocked; }
    int HasPendingUpdates() const override { return pendingUpdates; }
    CPopupWnd* GetPopupContent() const override { return popup; }
    // Noted only: the main window's own tests play the popups.
    void OpenPopup(CPopupWnd* window, const CQMRect&, const CQMRect&, int) override { popup = window; }
    void OpenPopupWindow(CPopupWnd* window) override { popup = window; }
    void ClosePopup(int animate) override {
        closes.push_back(animate);
        popup = nullptr;
    }
    void AddOverlay(COverlay*) override {}
    void RemoveOverlay(COverlay*) override {}
    std::unique_ptr<CDIBDC> CaptureScreen() override { return RenderToImage(2); }
    CPanelSettings* GetPanelSettings() const override { return &m_settings; }
    void RequestRebuild(int version) override { rebuilds.push_back(version); }
    const CHouseModeList* GetHouseModeList() const override { return &houseModes; }
    CQMWindow* GetCurrentPage() const override { return currentPage; }
    void SetBarMode(int mode) override { barModes.push_back(mode); }

    platform::Surface& Screen() { return *m_pScreen; }

    std::vector<CQMWindow*> invalidated;
    int blocked = 0;
    int pendingUpdates = 0;
    std::vector<int> rebuilds;
    CPopupWnd* popup = nullptr;
    std::vector<int> closes;
    CHouseModeList houseModes;
    CQMWindow* currentPage = nullptr;
    std::vector<int> barModes;

private:
    int m_handle = 0;
    std::shared_ptr<platform::Surface> m_pScreen;
    mutable CPanelSettings m_settings;
};

// A theme and a controller to log in to; windows get a host when the test makes one.
class HostTest : public servertest::ServerTest {
protected:
    void SetUp() override {
        servertest::ServerTest::SetUp();
        InitPerfFrequency();
        g_pTheme = &theme;
        // The theme fetches itself when the link comes up: the controller has none to give.
        controller.OnRequest(CTheme::kMsgThemeRequest, [](const qmtest::WireRecord& request) {
            qmtest::WireRecord reply{request.senderId, CTheme::kMsgThemeRequest + 1, {}};
            qmtest::AppendInt32(reply.data, 1);
            return std::vector<qmtest::WireRecord>{reply};
        });
    }
    void TearDown() override {
        host.reset();
        g_pTheme = nullptr;
        servertest::ServerTest::TearDown();
    }

    TestHost* MakeHost(int width = 320, int height = 240) {
        host = std::make_unique<TestHost>(width, height);
        return host.get();
    }
    platform::Surface& Screen() { return host->Screen(); }
    std::uint16_t ScreenAt(int x, int y) { return PixelAt(Screen(), x, y); }
    // The whole tree painted onto the screen.
    void PaintAll() {
        CQMDC dc(host.get());
        host->Paint(&dc, 1);
    }
    // Time passes in idle passes of 10 ms, as the main loop gives them.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            host->OnIdle(0);
        }
    }

    platform::DebugCapture debug;
    CTheme theme;
    Log log;
    std::unique_ptr<TestHost> host;
};

}  // namespace hosttest
