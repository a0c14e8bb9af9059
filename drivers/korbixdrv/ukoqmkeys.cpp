// The keypad's touches: the touch zones around the screen are keys (pages, the zone's volume and
// mute), a touch on the screen goes to the page, and a dark screen's first touch only lights it.
#include <utility>

#include "drivers/korbixdrv/bq2initproc.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukopagefactory.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace {

constexpr const char* kSource = "ukoqmkeys";
constexpr int kTouchBytes = 10;
constexpr int kOffScreen = 0xFFFF;
constexpr int kVolumeDown = 0, kVolumeUp = 1, kReleased = -1;

int Word(const std::uint8_t* bytes, int at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

void CUKOQM::TouchDown(const std::uint8_t* bytes, int length) {
    if (!m_bConfigured) {
        Trace("WARNING: RV5 Not Initialized");
        if (CKorbixI* bus = BusLayer()) bus->QueueProcedure(std::make_unique<CBQ2InitProc>());
        return;
    }
    if (length < kTouchBytes) {
        Trace("Touch without its coordinates (%d bytes)", length);
        return;
    }
    const int touchX = Word(bytes, 2), touchY = Word(bytes, 4), screenX = Word(bytes, 6), screenY = Word(bytes, 8);
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_lastTouchTimer.Restart();
    if (!m_bScreenOn) {
        ScreenCommand(true, true);
        m_bScreenOn = true;
        m_keepAliveTimer.Restart();
        return;
    }
    m_nHeldZone = -1;
    for (int key = 0; key < kTouchZones; ++key) {
        if (!m_zones[key].IsPointInside(touchX, touchY)) continue;
        HandleKey(key);
        m_holdTimer.Restart();
        m_nHeldZone = key;
    }
    if (m_page && screenX != kOffScreen && screenY != kOffScreen) m_page->OnPenDown(screenX, screenY);
}

void CUKOQM::TouchUp() {
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    CAudioZone* zone = Zone();
    if (m_nHeldZone == 3 && zone) {
        HoldVolumeKey(kReleased);
        if (zone->IsOn()) ProcessIRCode(kIRPowerOff, kIRPressed);
        ReplacePage(CUKOQMPage::Kind::kMedia, zone->IsOn());
        m_bRedraw = true;
    }
    m_nHeldZone = -1;
    m_lastTouchTimer.Restart();
    HoldVolumeKey(kReleased);
    if (m_page) m_page->OnPenUp();
}

void CUKOQM::HandleKey(int key) {
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    CAudioZone* zone = Zone();
    switch (key) {
        case 2: case 9: case 10: case 11: case 12: case 13: {
            HoldVolumeKey(kReleased);
            const int id = m_page ? m_page->ID() : CUKOQMPage::kNoId;
            if (m_page && (id == key || (key == 2 && id == CUKOQMPage::kMedia))) {
                m_page->OnKey(key);
                return;
            }
            if (key == 2 && zone && zone->IsOn()) ReplacePage(CUKOQMPage::Kind::kMedia, 1);
            else if (key == 9) ReplacePage(CUKOQMPage::Kind::kHome, 0);
            else if (key == 10 && zone) ReplacePage(CUKOQMPage::Kind::kMedia, 0);
            else if (key == 11 && !m_lightingKeypads.empty()) ReplacePage(CUKOQMPage::Kind::kLights, 0);
            else if (key == 12 && m_pPartition) ReplacePage(CUKOQMPage::Kind::kSecurity, 0);
            else if (key == 13 && m_pHVAC) ReplacePage(CUKOQMPage::Kind::kHVAC, 0);
            else return;
            m_bRedraw = true;
            return;
        }
        case 4: HoldVolumeKey(kVolumeDown); return;
        case 5: HoldVolumeKey(kVolumeUp); return;
        case 6:
            HoldVolumeKey(kReleased);
            ProcessIRCode(kIRMute, kIRPressed);
            ProcessIRCode(kIRMute, kIRReleased);
            return;
        default:
            HoldVolumeKey(kReleased);
            if (m_page) m_page->OnKey(key);
            return;
    }
}

void CUKOQM::PostKey(int key) { m_nPostedKey = key < 0 ? CUKOQMPage::kHome : key; }

void CUKOQM::HoldVolumeKey(int state) {
    CAudioZone* zone = Zone();
    if (state == m_nHeldVolumeKey || !zone || (state != kReleased && !zone->IsOn())) return;
    if (state == kReleased) {
        ProcessIRCode(kIRVolumeUp, kIRReleased);
    } else {
        m_nShownVolume = -1;
        UpdateVolume();
        ProcessIRCode(state == kVolumeDown ? kIRVolumeDown : kIRVolumeUp, kIRPressed);
    }
    m_nHeldVolumeKey = state;
}

void CUKOQM::UpdateVolume() {
    CAudioZone* zone = Zone();
    if (!zone) return;
    CAudioZoneCtlr* controller = zone->Controller();
    m_nDisplayVolume = controller ? controller->DisplayVolume(zone->GetUIVolume()) : zone->GetUIVolume();
    if (CKorbixI* bus = BusLayer()) bus->Trace("VOLUME NOW %d\n", m_nDisplayVolume);
}

void CUKOQM::ProcessIRCode(int code, int flags) {
    if (CAudioZone* zone = Zone()) zone->ProcessIRCode(code, flags, nullptr);
}

void CUKOQM::DeletePage() {
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_page.reset();
}

void CUKOQM::SetPageMaker(CUKOQMPage::Maker maker) {
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_pageMaker = std::move(maker);
}

void CUKOQM::ReplacePage(CUKOQMPage::Kind kind, int argument) {
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_page.reset();
    m_page = m_pageMaker ? m_pageMaker(*this, kind, argument) : CreateKeypadPage(*this, kind, argument);
    m_bRedraw = true;
}
