#include "brevant/pages/media/zone/zonekeybinding.h"

#include <algorithm>

#include "brevant/core/hardwarekeys.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/ui/infopopup.h"
#include "common/localstring.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kAllBits = -1;
constexpr std::uint32_t kAllOffPopupFlags = 8;
constexpr std::uint32_t kVolumePopupFlags = 4;
constexpr std::uint32_t kClosesForVolume = 0x02;
constexpr int kAllOffPopupHeight = 100;

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

CHardwareKeys* Keys() {
    CMainWnd* main = MainWnd();
    return main ? main->GetHardwareKeys() : nullptr;
}

void WakeScreen() {
    if (CMainWnd* main = MainWnd(); main && main->GetScreenSaver()) main->WakeUp();
}

}  // namespace

CZoneKeyBinding::CZoneKeyBinding(CAudioZoneData* zone) : m_pZone(zone) {
    if (m_pZone) m_pZone->AddSink(this);
    if (CHardwareKeys* keys = Keys()) keys->AddSink(this);
    if (m_pZone) NotifyState(m_pZone->GetZoneID(), kAllBits);
}

CZoneKeyBinding::~CZoneKeyBinding() {
    if (CHardwareKeys* keys = Keys()) keys->RemoveSink(this);
    if (m_pZone) m_pZone->RemoveSink(this);
    ClosePopup();
}

int CZoneKeyBinding::NotifyState(int id, int bits) {
    if (!m_pZone) return 1;
    if (id == m_pZone->GetZoneID())
        OnZoneNotice(bits);
    else if (CHardwareKeys* keys = Keys())
        OnKeys(keys->ReadKeyState());
    return 1;
}

void CZoneKeyBinding::SetLed(int led, int on, int& state) {
    if (state == on) return;
    state = on;
    if (CHardwareKeys* keys = Keys()) keys->SetLED(led, on);
}

void CZoneKeyBinding::OnZoneNotice(int bits) {
    const int playing = m_pZone->GetCurrentSource() ? 1 : 0;
    if (bits & CAudioZoneData::ZoneSourceChanged) SetLed(kLedZoneOn, playing, m_nZoneOnLed);
    if (bits & (CAudioZoneData::ZoneVolumeChanged | CAudioZoneData::ZoneSourceChanged))
        SetLed(kLedMute, playing && m_pZone->GetMute() != 0 ? 1 : 0, m_nMuteLed);
    if ((bits & CAudioZoneData::ZoneVolumeChanged) && m_pPopup && m_bVolumePopup)
        m_pPopup->SetValue(m_pZone->GetVolumeLevel());
}

void CZoneKeyBinding::OnKeys(std::uint32_t state) {
    int direction = (state & kKeyVolumeDown) ? 1 : (state & kKeyVolumeUp) ? 0 : -1;
    const int mode = m_pZone->GetVolumeMode();
    if (mode == 1 || mode == 4 || m_nZoneOnLed == 0) direction = -1;
    if (state & kKeyZone) {
        if (!m_bZoneKeyHeld) PressZoneKey();
    } else if (m_bZoneKeyHeld) {
        ReleaseZoneKey();
    }
    if (direction != -1)
        HoldVolumeKey(direction);
    else if (m_pZone->IsRamping())
        m_pZone->StopRamp();
}

void CZoneKeyBinding::OpenPopup(CInfoPopup* popup) {
    ClosePopup();
    m_pPopup = popup;
    if (g_pMainWnd) g_pMainWnd->OpenPopupWindow(popup);
}

void CZoneKeyBinding::ClosePopup() {
    CInfoPopup* popup = m_pPopup;
    if (!popup) return;
    m_pPopup = nullptr;
    if (g_pMainWnd && g_pMainWnd->GetPopupContent() == popup) g_pMainWnd->ClosePopup(0);
    delete popup;
}

