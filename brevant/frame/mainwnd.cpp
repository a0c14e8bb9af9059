/*
 * Holds the main window's construction and teardown, its repainting, its screen captures and its
 * popup and overlay handling. Changes don't draw at once: the invalidate methods collect screen
 * rectangles in m_dirty, and UpdateScreen later composes them in the back buffer and copies them
 * to the screen. What gets composed depends on shared state: a running screen saver comes first,
 * then the connecting screen, then the window tree with popup and overlays. Popups sit in the tree
 * as children but are painted by their host, so the painting loops skip them.
 */
#include "brevant/frame/mainwnd.h"

#include "brevant/core/gcudisplay.h"
#include "brevant/core/hardwarekeys.h"
#include "brevant/core/panelsettings.h"
#include "brevant/frame/remoteloginpage.h"
#include "brevant/frame/screensaver.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/overlay.h"
#include "brevant/ui/popuphost.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmserver.h"
#include "common/qmstring.h"
#include "common/queryitem.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

CMainWnd* g_pLiveMainWnd = nullptr;
CMainWnd* g_pPendingMainWnd = nullptr;

namespace {
platform::DisplayBackEnd s_windowBackEnd = platform::DisplayBackEnd::Headless;
}  // namespace

void CMainWnd::SetWindowBackEnd(platform::DisplayBackEnd backEnd) { s_windowBackEnd = backEnd; }

namespace {

// Without a theme the answer is 0, which is black, so painting works before a theme is loaded.
COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }

// The given context, else a new one of the window kept in own.
CQMDC* ContextOrOwn(CQMDC* dc, const CDrawWindow* window, std::unique_ptr<CQMDC>& own) {
    // The returned pointer may belong to own, so own has to live as long as the context is used.
    if (dc) return dc;
    own = std::make_unique<CQMDC>(window);
    return own.get();
}

}  // namespace

CMainWnd::CMainWnd(const CQMRect& rect, std::uint32_t optionFlags)
    : CWindowHost(nullptr, {0, 0, rect.width, rect.height}, kKindPlain), m_nOptionFlags(optionFlags) {
    // One reading for every stamp, so that all intervals count from construction; a stamp left at
    // 0 would look as old as the system's whole uptime.
    const std::uint32_t now = platform::TickCount();
    m_dwLastActivity = now;
    m_dwKeepAwakeStamp = now;
    m_dwDisplayPowerStamp = now;
    m_dwScreenSaverStart = now;
    m_dwPeriodicStamp = now;
    m_dwTouchReportStamp = now;
    m_repaintTimer.Start();
    if (g_pLiveMainWnd) QMAssert("mainwnd", __LINE__, 1);
    g_pPendingMainWnd = nullptr;
    SetFocusWnd(nullptr);
    // Sized once from the window; the x and y of the constructor's rectangle are ignored, as the
    // window starts at 0,0.
    m_pBackBuffer = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, 0);
    m_pPanelSettings = std::make_unique<CPanelSettings>();
    g_pMainWnd = this;
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pHardwareKeys = std::make_unique<CHardwareKeys>();
}

CMainWnd::~CMainWnd() {
    // A menu closed by its popup would navigate.
    if (m_pTopBar) m_pTopBar->CloseMenus();
    // DropPopup rather than ClosePopup, so the page and the top bar get no popup-closed command
    // during teardown.
    DropPopup(0);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    if (m_pCurrentPage && m_pCurrentPage != m_pRemoteLoginPage && m_pCurrentPage != m_pUpdaterPage) {
        // The page lives on with its tab: it must not reach back to this window.
        RemoveChild(m_pCurrentPage);
        m_pCurrentPage->SetParent(nullptr);
    }
    // The login page is the window's own; a frame built over it took it out of the tree.
    if (m_pRemoteLoginPage && !IsListed(m_pRemoteLoginPage)) delete m_pRemoteLoginPage;
    // Each global is cleared only if it still names this window, so a successor that has
    // registered itself keeps its place.
    if (g_pLiveMainWnd == this) g_pLiveMainWnd = nullptr;
    if (g_pPendingMainWnd == this) g_pPendingMainWnd = nullptr;
    if (g_pMainWnd == this) g_pMainWnd = nullptr;
    // Released by hand in this order; left to the compiler, the members would go in reverse order
    // of declaration, after this body.
    m_pConnectingWnd.reset();
    m_pScreenSaver.reset();
    m_pShadePainter.reset();
    m_pHardwareKeys.reset();
    m_pBackBuffer.reset();
    // The program window goes with its main window.
    if (m_hWnd) {
        if (g_hMainWnd == m_hWnd) g_hMainWnd = nullptr;
        m_pWindow.reset();
    }
}

