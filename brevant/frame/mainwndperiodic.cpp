// The main window's periodic work: delayed rebuilds, the program version check, status reports,
// the tab asked for, string-table reloads and the clock request.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "brevant/core/launcherpath.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/stringlib.h"
#include "common/tickdifference.h"
#include "common/widetext.h"
#include "platform/clock.h"
#include "platform/modulefile.h"
#include "platform/programpath.h"
#include "platform/stopsignal.h"

namespace {

constexpr int kLevelMarker = 0xFF;
constexpr int kFullLevel = 100;
constexpr std::uint32_t kLevelRefreshMs = 60000;
constexpr std::uint32_t kStringReloadDelayMs = 5000;
constexpr std::uint32_t kWarningShowMs = 1000;
constexpr int kWarningFontSize = 80;

bool IsStandardClient() { return !g_pTheme || g_pTheme->IsStandardClient(); }

bool IsConnected() {
    CQMServer* server = GetServer();
    return server && server->IsConnected();
}

// "a.b.c.d" of the program file's version, or empty without one.
CQMString ProgramVersionText() {
    platform::ModuleVersion version;
    if (!platform::ReadModuleVersion(platform::ProgramPath(), version)) return CQMString("");
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", version.mostSignificant >> 16, version.mostSignificant & 0xFFFF,
                  version.leastSignificant >> 16, version.leastSignificant & 0xFFFF);
    return CQMString(text);
}

}  // namespace

void CMainWnd::InstallStep() {
    m_bVersionCheckPending = 1;
    m_bVersionMismatchForced = 1;
    CQMString program, backup, browser;
    GetProgramPaths(&program, nullptr, &backup, &browser);
    const std::u16string running = WideText(program), copy = WideText(backup);
    platform::RemoveModuleFile(copy);
    platform::ReplaceModuleFile(running, copy);
    platform::RemoveModuleFile(running);
    platform::RemoveModuleFile(WideText(browser));
}

int CMainWnd::CheckProgramVersion() {
    if (!IsStandardClient()) return 1;
    if (!IsConnected()) return 3;
    const CQMString version = ProgramVersionText();
    if (version.IsEmpty()) return 3;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CQMString answer;
    if (!query.AskReply(&reply, kMsgProgramVersion, {0, 12}) || !reply || !reply->GetString(answer)) return 3;
    return answer.CompareNoCase(version) == 0 ? 1 : 2;
}

int CMainWnd::GetLevel() {
    if (m_nLevel == kLevelMarker) {
        m_nLevel = kFullLevel;
        m_dwLevelStamp = platform::TickCount();
    } else if (TicksSince(m_dwLevelStamp) > kLevelRefreshMs) {
        m_dwLevelStamp = platform::TickCount();
    }
    return m_nLevel;
}

void CMainWnd::SendStatus() {
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected() || !IsStandardClient()) return;
    CQMMSG status(0, kMsgStatus);
    // The record's field is a signed 32-bit count: more than it holds is sent as its most.
    constexpr std::uint64_t kMostReported = std::numeric_limits<std::int32_t>::max();
    status.PutInt(static_cast<std::int32_t>(std::min(GetFreeMemory(), kMostReported)));
    status.PutInt(GetLevel());
    status.PutInt(0);  // network signal: the panel has no radio to measure
    server->Send(&status);
}

void CMainWnd::Rebuild() {
    ClosePopup(1);
    if (m_pTopBar) m_pTopBar->DeleteTabs();
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    DeleteTopBar();
    m_pCurrentPage = nullptr;
    if (CQMServer* server = GetServer()) server->SetKeepAlive(IsStandardClient() ? 1 : 0);
    if (g_pImageService) g_pImageService->Clear();
    if (g_pIconCache) g_pIconCache->DeleteAll();
    m_pShadePainter.reset();
    m_bFrameRebuild = BuildFrame(nullptr) ? 0 : 1;
    InvalidateWindow(this);
}

void CMainWnd::SelectPendingTab() {
    ClosePopup(1);
    if (m_pScreenSaver || m_nDisplayState != kDisplayNormal) ExitScreenSaver();
    // Leaving the screen saver may have opened one again.
    ClosePopup(1);
    // Taken before the slide, so that a tab asked for meanwhile waits for the next pass.
    const int tab = m_nPendingTab;
    const int item = m_nPendingItem;
    SetPendingTab(-1, 0);
    m_pTopBar->SelectTab(tab, item, nullptr, CTopBar::kBarFlip);
}

int CMainWnd::OnPeriodic() {
    if (platform::StopRequested()) m_bExitRequest = 1;
    if (m_bExitRequest) {
        ShutdownOnCtrlQ();
        return 1;
    }
    const bool connected = IsConnected();
    if ((m_bFrameRebuild || m_bPageRebuild) && connected && TicksSince(m_dwConnectStamp) > kRebuildDelayMs) {
        Rebuild();
        m_bPageRebuild = 0;
        m_dwConnectStamp = platform::TickCount();
        return 1;
    }
    if (m_bVersionCheckPending && connected) {
        int check = 2;
        if (m_bVersionMismatchForced)
            m_bVersionMismatchForced = 0;
        else
            check = CheckProgramVersion();
        if (check == 1) {
            m_bVersionCheckPending = 0;
            return 1;
        }
        if (check == 2 && m_pTopBar) {
            m_bVersionCheckPending = 0;
            if (GetServer()->IsLoginMode()) {
                ShowFullScreenText(CQMString("WARNING: Version Mismatch"), kWarningFontSize, kWarningShowMs);
            } else {
                SwitchDisplayOn();
                OpenUpdaterPage();
            }
            return 1;
        }
    }
    if (TicksSince(m_dwStatusStamp) > kStatusMs) {
        SendStatus();
        m_dwStatusStamp = platform::TickCount();
    }
    if (m_nPendingTab != -1 && m_pTopBar) SelectPendingTab();
    if (m_bStringReloadPending && TicksSince(m_dwStringReloadStamp) > kStringReloadDelayMs) {
        CQMQuery query;
        CQMMSG* reply = nullptr;
        if (query.AskReply(&reply, kMsgStringTable, {}) && reply && CStringLib::Instance())
            CStringLib::Instance()->Load(*reply);
        m_bStringReloadPending = 0;
        m_dwStringReloadStamp = platform::TickCount();
        ClosePopup(1);
        BuildFrame(nullptr);
    }
    if (!m_bClockKnown || TicksSince(m_dwClockRequestStamp) > kClockRequestMs) {
        m_dwClockRequestStamp = platform::TickCount();
        CQMMSG request(ID(), kMsgClockRequest);
        if (CQMServer* server = GetServer()) server->Send(&request);
    }
    return 0;
}
