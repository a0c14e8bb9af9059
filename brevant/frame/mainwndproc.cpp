// The main window's program-window procedure and the routing of pen and key input.
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webpage.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/livevideownd.h"
#include "brevant/ui/popuphost.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/screencopy.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/namedmutex.h"
#include "platform/programwindow.h"

namespace {

constexpr int kCtrlQ = 0x11;
constexpr int kKeepAwakeKey = 0xFC;
constexpr std::uint32_t kMsgShowFrame = 0x3FF;
constexpr std::uint32_t kMsgBrowserAlive = 0x408;
constexpr std::uint32_t kMsgBrowserWorking = 0x409;
constexpr std::uint32_t kMsgBrowserIdle = 0x40A;
constexpr int kCommandShowFrame = 5000;

// The tablet monitor ends when it sees this mutex taken; it stays taken until the program exits.
std::unique_ptr<platform::NamedMutex> g_pShutdownMutex;

}  // namespace

std::vector<std::uint32_t> CMainWnd::OutsideMessages() {
    return {kMsgShowFrame, kMsgBrowserAlive, kMsgBrowserWorking, kMsgBrowserIdle, platform::kWmChar,
            platform::kWmActivate};
}

void CMainWnd::ShutdownOnCtrlQ() {
    g_pShutdownMutex = std::make_unique<platform::NamedMutex>("ShutdownTesselMutex");
    g_pShutdownMutex->Lock(2000);
    platform::Sleep(1000);
    platform::PostWindowMessage(m_hWnd, platform::kWmDestroy, 0, 0);
}

void CMainWnd::OnCharMessage(int character) {
    if (character == kCtrlQ) {
        ShutdownOnCtrlQ();
        return;
    }
    if (!m_pConnectingWnd && GetFocusWnd()) GetFocusWnd()->OnChar(character);
}

void CMainWnd::OnKeyUp(int key) {
    if (key == kKeepAwakeKey) return;
    if (m_nDisplayState == kDisplayScreenSaver) {
        ExitScreenSaver();
        return;
    }
    CQMWindow* focus = GetFocusWnd();
    if (!focus || focus == this) return;
    focus->OnKeyUp(key);
    m_dwLastActivity = platform::TickCount();
}

int CMainWnd::IsWindowBlocked(CQMWindow* window) {
    if (m_nDisplayState != kDisplayNormal || m_bFullScreenVideo) return 1;
    if (m_pConnectingWnd) return m_pConnectingWnd->IsSelfOrDescendant(window) ? 0 : 1;
    if (m_pModalWnd) {
        if (!window) return 1;
        if (window == m_pModalWnd) return 0;
        return m_pModalWnd->BlocksWindow(window) ? 1 : 0;
    }
    if (CPopupWnd* content = GetPopupContent()) {
        if (!window) return 1;
        if (content->IsSelfOrDescendant(window)) return 0;
        if (m_pTopBar && m_pTopBar->GetTabPanel() && m_pTopBar->GetTabPanel()->IsSelfOrDescendant(window)) return 0;
        return content->BlocksWindow(window) ? 1 : 0;
    }
    return 0;
}

void CMainWnd::OnPenInput(std::uint32_t message, int x, int y, int keyState) {
    if (!m_hWnd || (m_pConnectingWnd && m_nDisplayState == kDisplayNormal)) return;
    if (message == platform::kWmPenDown && TicksSince(m_dwTouchReportStamp) > kTouchReportMs) {
        if (CQMServer* server = GetServer()) {
            CQMMSG report(ID(), kMsgTouchReport);
            server->Send(&report);
        }
        m_dwTouchReportStamp = platform::TickCount();
    }
    if (m_nDisplayState != kDisplayNormal) {
        OnPenWhileDark(message, x, y);
        return;
    }
    CPopupWnd* content = GetPopupContent();
    switch (message) {
        case platform::kWmPenMove:
            CQMWindow::OnPenMove(x, y, keyState);
            break;
        case platform::kWmPenDown:
            m_dwLastActivity = platform::TickCount();
            m_bPenDown = 1;
            if (content) {
                if (!content->OnPenDown(x, y, keyState) && m_pTopBar) m_pTopBar->OnPenDown(x, y, keyState);
            } else {
                // The live video takes its taps first: full screen and back.
                CLiveVideoWnd* video = CLiveVideoWnd::GetLive();
                if (!(video && video->OnPenDown(x, y, keyState)) && HitTest(x, y)) CQMWindow::OnPenDown(x, y, keyState);
            }
            break;
        case platform::kWmPenUp:
            m_bPenDown = 0;
            if (!content || !content->OnPenUp(x, y, keyState)) CQMWindow::OnPenUp(x, y, keyState);
            break;
    }
}