void CZoneKeyBinding::PressZoneKey() {
    m_dwPressTime = platform::TickCount();
    m_bZoneKeyHeld = 1;
    m_bLongPress = 0;
    if (!g_pMainWnd) return;
    WakeScreen();
    const int width = g_pMainWnd->GetWidth() / 2;
    const CQMRect place{(g_pMainWnd->GetWidth() - width) / 2, (g_pMainWnd->GetHeight() - kAllOffPopupHeight) / 2,
                        width, kAllOffPopupHeight};
    auto* popup = new CInfoPopup(g_pMainWnd, place, nullptr, CInfoPopup::kKindBar, 0, kAllOffPopupFlags,
                                 LoadLocalString("All Zones Off", "Media", 0), RGB(200, 0, 0), RGB(255, 0, 0));
    m_bVolumePopup = false;
    OpenPopup(popup);
}

void CZoneKeyBinding::ReleaseZoneKey() {
    m_bZoneKeyHeld = 0;
    if (m_pPopup) {
        m_pPopup->SetOpacity(0);
        m_pPopup->EraseNow();
    }
    if (m_bLongPress) return;
    if (m_pZone->GetCurrentSource()) {
        m_pZone->SendZoneCommand(CAudioZoneData::kZoneOff, 0, 0);
        return;
    }
    WakeScreen();
    ClosePopup();
    if (g_pMainWnd) g_pMainWnd->ClosePopup(0);
    CMainWnd* main = MainWnd();
    CMediaTab* tab = GetMediaTab();
    if (main && main->GetTopBar() && tab)
        main->GetTopBar()->SelectTab(CMediaTab::kType, tab->GetZoneIndex(m_pZone->GetZoneID()), nullptr, 1);
}

void CZoneKeyBinding::HoldVolumeKey(int direction) {
    WakeScreen();
    if (!m_pPopup || !m_bVolumePopup) {
        if (!g_pMainWnd) return;
        if (CPopupWnd* open = g_pMainWnd->GetPopupContent(); open && (open->GetPopupFlags() & kClosesForVolume))
            g_pMainWnd->ClosePopup(0);
        auto* popup = new CInfoPopup(g_pMainWnd, {0, 0, g_pMainWnd->GetWidth(), CTopBar::Height()}, nullptr,
                                     CInfoPopup::kKindSegments, m_pZone->GetVolumeLevel(), kVolumePopupFlags,
                                     CQMString(""), std::nullopt, std::nullopt);
        OpenPopup(popup);
        m_bVolumePopup = true;
    }
    m_pPopup->SetOpacity(100);
    m_pPopup->FadeOver(100, 0, 0);
    if (m_pZone->IsRamping()) return;
    m_pPopup->SetValue(m_pZone->GetVolumeLevel());
    m_pZone->StartRamp(direction, (g_pMainWnd->GetWidth() - 4) / 8);
}

void CZoneKeyBinding::OnIdle() {
    if (!m_pZone) return;
    if (!m_bZoneKeyHeld) {
        if (!m_pPopup) return;
        if (m_pPopup->IsFadedOut()) {
            ClosePopup();
            return;
        }
        if (m_pZone->IsRamping())
            m_pZone->RepeatRamp();
        else if (m_pPopup->GetOpacity() >= 100 && !m_pPopup->IsFading())
            m_pPopup->FadeOver(0, 0, kPopupFadeMs);
        return;
    }
    const std::uint32_t elapsed = TicksSince(m_dwPressTime);
    if (!m_bLongPress) {
        if (elapsed < kLongPressMs) return;
        m_bLongPress = 1;
        WakeScreen();
        if (m_pPopup) {
            m_pPopup->SetOpacity(100);
            m_pPopup->FadeOver(100, 0, 0);
        }
    }
    const std::uint32_t held = elapsed - kLongPressMs;
    if (m_pPopup) m_pPopup->SetValue(static_cast<int>(std::min<std::uint32_t>(100, held * 100 / kAllOffMs)));
    if (held >= kAllOffMs) TurnAllZonesOff();
}

void CZoneKeyBinding::TurnAllZonesOff() {
    m_bZoneKeyHeld = 0;
    SendInts(0, CMediaTab::kMsgAllZonesOff, {});
    if (m_pPopup) {
        m_pPopup->FadeOver(0, 0, kAllOffFadeMs);
        // The fade plays out before the panel goes on.
        while (m_pPopup->IsFading()) {
            m_pPopup->OnIdle(0);
            platform::Sleep(1);
        }
    }
    ClosePopup();
}
