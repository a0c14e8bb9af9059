#include "brevant/frame/webpage.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/maintab.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

namespace {

constexpr int kBarLeft = 100;
constexpr int kColumns = 6;
constexpr int kCompactColumns = 4;
constexpr std::uint32_t kButtonStyle = 0x8;
constexpr int kKeepLayout = -1;

}  // namespace

CWebPage::CWebPage(CQMWindow* parent, const CQMRect& rect, int compact)
    : CPageWnd(parent, rect, nullptr), m_bCompact(compact) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    const int h = CTopBar::Height() / 2;
    const int mainWidth = g_pMainWnd ? g_pMainWnd->GetWidth() : m_width;
    m_spinnerRect = CQMRect(mainWidth - h, 0, h, h);
    m_spinnerRect.Inset(2, 2);
    SendPageState(0);
}

CWebPage::~CWebPage() {
    if (IsBrowserRunning()) HideBrowserWindow();
    m_pSpinner.reset();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CWebPage::Open(const CQMString& address, int noNavigation) {
    InstallBrowserFont();
    PrepareFavourites();
    if (noNavigation != s_nLastNoNavigation && IsBrowserRunning()) CloseBrowser();
    if (!IsBrowserRunning()) {
        s_bBusy = 0;
        if (EnsureBrowserProgram() && LaunchBrowserProgram(address, noNavigation)) {
            const std::uint32_t start = platform::TickCount();
            while (!IsBrowserWindowPresent() && TicksSince(start) < kAppearWaitMs) platform::Sleep(kWaitStepMs);
            Show(1, 0);
        }
    } else {
        ShowBrowserWindow();
    }
    s_nLastNoNavigation = noNavigation;
}

void CWebPage::Draw(CQMDC* dc) {
    CPageWnd::Draw(dc);
    dc->FillRect(CTheme::CurrentColour(2), 0, 0, m_width, m_height);
}

void CWebPage::GoHome() {
    HideBrowserWindow();
    if (g_pLiveMainWnd && g_pLiveMainWnd->GetTopBar())
        g_pLiveMainWnd->GetTopBar()->SelectTab(CMainTab::kTypeHome, 0, nullptr, 0);
}

CQMWindow* CWebPage::SendCommand(int id) {
    if (id == kCommandHome) {
        GoHome();
    } else if (id == kCommandFocus) {
        if (IsBrowserWindowPresent()) platform::ControlWindowOfClass(kBrowserWindowClass, platform::WindowControl::Focus);
    } else if (id >= kCommandBack && id <= kLastBrowserCommand) {
        if (IsBrowserWindowPresent()) platform::PostToWindowClass(kBrowserWindowClass, platform::kWmCommand, id, 0);
    } else {
        return CPageWnd::SendCommand(id);
    }
    return this;
}

int CWebPage::OnIdle(int busy) {
    busy = CPageWnd::OnIdle(busy);
    if (s_bBusy) {
        if (!m_pSpinner) m_pSpinner = std::make_unique<CBusySpinner>(m_spinnerRect, g_pMainWnd ? static_cast<CQMWindow*>(g_pMainWnd) : this, 0);
        m_pSpinner->Step();
        return 1;
    }
    if (m_pSpinner) {
        m_pSpinner.reset();
        if (g_pMainWnd) g_pMainWnd->InvalidateRect(m_spinnerRect, 0);
    }
    return busy;
}

void CWebPage::OnDeactivate() {
    if (IsBrowserRunning()) HideBrowserWindow();
    CPageWnd::OnDeactivate();
}

void CWebPage::Refresh() {
    if (!IsBrowserRunning() && EnsureBrowserProgram()) LaunchBrowserProgram(CQMString(""), s_nLastNoNavigation);
    if (IsBrowserWindowPresent()) ShowBrowserWindow();
}

void CWebPage::OnConnectionChanged(int state) {
    if (!IsBrowserWindowPresent()) return;
    if (state && !(g_pLiveMainWnd && g_pLiveMainWnd->GetModalWindow()))
        ShowBrowserWindow();
    else
        HideBrowserWindow();
}

CQMRect CWebPage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    const int columns = m_bCompact ? kCompactColumns : kColumns;
    const int width = (rect.width - kBarLeft) / columns;
    auto column = [&](int n) { return CQMRect(rect.x + kBarLeft + (n - 1) * width, rect.y, width, rect.height); };
    AddBarButton(bar, column(2), "MAIN\\96PT\\TRANSPORT\\LEFT", kCommandBack);
    AddBarButton(bar, column(3), "MAIN\\96PT\\TRANSPORT\\RIGHT", kCommandForward);
    AddBarButton(bar, column(4), "MAIN\\96PT\\TRANSPORT\\STOP", kCommandStop);
    AddBarButton(bar, column(5), "MAIN\\96PT\\TRANSPORT\\REPLAY", kCommandReload);
    return {rect.x, rect.y, kBarLeft, rect.height};
}

CFlat3DButton* CWebPage::AddBarButton(CQMWindow* bar, const CQMRect& rect, const char* iconName, int command) {
    auto* button = new CFlat3DButton(bar, this, rect, command);
    button->SetStyle(kButtonStyle, 1);
    button->SetIcon(CQMString(iconName), kKeepLayout);
    bar->AddChild(button);
    return button;
}