void CMainWnd::OnPaintMessage() {
    const std::uint32_t sinceSaver = TicksSince(m_dwScreenSaverStart);
    if ((m_nDisplayState == kDisplayScreenSaver && sinceSaver < 10000) ||
        (m_nDisplayState == kDisplayOff && sinceSaver < 5000))
        return;
    if (m_nDisplayState != kDisplayNormal) QMTrace(u"Paint in Screen Saver");
    m_dwLastActivity = platform::TickCount();
    const int wasHidden = !m_bShown;
    if (wasHidden) Show(1, 0);
    CDIBDC image(m_width, m_height, 0, 0, 0, 0);
    if (image.LockBits()) {
        Paint(&image, 1);
        CQMDC screen(this, nullptr);
        CopyImageToScreen(screen, image, {0, 0, m_width, m_height});
        if (m_pWindow) m_pWindow->Present();
    }
    if (wasHidden) Show(0, 0);
}

std::int64_t CMainWnd::WndProc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                               std::int64_t lParam) {
    CMainWnd* live = g_pLiveMainWnd;
    switch (message) {
        case platform::kWmCreate:
            if (!g_pPendingMainWnd) {
                QMAssert("mainwnd", __LINE__, 1);
                return 0;
            }
            g_pLiveMainWnd = g_pPendingMainWnd;
            g_pPendingMainWnd = nullptr;
            g_pLiveMainWnd->m_hWnd = window;
            g_hMainWnd = window;
            return 0;
        case platform::kWmDestroy:
            CWebPage::CloseBrowser();
            delete live;
            g_pMainWnd = nullptr;
            if (g_pLiveMainWnd) QMAssert("mainwnd", __LINE__, 1);
            platform::PostQuitMessage(0);
            return 0;
        case platform::kWmActivate:
            return 0;
        case platform::kWmPaint:
            if (live) live->OnPaintMessage();
            return 0;
        case platform::kWmClose:
            platform::PostWindowMessage(window, platform::kWmDestroy, 0, 0);
            return 0;
        case platform::kWmEraseBackground:
        case platform::kWmSetCursor:
            return 1;
        case platform::kWmKeyDown:
            if (live && !live->m_pConnectingWnd && GetFocusWnd()) GetFocusWnd()->OnKeyDown(static_cast<int>(wParam));
            return 0;
        case platform::kWmKeyUp:
            if (live) live->OnKeyUp(static_cast<int>(wParam));
            return 0;
        case platform::kWmChar:
            if (live) live->OnCharMessage(static_cast<int>(wParam));
            return 0;
        case platform::kWmCommand:
        case platform::kWmTimer:
        case platform::kWmHScroll:
        case platform::kWmVScroll:
            return 0;
        case platform::kWmPenMove:
        case platform::kWmPenDown:
        case platform::kWmPenUp:
            if (live)
                live->OnPenInput(message, platform::PointX(lParam), platform::PointY(lParam), static_cast<int>(wParam));
            return 0;
        case kMsgShowFrame:
            if (live) live->OnFrameCommand(kCommandShowFrame, 0);
            return 0;
        case kMsgBrowserAlive:
            if (live) live->m_dwLastActivity = platform::TickCount();
            break;
        case kMsgBrowserWorking:
        case kMsgBrowserIdle:
            QMTrace(message == kMsgBrowserWorking ? u"IE WORKING" : u"IE IDLE");
            // Only the browser program this panel started reports its work.
            if (CWebPage::IsBrowserProcess(platform::CurrentMessageSender())) CWebPage::SetBusy(message == kMsgBrowserWorking);
            break;
    }
    return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}