int CMainWnd::CreateWin32Window(int) {
    if (m_width == 0 || m_height == 0) QMAssert("mainwnd", __LINE__, 1);
    // Names this window while Create runs, before m_pWindow is assigned. The assert after the call
    // expects the pointer to have been cleared by then.
    g_pPendingMainWnd = this;
    m_pWindow = platform::ProgramWindow::Create("Brevant", u"Brevant", m_width, m_height, &CMainWnd::WndProc,
                                                OutsideMessages(), s_windowBackEnd);
    if (g_pPendingMainWnd) QMAssert("mainwnd", __LINE__, 1);
    if (!m_pWindow) return 0;
    m_pWindow->Show(true);
    m_pWindow->Send(platform::kWmPaint);
    // Bit 0 of the option flags asks for the display object. If its Init fails it is released, and
    // the call still reports success.
    if ((m_nOptionFlags & 1) && g_pDisplay && !g_pDisplay->Init(m_hWnd)) g_pDisplay->Release();
    return 1;
}

void CMainWnd::SwitchDisplayOn() {
    m_nDisplayState = kDisplayNormal;
    m_dwLastActivity = platform::TickCount();
}

void CMainWnd::OnShow(int show, int) {
    if (show) m_dwLastActivity = platform::TickCount();
}

void CMainWnd::NoteActivity() { m_dwLastActivity = platform::TickCount(); }

void CMainWnd::InvalidateWindow(CQMWindow* window) {
    // Nothing is recorded while the display is off. Otherwise the parent may take the request over
    // through InvalidateChild, and only if it declines does the window's screen rectangle join the
    // dirty region.
    if (m_nDisplayState == kDisplayOff || !window) return;
    if (CQMWindow* parent = window->GetParent(); parent && parent->InvalidateChild(window)) return;
    CQMRect rect = ClipWhileScreenSaver(window->GetScreenRect());
    if (rect.width > 0 && rect.height > 0) m_dirty.AddRectRef(&rect);
}

CQMRect CMainWnd::ClipWhileScreenSaver(const CQMRect& rect) const {
    if (!m_pScreenSaver || m_nDisplayState != kDisplayScreenSaver) return rect;
    return m_pScreenSaver->ClipToClockStrip(rect);
}

void CMainWnd::InvalidateRect(const CQMRect& rect, int mode) {
    CQMRect added = ClipWhileScreenSaver(rect);
    if (added.width > 0 && added.height > 0) m_dirty.AddRectRef(&added);
    // Mode 1 folds the whole list into one rectangle: {0,0,10,10} and {90,90,10,10} become
    // {0,0,100,100}. This happens even when the added rectangle was clipped to nothing.
    if (mode != 1 || m_dirty.count == 0) return;
    const CQMRect bounds = m_dirty.GetBoundingRect();
    m_dirty.RemoveAll();
    m_dirty.AddRect(&bounds);
}

void CMainWnd::UpdateScreen(CQMDC* screen) {
    // A call that comes too early leaves the region as it is: something invalidated 5 ms after the
    // last repaint waits for a later call.
    if (m_dirty.count == 0 || m_repaintTimer.ElapsedMs() < kDirtyRepaintMs) return;
    // Restarted before painting, so the time spent painting counts towards the next 15 ms.
    m_repaintTimer.Start();
    // The region is dropped, not kept for later: what was invalidated meanwhile needs invalidating
    // again once the screen is back in use.
    if (m_bFullScreenVideo || m_nDisplayState == kDisplayOff) {
        m_dirty.RemoveAll();
        return;
    }
    std::unique_ptr<CQMDC> own;
    screen = ContextOrOwn(screen, this, own);
    m_pBackBuffer->SetOriginFromWindow(this);
    m_dirty.MergeAdjacent();
    const CQMRect bounds = m_dirty.GetBoundingRect();
    m_pBackBuffer->SetClipRect(&bounds);
    // The background fills the bounds of all rectangles, gaps included, but only the rectangles
    // are repainted and copied. The back buffer is therefore no faithful copy of the screen
    // between repaints.
    m_pBackBuffer->FillRect(ThemeColour(2), bounds);
    for (int i = 0; i < m_dirty.count; ++i) {
        const CQMRect rect = m_dirty.RectAtIndex(i);
        if (rect.width <= 0 || rect.height <= 0) continue;
        // Set before painting, because PaintDirtyRect paints every window whole and relies on this
        // clip to stay inside the rectangle.
        m_pBackBuffer->SetClipRect(&rect);
        PaintDirtyRect(rect);
        CopyImageToScreen(*screen, *m_pBackBuffer, rect);
    }
    m_dirty.RemoveAll();
    // Presented once after the last rectangle, so that a repaint shows as a whole.
    if (m_pWindow) m_pWindow->Present();
}

