// The keypad's idle pass: the screen kept on and turned off, posted keys, held zones, the volume
// bar and the redraw, all held back while its flash is checked.
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "varkel/audio/audiozone.h"

namespace {
constexpr const char* kSource = "ukoqmidle";
constexpr int kAllZonesPage = 3, kZonePage = 10, kFlaggedVolume = 3;
}  // namespace

void CUKOQM::OnComponentIdle() {
    if (m_bProcedurePending) return;
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    if (m_bScreenOn && m_keepAliveTimer.Elapsed() > kKeepAliveMs) {
        ScreenCommand(true, false);
        m_keepAliveTimer.Restart();
    }
    if (int key = m_nPostedKey.exchange(-1); key >= 0) {
        CAudioZone* zone = Zone();
        HandleKey(key == CUKOQMPage::kMedia && zone && zone->IsOn() ? 2 : key);
    }
    FollowZoneNotices();
    if (Zone() && ((m_nHeldZone == kAllZonesPage && m_holdTimer.Elapsed() > kZoneOffHoldMs) ||
                   (m_nHeldZone == kZonePage && m_holdTimer.Elapsed() > kZonePageHoldMs))) {
        if (m_nHeldZone == kAllZonesPage) ReplacePage(CUKOQMPage::Kind::kAllZonesOff, m_page ? m_page->ID() : CUKOQMPage::kHome);
        else ReplacePage(CUKOQMPage::Kind::kZone, 0);
        m_nHeldZone = -1;
    }
    IdleVolumeBar();
    if (m_bRedraw && !m_bVolumeBarShown && m_page && m_redrawGuard.Elapsed() > kRedrawGuardMs) {
        std::unique_ptr<CBroadcastMessageSet> set = NewMessageSet();
        m_page->Draw(*set);
        Send(*set);
        m_bRedraw = false;
    }
    if (m_bScreenOn && m_lastTouchTimer.Elapsed() > static_cast<std::uint32_t>(m_nScreenTimeoutMs)) {
        ScreenCommand(false, false);
        m_bScreenOn = false;
        for (CRV5ResourceFile* set : {m_sourceIcons.get(), m_layoutIcons.get()})
            if (set && set->Users() == 0) {
                set->ReleaseData();
                set->SetValid(0);
            }
    }
    if (m_page) m_page->Tick();
    if (m_bVolumeBarShown && m_volumeBarTimer.Elapsed() > kVolumeBarMs) {
        if (m_page) m_page->InvalidateTitle();
        m_bVolumeBarShown = false;
        m_bTitleHidden = false;
    }
}

void CUKOQM::IdleVolumeBar() {
    CAudioZone* zone = Zone();
    CKorbixI* bus = BusLayer();
    if (!m_page || m_nDisplayVolume == m_nShownVolume || !zone) return;
    if (zone->ActiveVolumeControl()->GetVolumeState().flags != kFlaggedVolume || !bus) return;
    if (bus->IsSubAddressQueued(static_cast<std::uint8_t>(CKorbixI::kKeypadSubBase + DeviceNetID()))) return;
    if (m_nHeldZone != -1) {
        m_volumeBarTimer.Restart();
        if (!m_bTitleHidden) m_page->HideTitle();
        m_bTitleHidden = true;
        m_page->ShowVolumeBar(m_nDisplayVolume);
        m_bVolumeBarShown = true;
    }
    m_nShownVolume = m_nDisplayVolume;
}
