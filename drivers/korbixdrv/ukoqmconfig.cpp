// The keypad's configuration: what it controls, its screen timeout and home options, the objects
// it looks up, and the checks of its own icon sets when their sources change.
#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/security/securityserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "ukoqmconfig";
constexpr std::initializer_list<int> kOwnSets = {7, 8};

CLightingKeypad* LightingKeypadByID(int id) {
    for (int i = 0, n = CLightingServer::NKeypads(); i < n; ++i)
        if (CLightingKeypad* keypad = CLightingServer::Keypad(i); keypad && keypad->ID() == id) return keypad;
    return nullptr;
}

}  // namespace

void CUKOQM::GetUIConfig(CQMMSG* record) {
    if (!record) return;
    for (int value : {m_nPartitionID, m_nZoneID, m_nLightingKeypads[0], m_nLightingKeypads[1], m_nLightingKeypads[2], m_nHVACID,
                      m_nScreenTimeoutMs, m_nHomeOptions})
        record->PutInt(value);
}

void CUKOQM::SetUIConfig(CQMMSG* record) {
    if (!record) return;
    std::int32_t values[8] = {};
    for (std::int32_t& value : values)
        if (!record->GetInt(&value)) return;
    const int oldZone = m_nZoneID;
    m_nPartitionID = values[0];
    m_nZoneID = values[1];
    for (int i = 0; i < 3; ++i) m_nLightingKeypads[i] = values[2 + i];
    m_nHVACID = values[5];
    m_nScreenTimeoutMs = values[6];
    m_nHomeOptions = values[7];
    if (m_nZoneID != oldZone) {
        DropUnusedOwnSets();
        QueueCheck(false, kOwnSets);
    }
    OnPostSystemInit();
}

void CUKOQM::OnPostSystemInit() {
    CSystemComponent::OnPostSystemInit();
    UpdateTraceName();
    CSystem* system = CSystem::Instance();
    // The keypad follows its own zone only: one it followed before is let go.
    LeaveAll();
    if (CAudioZone* zone = Zone()) zone->AddSink(static_cast<CObjectSink*>(this));
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_pHVAC = system && m_nHVACID != kNone ? dynamic_cast<CHVACSystem*>(system->ComponentByID(m_nHVACID)) : nullptr;
    m_pPartition = m_nPartitionID != kNone ? CSecurityServer::PartitionByID(m_nPartitionID) : nullptr;
    m_lightingKeypads.clear();
    for (int id : m_nLightingKeypads)
        if (CLightingKeypad* keypad = id != kNone ? LightingKeypadByID(id) : nullptr) m_lightingKeypads.push_back(keypad);
    if (m_page) ReplacePage(CUKOQMPage::Kind::kHome, 0);
    m_bRedraw = true;
}

void CUKOQM::OnComponentExit() {
    LeaveAll();
    CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
    m_page.reset();
    m_pHVAC = nullptr;
    m_pPartition = nullptr;
    m_lightingKeypads.clear();
}

// Told on whichever thread changed the zone: the page is the idle pass's, which takes the notices.
int CUKOQM::NotifyState(int, int flags) {
    m_nZoneNotices.fetch_or(flags & (CAudioZone::kVolumeChanged | CAudioZone::kSourceChanged));
    return 1;
}

void CUKOQM::FollowZoneNotices() {
    const int notices = m_nZoneNotices.exchange(0);
    if (notices & CAudioZone::kVolumeChanged) UpdateVolume();
    CAudioZone* zone = Zone();
    if ((notices & CAudioZone::kSourceChanged) && zone && m_page) m_page->OnSourceChanged(zone->ActiveSourceID());
}

void CUKOQM::DropUnusedOwnSets() {
    LockOwnSets(__LINE__);
    for (std::unique_ptr<CRV5ResourceFile>* set : {&m_sourceIcons, &m_layoutIcons})
        if (*set && (*set)->Users() == 0) set->reset();
    m_ownSetsLock.QMUnlock();
}

void CUKOQM::InvalidateResources() {
    DropUnusedOwnSets();
    if (QueueCheck(false, kOwnSets)) m_bRedraw = true;
}

void CUKOQM::SourceListChanged(int interfaceId) {
    CAudioZone* zone = Zone();
    CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    if (!controller) return;
    for (const CNestedSource& nested : CAudioServer::Instance()->LoadAllSources(zone))
        if (const CAudioSource* source = controller->SourceByID(nested.sourceId); source && source->InterfaceID() == interfaceId) {
            InvalidateResources();
            return;
        }
}

void CUKOQM::SourceChanged(int sourceId) {
    CAudioZone* zone = Zone();
    if (!zone) return;
    for (const CNestedSource& nested : CAudioServer::Instance()->LoadAllSources(zone))
        if (nested.sourceId == sourceId || nested.subSourceId == sourceId) {
            InvalidateResources();
            return;
        }
}

void CUKOQM::OnLanguageChanged() {
    CKorbixI* bus = BusLayer();
    if (!bus) return;
    bus->ReleaseFonts();
    Reset();
}