void CMainWnd::PaintDirtyRect(const CQMRect&) {
    CDIBDC* back = m_pBackBuffer.get();
    // Windows leave the origin at their own; popups and overlays draw in main-window coordinates.
    auto drawOverlays = [&](int minimumLayer) {
        back->SetOriginFromWindow(this);
        for (CQMPos pos = m_overlays.GetHeadPosition(); pos;) {
            auto* overlay = static_cast<COverlay*>(m_overlays.GetNext(pos));
            if (overlay->m_nLayer >= minimumLayer) overlay->Draw(back);
        }
    };
    // The screen saver covers everything, overlays included.
    if (m_pScreenSaver && m_nDisplayState == kDisplayScreenSaver) {
        m_pScreenSaver->Paint(back, 1);
        return;
    }
    // Only overlays of layer 10 and up show over the connecting screen; one of layer 5 appears
    // over the normal tree but not here.
    if (m_pConnectingWnd) {
        m_pConnectingWnd->Paint(back, 1);
        drawOverlays(10);
        return;
    }
    // The window tree under the popup, then the popup over it: a page that changes while a popup
    // shows (a zone's buttons under its volume popup) is drawn as it is now.
    CPopupWnd* popup = GetPopupContent();
    for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling())
        if (child != popup) child->Paint(back, 0);
    if (m_pPopupHost) m_pPopupHost->Paint(back);
    drawOverlays(0);
}

// Unlike PaintDirtyRect this draws no overlays and no screen saver, and with a popup open it
// paints just the top bar and the popup, not the page. A null context means drawing straight to
// the window, without the visibility test.
void CMainWnd::Paint(CQMDC* dc, int erase) {
    if (dc && !IsVisibleIn(dc)) return;
    std::unique_ptr<CQMDC> own;
    dc = ContextOrOwn(dc, this, own);
    if (m_pConnectingWnd) {
        m_pConnectingWnd->Paint(dc, 1);
        return;
    }
    if (!m_pPopupHost) {
        PaintUnderPopup(dc, erase);
        return;
    }
    dc->SetOriginFromWindow(this);
    if (m_pTopBar) m_pTopBar->Paint(dc, 1);
    m_pPopupHost->Paint(dc);
}

void CMainWnd::PaintUnderPopup(CQMDC* dc, int erase) {
    dc->SetOriginFromWindow(this);
    if (erase) dc->FillRect(ThemeColour(2), 0, 0, m_width, m_height);
    Draw(dc);
    CPopupWnd* popup = GetPopupContent();
    for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling())
        if (child != popup) child->Paint(dc, 0);
}

// Built on first use and then kept; the theme's colours are read only at that moment.
CColorMap* CMainWnd::GetShadePainter() {
    if (!m_pShadePainter) {
        m_pShadePainter = std::make_unique<CColorMap>();
        m_pShadePainter->SetTwoColorRamp(ThemeColour(2), ThemeColour(39), g_pTheme ? g_pTheme->Metric(37) : 0);
    }
    return m_pShadePainter.get();
}

// With DirectDraw the pixels come from the screen, including whatever lies over the window;
// otherwise the window, or this one when null, paints itself into the image.
std::unique_ptr<CDIBDC> CMainWnd::CaptureWindowRect(CQMWindow* window, const CQMRect& r) {
    auto image = std::make_unique<CDIBDC>(r.width, r.height, r.x, r.y, 2, 0);
    if (g_pDisplay && g_pDisplay->GetDirectDraw()) {
        CopyScreenToImage(*image, r);
        return image;
    }
    CPerfTimer timer;
    timer.Start();
    (window ? window : this)->Paint(image.get(), 1);
    CQMString trace;
    trace.Format(u"GenDDScreenGrab %d\n", static_cast<int>(timer.ElapsedMs()));
    QMTrace(static_cast<const char16_t*>(trace));
    return image;
}

