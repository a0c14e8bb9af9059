// The screen saver and display power: idle time-outs from the panel settings, the backlight
// switched through the display driver's named events, and the keep-awake step that stops the
// system from dimming the screen on its own.
#include <cstdio>

#include "brevant/core/panelsettings.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/screensaver.h"
#include "brevant/frame/webpage.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/livevideownd.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "platform/namedevent.h"

namespace {

constexpr std::uint32_t kDriverRecheckMs = 500;
constexpr std::uint32_t kIdleOverrunMs = 60000;
constexpr std::uint64_t kLowMemory = 15000000;
constexpr std::int16_t kMsgPageState = 130;

bool IsStandardClient() { return !g_pTheme || g_pTheme->IsStandardClient(); }

// The driver's event, else one of our own (the driver owns the name while it runs).
std::unique_ptr<platform::NamedEvent> DriverEvent(const char* name) {
    if (auto event = platform::NamedEvent::Open(name)) return event;
    return platform::NamedEvent::Create(name, platform::EventReset::Manual, false);
}

// The driver keeps "QMScreenIsOn" set while its screen is lit; without a driver to ask the screen
// counts as lit, so that the panel never darkens itself for want of one.
bool IsScreenOffByDriver() {
    auto lit = platform::NamedEvent::Open("QMScreenIsOn");
    if (!lit) return false;
    if (lit->IsSet()) return false;
    QMTrace(u"QMScreenIsOn is not set, Screen is Off");
    return true;
}

// What the original platform's input injection and idle settings did is only noted here.
void NoteSystemCall(const char16_t* text) { platform::DebugOutput(std::u16string_view(text)); }

// While live video shows, the panel waits the longer video time-out before it dims.
bool IsVideoShown() {
    const CLiveVideoWnd* video = CLiveVideoWnd::GetLive();
    return video && video->IsShowingVideo();
}

void DeactivatePages(CQMWindow* page, CQMWindow* bar) {
    if (page) page->OnDeactivate();
    if (bar) bar->OnDeactivate();
}

}  // namespace

std::uint32_t CMainWnd::GetScreenSaverTimeout() const {
    if (m_bSuppressTimeouts) return 0;
    if (IsVideoShown()) return static_cast<std::uint32_t>(m_pPanelSettings->m_nVideoDelay);
    return static_cast<std::uint32_t>(m_pPanelSettings->m_nScreenSaverDelay);
}

std::uint32_t CMainWnd::GetDisplayOffTimeout() const {
    if (!IsStandardClient() || m_bSuppressTimeouts) return 0;
    if (IsVideoShown()) return static_cast<std::uint32_t>(m_pPanelSettings->m_nVideoDelay);
    return static_cast<std::uint32_t>(m_pPanelSettings->m_nDisplayOffDelay);
}

int CMainWnd::SetDisplayPower(int on) {
    if (on) NoteSystemCall(u"mouse_event 1 0 0");
    auto event = DriverEvent(on ? "QMSignalOn" : "QMSignalOff");
    if (!event) return 0;
    event->Set();
    m_dwDisplayPowerStamp = platform::TickCount();
    if (on) {
        QMTrace(u"Display Is Now ON");
        if (m_nDisplayState == kDisplayOff) m_nDisplayState = kDisplayNormal;
    } else {
        QMTrace(u"Display Is Now OFF");
        m_nDisplayState = kDisplayOff;
    }
    return 1;
}

int CMainWnd::CheckDisplayPower() {
    if (m_nDisplayState == kDisplayOff) {
        if (TicksSince(m_dwDisplayPowerStamp) > kKeepAwakeMs) {
            if (!IsScreenOffByDriver())
                ExitScreenSaver();
            else
                m_dwDisplayPowerStamp = platform::TickCount();
        }
        return 1;
    }
    const std::uint32_t timeout = GetDisplayOffTimeout();
    if (timeout == 0 || TicksSince(m_dwLastActivity) < timeout) return 0;
    CQMMSG ask(ID(), kMsgShowTabQuery);
    if (CQMServer* server = GetServer()) server->Send(&ask);
    QMTrace(u"Idle Timeout Power Display FALSE");
    SetDisplayPower(0);
    m_pScreenSaver.reset();
    return 1;
}

void CMainWnd::KeepAwake(int screenSaverStep) {
    if (!IsStandardClient() || TicksSince(m_dwKeepAwakeStamp) <= kKeepAwakeMs) return;
    if (!screenSaverStep && TicksSince(m_dwDisplayPowerStamp) <= kKeepAwakeMs) return;
    if (IsScreenOffByDriver()) {
        platform::Sleep(kDriverRecheckMs);
        if (IsScreenOffByDriver()) {
            m_nDisplayState = kDisplayOff;
            if (screenSaverStep) m_dwKeepAwakeStamp = platform::TickCount();
            return;
        }
    }
    NoteSystemCall(u"keybd_event 0xFC up");
    m_dwKeepAwakeStamp = platform::TickCount();
}

