#include "tessel/tesselwnd.h"

#include <algorithm>

#include "common/qmassert.h"
#include "common/qmserver.h"
#include "platform/popupmenu.h"
#include "platform/trayicon.h"
#include "platform/windowmetrics.h"
#include "tessel/brevantdownload.h"
#include "tessel/brevantprogram.h"
#include "tessel/infotable.h"
#include "tessel/shellsetup.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselstate.h"
#include "tessel/wirelessrestart.h"

namespace {

CTesselWnd* g_pCreating = nullptr;
CTesselWnd* g_pLive = nullptr;

// What other programs may post: a second copy's hand-over command and the panel program's end.
std::vector<std::uint32_t> OutsideMessages() { return {platform::kWmCommand, platform::kWmDestroy}; }

}  // namespace

CTesselWnd::CTesselWnd(TesselState& state, platform::DisplayBackEnd backEnd)
    : m_state(state), m_backEnd(backEnd), m_strDescription(DeviceDescription()) {
    QM_VERIFY(!g_pLive);
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CTesselWnd::~CTesselWnd() {
    if (g_pLive == this) g_pLive = nullptr;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CTesselWnd* CTesselWnd::Live() { return g_pLive; }

platform::TrayIconRecord CTesselWnd::TrayIcon(platform::WindowHandle window, int icon) {
    platform::TrayIconRecord record;
    record.window = window;
    record.id = kTrayIconId;
    record.flags = platform::kTrayFlagMessage | platform::kTrayFlagIcon;
    record.callbackMessage = kTrayMessage;
    record.icon = icon;
    return record;
}

int CTesselWnd::Create(int showFlag) {
    platform::Rect bounds = platform::ScreenRect();
    platform::Rect work;
    if (platform::WorkArea(work)) {
        bounds = {work.left, work.top, work.left + std::min(bounds.Width(), work.Width()),
                  work.top + std::min(bounds.Height(), work.Height())};
    }
    g_pCreating = this;
    const platform::Rect client = platform::CaptionedClientRect(bounds);
    m_pWindow = platform::ProgramWindow::Create(kWindowClass, kWindowTitle, client.Width(), client.Height(),
                                                &CTesselWnd::WndProc, OutsideMessages(), m_backEnd);
    g_pCreating = nullptr;
    if (!m_pWindow) return 0;
    m_pWindow->SetTitle(kWindowTitle);
    m_pWindow->Show(showFlag != 0);
    VersionText();
    Redraw();
    AddStatusLine(CQMString("Tessel Startup"));
    return 1;
}

void CTesselWnd::AddStatusLine(const CQMString& text) {
    CTesselWnd* window = g_pLive;
    if (!window) return;
    window->m_statusLines.push_back(text);
    while (window->m_statusLines.size() > kMaxStatusLines) window->m_statusLines.pop_front();
    window->Redraw();
}

void CTesselWnd::UpdateTray(int connected) {
    AddStatusLine(CQMString(connected ? "Connected to gateway." : "Disconnected from gateway."));
    VersionText();
    Redraw(1);
    if (m_pWindow)
        platform::NotifyTrayIcon(platform::TrayAction::Modify,
                                 TrayIcon(m_pWindow->Handle(), connected ? kConnectedIcon : kDisconnectedIcon));
}

void CTesselWnd::VersionText() {
    m_infoRows = BuildInfoTable({m_strDescription, m_strLocalVersion, m_strGatewayVersion, m_nLastRunning, m_state.build->targetCpu});
}

std::int64_t CTesselWnd::WndProc(platform::WindowHandle, std::uint32_t message, std::uint64_t wParam,
                                 std::int64_t lParam) {
    if (message == platform::kWmCreate) {
        QM_VERIFY(g_pCreating);
        g_pLive = g_pCreating;
        return 0;
    }
    CTesselWnd* self = g_pLive;
    if (!self) return 0;
    switch (message) {
        case platform::kWmDestroy: {
            AddStatusLine(CQMString("Shutting Down..."));
            delete self;
            QM_VERIFY(!g_pLive);
            platform::PostQuitMessage(0);
            return 0;
        }
        case platform::kWmPaint: self->Redraw(); return 0;
        case platform::kWmClose: self->m_pWindow->Show(false); return 0;
        case platform::kWmCommand:
            self->m_bMenuOpen = 0;
            return self->OnCommand(static_cast<std::uint32_t>(wParam & 0xffff));
        case platform::kWmLButtonDown: self->OnTap(); return 0;
        case kTrayMessage:
            if (lParam == platform::kWmLButtonUp) self->m_pWindow->Show(true);
            return 0;
        default: return 0;
    }
}

std::int64_t CTesselWnd::OnCommand(std::uint32_t command) {
    switch (command) {
        case kCmdCleanupDesktop: CreateDesktopShortcut(*m_state.build); break;
        case kCmdGetBrevant: DownloadBrevant(*m_state.build); break;
        case kCmdStartBrevant: LaunchBrevant(m_state, 0); break;
        case kCmdStartBrevantRemote: LaunchBrevant(m_state, 1); break;
        case kCmdMonitorMode: m_state.monitorMode = !m_state.monitorMode; break;
        case kCmdExit: m_pWindow->Post(platform::kWmDestroy); break;
        case kCmdStartupDefaults:
            AddStatusLine(CQMString("Startup Defaults"));
            m_state.monitorMode = 1;
            m_pWindow->Show(true);
            break;
        case kCmdRestartNetwork:
            AddStatusLine(CQMString("Restarting Network..."));
            AddStatusLine(CQMString(RestartWirelessAdapters() ? "Success" : "Error"));
            break;
        default: break;  // "Brevant Running" is only information
    }
    return 0;
}

// The tap that closes a menu without a choice opens no new one.
void CTesselWnd::OnTap() {
    if (m_bMenuOpen) {
        m_bMenuOpen = 0;
        return;
    }
    ShowMenu();
    m_bMenuOpen = 1;
}

void CTesselWnd::ShowMenu() {
    platform::PopupMenu menu;
    menu.AppendItem(kCmdCleanupDesktop, u"Cleanup Desktop");
    menu.AppendSeparator();
    menu.AppendItem(kCmdRestartNetwork, u"Restart Network");
    menu.AppendSeparator();
    if (IsBrevantRunning()) {
        menu.AppendItem(kCmdBrevantRunning, u"Brevant Running");
        menu.AppendSeparator();
    } else {
        CQMString version;
        CQMServer* server = GetServer();
        if (server && server->IsConnected() && QueryBrevantVersion(*m_state.build, version)) {
            menu.AppendItem(kCmdGetBrevant, u"Get Brevant");
            menu.AppendSeparator();
        }
        if (FileVersionText(version)) {
            menu.AppendItem(kCmdStartBrevant, u"Start Brevant");
            menu.AppendItem(kCmdStartBrevantRemote, u"Start Brevant Remote");
            menu.AppendSeparator();
        }
    }
    menu.AppendItem(kCmdMonitorMode, u"Monitor Mode", m_state.monitorMode == 1);
    menu.AppendSeparator();
    menu.AppendItem(kCmdExit, u"Exit");
    const platform::Rect screen = platform::ScreenRect();
    menu.Track(screen.Width() / 2, screen.Height() / 2);
}
