#include "brevant/pages/media/tuner/tunerpresetlist.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

CTunerPresetList::CTunerPresetList(CAudioZoneData* zone) : m_pZone(zone) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (m_pZone) m_pZone->AddSink(this);
    Request();
}

CTunerPresetList::~CTunerPresetList() {
    if (m_pZone) m_pZone->RemoveSink(this);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CTunerPresetList::SatelliteMode() const { return IsSatelliteMode(m_pZone) ? 1 : 0; }
int CTunerPresetList::SourceWord() const { return m_pZone ? m_pZone->GetSourceWord() : 0; }
int CTunerPresetList::ZoneID() const { return m_pZone ? m_pZone->GetZoneID() : 0; }

void CTunerPresetList::Request() {
    CQMMSG request = IntRecord(ID(), kMsgRequest, {SatelliteMode(), SourceWord(), ZoneID()});
    SendToServer(request);
}

void CTunerPresetList::AddCurrentStation() {
    CQMMSG record = IntRecord(0, kMsgAddCurrent, {ZoneID(), SatelliteMode()});
    SendToServer(record);
    Request();
    if (m_pZone) m_pZone->RequestSourceInfo();
}

void CTunerPresetList::RenamePreset(const CTunerPreset* preset, const CQMString& name) {
    if (!preset) return;
    CQMMSG record = IntRecord(0, kMsgRename, {preset->id, SatelliteMode(), SourceWord()});
    record.PutString(name);
    record.PutInt(ZoneID());
    SendToServer(record);
    Request();
}

void CTunerPresetList::DeletePreset(const CTunerPreset* preset) {
    if (!preset) return;
    CQMMSG record = IntRecord(0, kMsgDelete, {preset->id, SatelliteMode()});
    SendToServer(record);
    Request();
}

void CTunerPresetList::StorePreset(const CTunerPreset* preset) {
    if (!preset) return;
    CQMMSG record = IntRecord(0, kMsgStore, {ZoneID(), preset->index});
    SendToServer(record);
    Request();
}

void CTunerPresetList::RecallPreset(const CTunerPreset* preset) {
    if (!preset) return;
    const bool numbered = (SourceWord() & tuner::kNumberedPresets) != 0;
    if (!numbered && SatelliteMode()) {
        CQMMSG record = IntRecord(0, kMsgRecallSatellite, {ZoneID(), preset->id});
        SendToServer(record);
        return;
    }
    CQMMSG record = IntRecord(0, kMsgRecall, {ZoneID(), numbered ? preset->index : preset->id});
    SendToServer(record);
}

CTunerPreset* CTunerPresetList::GetPreset(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_presets[static_cast<std::size_t>(index)].get();
}

int CTunerPresetList::FindPreset(int id) const {
    for (std::size_t i = 0; i < m_presets.size(); ++i)
        if (m_presets[i]->id == id) return static_cast<int>(i);
    return -1;
}

int CTunerPresetList::NotifyState(int id, int bits) {
    if (m_pZone && id == m_pZone->GetZoneID() && (bits & CAudioZoneData::ZoneRefreshRequested)) Request();
    return 1;
}

void CTunerPresetList::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgList) return;
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return;
    m_presets.clear();
    const bool numbered = !m_pZone || (SourceWord() & tuner::kNumberedPresets);
    // A record that ends early keeps what was read so far, without a notice.
    for (std::int32_t i = 0; i < count; ++i) {
        auto preset = std::make_unique<CTunerPreset>();
        if (!record->GetInt(&preset->id) || !record->GetString(preset->name) || !record->GetString(preset->iconName) ||
            !record->GetInt(&preset->value1) || !record->GetInt(&preset->value2))
            return;
        if (numbered) {
            CQMString bare(preset->name);
            preset->name.Format(u"%d. %s", i + 1, static_cast<const char16_t*>(bare));
        }
        preset->index = static_cast<int>(i);
        m_presets.push_back(std::move(preset));
    }
    Broadcast(0, kListChanged);
}
