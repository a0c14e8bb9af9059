#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "common/connectstatus.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "platform/programwindow.h"
#include "platform/trayicon.h"
#include "tessel/infotable.h"

struct TesselState;

// The monitor's one window: an information table (machine, addresses, versions, connection)
// above a log of status lines, a tray icon that shows the controller link, and the popup menu of
// a tap. It hears of link changes as a sink of the connection and shows the connection's status
// texts. Only one exists at a time; its window procedure deletes it on WM_DESTROY.
class CTesselWnd : public CMessageSink, public CConnectStatus {
public:
    static constexpr int kMaxStatusLines = 50;
    static constexpr int kRowHeight = 14;
    static constexpr std::uint32_t kTrayIconId = 1;
    static constexpr std::uint32_t kTrayMessage = 1124;
    static constexpr int kConnectedIcon = 101;
    static constexpr int kDisconnectedIcon = 102;
    enum Command : std::uint32_t {
        kCmdCleanupDesktop = 1125,
        kCmdGetBrevant = 1126,
        kCmdStartBrevant = 1127,
        kCmdStartBrevantRemote = 1128,
        kCmdMonitorMode = 1129,
        kCmdExit = 1130,
        kCmdBrevantRunning = 1131,
        kCmdStartupDefaults = 1132,
        kCmdRestartNetwork = 1133,
    };

    CTesselWnd(TesselState& state, platform::DisplayBackEnd backEnd);
    ~CTesselWnd() override;

    // Makes the window, shown when showFlag is not 0; 0 when it cannot be made.
    int Create(int showFlag);
    // The live window, or null.
    static CTesselWnd* Live();
    // Appends a line to the live window's log (the oldest go beyond 50) and redraws; without a
    // live window nothing happens.
    static void AddStatusLine(const CQMString& text);
    static std::int64_t WndProc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                std::int64_t lParam);

    // The tray icon record of the window with the icon given.
    static platform::TrayIconRecord TrayIcon(platform::WindowHandle window, int icon);
    void UpdateTray(int connected);
    void OnConnectionChanged(int state) override { UpdateTray(state); }
    void OnStatus(const CQMString& text) override { AddStatusLine(text); }
    // Rebuilds the information table.
    void VersionText();

    platform::ProgramWindow* Window() { return m_pWindow.get(); }
    TesselState& State() { return m_state; }
    const std::deque<CQMString>& StatusLines() const { return m_statusLines; }
    const InfoRows& Rows() const { return m_infoRows; }

    CQMString m_strLocalVersion{"UNKNOWN"};
    CQMString m_strGatewayVersion{"UNKNOWN"};
    int m_nLastRunning = -1;

private:
    std::int64_t OnCommand(std::uint32_t command);
    void OnTap();
    void ShowMenu();
    void Redraw(int bandOnly = 0);
    void Paint(platform::Surface& target);

    TesselState& m_state;
    platform::DisplayBackEnd m_backEnd;
    std::unique_ptr<platform::ProgramWindow> m_pWindow;
    std::deque<CQMString> m_statusLines;
    InfoRows m_infoRows;
    CQMString m_strDescription;
    int m_bMenuOpen = 0;
};