std::unique_ptr<CDIBDC> CMainWnd::CaptureRect(const CQMRect& r) {
    auto image = std::make_unique<CDIBDC>(r.width, r.height, r.x, r.y, 2, 0);
    if (g_pDisplay && g_pDisplay->GetDirectDraw())
        CopyScreenToImage(*image, r);
    else
        Paint(image.get(), 1);
    return image;
}

std::unique_ptr<CDIBDC> CMainWnd::CaptureWindow(CQMWindow* window) {
    if (!window) return nullptr;
    if (g_pDisplay && g_pDisplay->GetDirectDraw()) return CaptureRect(window->GetScreenRect());
    return window->RenderToImage(2);
}

std::unique_ptr<CDIBDC> CMainWnd::CaptureScreen() { return CaptureRect({0, 0, m_width, m_height}); }

// The area below the top bar: with a bar of 60 in an 800 by 480 window it is {0, 60, 800, 420}.
CQMRect CMainWnd::GetPageRect() const {
    const int bar = CTopBar::Height();
    return {0, bar, m_width, m_height - bar};
}

CPopupWnd* CMainWnd::GetPopupContent() const { return m_pPopupHost ? m_pPopupHost->GetContent() : nullptr; }

void CMainWnd::OpenPopup(CPopupWnd* window, const CQMRect& finalRect, const CQMRect& startRect, int ownsContent) {
    // A popup still open would stay in the tree, painted and fed, and an owned one never freed.
    // It goes without its zoom and without telling the windows: the new one takes its place.
    DropPopup(0);
    auto host = std::make_unique<CPopupHost>(this, window, finalRect, startRect, ownsContent);
    host->AnimateOpen();
    // Installed only after the opening effect, so while that runs GetPopupContent doesn't yet
    // report the new window and it is not in the tree.
    m_pPopupHost = std::move(host);
    AddChildFirst(window);
}

// Null just closes the open popup, without effect or notice. The host doesn't own the window here,
// so the caller keeps it.
void CMainWnd::OpenPopupWindow(CPopupWnd* window) {
    if (m_pPopupHost && window) QMAssert("mainwnd", __LINE__, 1);
    DropPopup(0);
    if (!window) return;
    const CQMRect place = window->GetScreenRect();
    // A strip of no height at the popup's vertical middle: y 100 and height 50 give a start at y
    // 125.
    const CQMRect start{place.x, place.y + place.height / 2, place.width, 0};
    m_pPopupHost = std::make_unique<CPopupHost>(this, window, place, start, 0);
    AddChildFirst(window);
}

bool CMainWnd::DropPopup(int animate) {
    if (!m_pPopupHost) return false;
    // Uninstalled first: the close effect paints the screen without the popup.
    std::unique_ptr<CPopupHost> host = std::move(m_pPopupHost);
    if (CPopupWnd* content = host->GetContent()) RemoveChild(content);
    host->AnimateClose(animate);
    return true;
}

// The popup is already uninstalled when the page and top bar hear of it, and they hear nothing if
// none was open.
void CMainWnd::ClosePopup(int animate) {
    if (!DropPopup(animate)) return;
    if (m_pCurrentPage) m_pCurrentPage->BroadcastCommand(kCommandPopupClosed);
    if (m_pTopBar) m_pTopBar->BroadcastCommand(kCommandPopupClosed);
}

// The list holds bare pointers that each repaint draws through, so an overlay must be removed
// before it is destroyed. Adding one twice is allowed; RemoveOverlay takes out every entry.
void CMainWnd::AddOverlay(COverlay* overlay) { m_overlays.AddTail(overlay); }

void CMainWnd::RemoveOverlay(COverlay* overlay) {
    while (m_overlays.Contains(overlay)) m_overlays.Remove(overlay);
}

CQMWindow* CMainWnd::SendCommand(int id) {
    if (id > 0 && id != kNoCommand) OnFrameCommand(id, 0);
    return this;
}

void CMainWnd::OnFrameCommand(int id, int) {
    // Only raises the flag that GetExitRequest reports; nothing is closed from inside the command.
    if (id == kCommandExit) m_bExitRequest = 1;
}

// Version -1 forces a rebuild and leaves the stored version alone. Starting from 0, a first 7 is
// merely recorded, a second 7 does nothing, and 8 is stored and requests the rebuild.
void CMainWnd::RequestRebuild(int version) {
    if (m_nConfigVersion == 0 && version != -1) {
        m_nConfigVersion = version;
        return;
    }
    if (version == m_nConfigVersion) return;
    if (version != -1) m_nConfigVersion = version;
    m_bPageRebuild = 1;
    QueryListClear();
}
