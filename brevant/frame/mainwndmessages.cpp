// The controller's records that reach the main window.
#include "brevant/core/gcudisplay.h"
#include "brevant/core/hardwarekeys.h"
#include "brevant/core/panelsettings.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webtab.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/themesound.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmtime.h"
#include "common/queryitem.h"
#include "common/stringlib.h"
#include "common/tickdifference.h"

namespace {

constexpr std::int16_t kMsgPowerDisplay = 121;
constexpr std::int16_t kMsgRemoteKey = 123;
constexpr std::int16_t kMsgSetLed = 126;
constexpr std::int16_t kMsgStartScreenSaver = 129;
constexpr std::int16_t kMsgClock = 8111;
constexpr std::int16_t kMsgConfigVersion = 8268;
constexpr std::int16_t kMsgStringTableReply = 17505;
constexpr std::int16_t kMsgGoToTab = 5490;
constexpr int kWebKind = 12;
constexpr int kRemoteKeyDown = 0x4000;
constexpr int kRemoteKeyUp = 0x8000;
constexpr int kTabletPowerFontSize = 32;
constexpr std::uint32_t kTabletPowerShowMs = 5000;

// The key a remote control's code stands for.
int RemoteKey(int code) {
    switch (code) {
        case 0: return 0x26;
        case 1: return 0x28;
        case 2: return 0x25;
        case 3: return 0x27;
        case 4: return 0x0D;
        case 100: return 0x50;
        case 101: return 0x41;
        case 102: return 0x21;
        case 103: return 0x22;
        case 104: return 0x1B;
        case 122: return 0x4D;
        default: break;
    }
    return code >= 110 && code <= 119 ? code - 0x3E : code;
}

// The controller's clock is kept as an offset: the panel never sets the machine's clock.
void FollowClock(CQMMSG* record) {
    CQMTime controller;
    if (!record->GetTime(controller)) return;
    const CQMTime local;
    const CQMTimeSpan difference = controller - local;
    const auto minutes = static_cast<std::int32_t>(difference.TotalMinutes());
    g_nClockOffset = difference.IsNegative() ? -minutes : minutes;
}

}  // namespace

// Display mode 1 draws through the display hardware; every other mode through memory.
void CMainWnd::ApplyDisplayMode() {
    if (!(m_nOptionFlags & 1) || !g_pDisplay) return;
    if (m_pPanelSettings->DisplayMode() != 1) {
        g_pDisplay->Release();
        return;
    }
    if (!g_pDisplay->GetDirectDraw() && !g_pDisplay->Init(m_hWnd)) g_pDisplay->Release();
}

void CMainWnd::StartRepeatedSound(CQMMSG* record) {
    std::int32_t count = 0;
    std::int32_t interval = 0;
    record->GetString(m_strRepeatSound);
    record->GetInt(&count);
    record->GetInt(&interval);
    m_nSoundRepeats = count;
    m_dwSoundInterval = static_cast<std::uint32_t>(interval);
    m_nSoundPlayed = 0;
    m_dwSoundStamp = platform::TickCount();
    if (count >= 1 && g_pTheme) g_pTheme->GetSound(m_strRepeatSound)->Play(1);
}

void CMainWnd::PlayRepeatedSound() {
    if (m_nSoundPlayed >= m_nSoundRepeats || m_strRepeatSound.IsEmpty()) return;
    if (TicksSince(m_dwSoundStamp) <= m_dwSoundInterval) return;
    ++m_nSoundPlayed;
    m_dwSoundStamp = platform::TickCount();
    if (g_pTheme) g_pTheme->GetSound(m_strRepeatSound)->Play(1);
}

void CMainWnd::ResetRepeatedSound() {
    m_strRepeatSound = CQMString("");
    m_nSoundRepeats = 0;
    m_nSoundPlayed = 0;
    m_dwSoundInterval = 0;
}