void CMainWnd::NormalStateStep() {
    if (CheckDisplayPower()) {
        m_dwScreenSaverStart = platform::TickCount();
        m_pScreenSaver.reset();
        m_nDisplayState = kDisplayOff;
        ClosePopup(0);
        DeactivatePages(m_pCurrentPage, m_pTopBar);
        QMTrace(u"Init Screen Saver");
        return;
    }
    const std::uint32_t idle = TicksSince(m_dwLastActivity);
    const std::uint32_t timeout = GetScreenSaverTimeout();
    if (timeout && idle > timeout) {
        if (idle - timeout > kIdleOverrunMs) {
            m_dwLastActivity = platform::TickCount();
            QMAssert("mainwnd", __LINE__, 1);
        }
        StartScreenSaver();
        return;
    }
    KeepAwake(0);
}

void CMainWnd::ScreenSaverStep() {
    if (m_bLeaveScreenSaver) {
        ExitScreenSaver();
        m_bLeaveScreenSaver = 0;
        return;
    }
    if (CheckDisplayPower()) return;
    KeepAwake(1);
    if (m_pScreenSaver) m_pScreenSaver->IdleStep();
}

void CMainWnd::StartScreenSaver() {
    CWebPage::CloseBrowser();
    ClosePopup(0);
    m_dwScreenSaverStart = platform::TickCount();
    m_pScreenSaver = std::make_unique<CScreenSaver>(this);
    DeactivatePages(m_pCurrentPage, m_pTopBar);
    // The controller may name the tab to show when the panel wakes.
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CQMMSG ask(ID(), kMsgShowTabQuery);
    if (query.Ask(&reply, &ask) && reply) {
        std::int32_t kind = 0;
        std::int32_t item = 0;
        if (reply->GetInt(&kind) && reply->GetInt(&item)) ShowTabWhileAsleep(kind, item);
    }
    DeactivatePages(m_pCurrentPage, m_pTopBar);
    if (m_nDisplayState == kDisplayNormal) m_nDisplayState = kDisplayScreenSaver;
    if (GetFreeMemory() < kLowMemory) {
        if (g_pImageService) g_pImageService->Purge(false);
        if (g_pIconCache) g_pIconCache->PurgeImages();
    }
    InvalidateWindow(this);
    CQMMSG state(0, kMsgPageState);
    state.PutInt(14);
    state.PutInt(-1);
    if (CQMServer* server = GetServer()) server->Send(&state);
}

// Selected now, under the screen saver or the dark screen: a pending tab would wake the panel.
void CMainWnd::ShowTabWhileAsleep(int kind, int item) {
    if (m_pTopBar) m_pTopBar->SelectTab(kind + CMainTab::kTypeBase, item, nullptr, CTopBar::kBarFlip);
}

void CMainWnd::ExitScreenSaver() {
    if (m_nDisplayState == kDisplayOff) {
        QMTrace(u"Exit Screen Saver");
        SetDisplayPower(1);
    }
    m_bLeaveScreenSaver = 0;
    if (m_pScreenSaver) m_pScreenSaver->Finish();
    m_pScreenSaver.reset();
    m_nDisplayState = kDisplayNormal;
    m_dwLastActivity = platform::TickCount();
    HideConnectingScreen();
    if (m_pCurrentPage) m_pCurrentPage->Refresh();
    if (m_pTopBar) m_pTopBar->Refresh();
    InvalidateWindow(this);
    CQMServer* server = GetServer();
    if (server && !server->IsConnected() && !server->IsLoginMode() && !m_pConnectingWnd) ShowConnectingScreen();
}

void CMainWnd::OnPenWhileDark(std::uint32_t message, int x, int y) {
    if (m_nDisplayState == kDisplayScreenSaver && m_pScreenSaver) {
        if (message == platform::kWmPenUp) m_pScreenSaver->OfferPenUp(x, y);
        if (message != platform::kWmPenDown || m_pScreenSaver->OfferPenDown(x, y)) return;
    } else if (message != platform::kWmPenDown) {
        return;
    }
    // The touch wakes the panel and presses nothing under the finger.
    if (m_nDisplayState == kDisplayOff) SetDisplayPower(1);
    ExitScreenSaver();
    CQMMSG wake(ID(), kMsgWake);
    if (CQMServer* server = GetServer()) server->Send(&wake);
}

void CMainWnd::ApplyIdleTimeouts() {
    const std::uint32_t displayOff = static_cast<std::uint32_t>(m_pPanelSettings->m_nDisplayOffDelay);
    char line[96];
    std::snprintf(line, sizeof line, "SystemParametersInfo 253 %d, 15 %d",
                  m_pPanelSettings->m_nSystemIdleTimeout / 1000, displayOff ? static_cast<int>(displayOff / 1000) : -1);
    platform::DebugOutput(std::string_view(line));
}