// The controller names a tab and item to show; for the web tab also the page it opens.
void CMainWnd::GoToTab(CQMMSG& record) {
    std::int32_t kind = 0;
    std::int32_t item = 0;
    if (!record.GetInt(&kind) || !record.GetInt(&item)) return;
    if (m_pScreenSaver) RequestLeaveScreenSaver();
    SetPendingTab(CMainTab::kTypeBase + kind, item);
    if (kind != kWebKind) return;
    CQMString address;
    std::int32_t flag = 0;
    record.GetString(address);
    record.GetInt(&flag);
    SetPendingNavigation(flag ? 3 : 1, address);
}

void CMainWnd::SetPendingNavigation(int flags, const CQMString& address) {
    CWebTab::SetStartPage(flags, address);
    SetPendingTab(CWebTab::kType, 0);
}

void CMainWnd::OnMessage(CQMMSG* record) {
    std::int32_t value = 0;
    switch (record->MessageID()) {
        case kMsgRefresh: {
            if (record->GetInt(&value) && value && g_pIconCache) g_pIconCache->FlushIcons();
            QueryListClear();
            ReloadHouseModes();
            m_bStringReloadPending = 1;
            m_nConfigVersion = 0;
            CQMMSG ask(ID(), kMsgConfigVersionRequest);
            if (CQMServer* server = GetServer()) server->Send(&ask);
            break;
        }
        case kMsgGoToTab:
            GoToTab(*record);
            break;
        case kMsgNotice: {
            CQMString text;
            const int read = record->GetString(text);
            record->ResetRead();
            if (read) ShowNotice(text);
            break;
        }
        case kMsgRepeatSound:
            StartRepeatedSound(record);
            break;
        case kMsgTabletPower: {
            CQMString text;
            record->GetString(text);
            QMTrace(u"ID Tablet Power Display");
            SetDisplayPower(1);
            m_dwLastActivity = platform::TickCount();
            ShowFullScreenText(text, kTabletPowerFontSize, kTabletPowerShowMs);
            break;
        }
        case kMsgInstallStep:
            InstallStep();
            break;
        case kMsgShowTab: {
            std::int32_t item = 0;
            if (m_nDisplayState != kDisplayNormal && record->GetInt(&value) && record->GetInt(&item))
                ShowTabWhileAsleep(value, item);
            break;
        }
        case kMsgPowerDisplay:
            QMTrace(u"Message from Gateway PowerDisplay");
            if (!record->GetInt(&value)) break;
            SetDisplayPower(value ? 1 : 0);
            if (value) m_dwLastActivity = platform::TickCount();
            break;
        case kMsgRemoteKey: {
            if (!record->GetInt(&value)) break;
            const int key = RemoteKey(value & 0xFFF);
            m_dwLastActivity = platform::TickCount();
            if ((value & kRemoteKeyDown) && !m_pConnectingWnd && GetFocusWnd()) GetFocusWnd()->OnKeyDown(key);
            if (value & kRemoteKeyUp) OnKeyUp(key);
            break;
        }
        case kMsgSetLed: {
            std::int32_t state = 0;
            record->GetInt(&value);
            record->GetInt(&state);
            if (m_pHardwareKeys) m_pHardwareKeys->SetLED(value, state);
            break;
        }
        case kMsgClock:
            FollowClock(record);
            m_bClockKnown = 1;
            break;
        case kMsgTabList + 1: {
            std::int32_t count = 0;
            if (!m_pTopBar || !record->GetInt(&value) || !record->GetInt(&count)) break;
            if (m_nOptionFlags & 2) ++count;
            if (count == m_pTopBar->GetTabCount()) break;
            m_nConfigVersion = 0;
            record->ResetRead();
            BuildFrame(record);
            if (g_pImageService) g_pImageService->Purge(true);
            break;
        }
        case kMsgConfigVersion:
            if (record->GetInt(&value)) RequestRebuild(value);
            break;
        case CPanelSettings::kMsgSettings:
            m_pPanelSettings->ReadFrom(record);
            ApplyDisplayMode();
            ApplyIdleTimeouts();
            break;
        case kMsgStartScreenSaver:
            StartScreenSaver();
            break;
        case kMsgStringTableReply:
            if (CStringLib::Instance()) CStringLib::Instance()->Load(*record);
            break;
        default:
            OnAudioMessage(record);
            break;
    }
}
