#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/media/tuner/tunerpreset.h"
#include "common/messagesink.h"

class CAudioZoneData;

// The favourites of a tuner zone: fetched from the controller, and fetched again after every
// change asked for here and whenever the zone asks for a refresh. Its listeners hear 0x200 when a
// new list has come.
class CTunerPresetList : public CMessageSink, public CSinkServer, public CObjectSink {
public:
    static constexpr std::int16_t kMsgRequest = 4580;
    static constexpr std::int16_t kMsgList = 4581;
    static constexpr std::int16_t kMsgAddCurrent = 4582;
    static constexpr std::int16_t kMsgRename = 4584;
    static constexpr std::int16_t kMsgDelete = 4586;
    static constexpr std::int16_t kMsgRecall = 4588;
    static constexpr std::int16_t kMsgStore = 4590;
    static constexpr std::int16_t kMsgRecallSatellite = 4606;
    static constexpr int kListChanged = 0x200;

    explicit CTunerPresetList(CAudioZoneData* zone);
    ~CTunerPresetList() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int) override {}
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int id, int bits) override;

    void Request();
    void AddCurrentStation();
    void RenamePreset(const CTunerPreset* preset, const CQMString& name);
    void DeletePreset(const CTunerPreset* preset);
    void StorePreset(const CTunerPreset* preset);
    // Tunes the zone to the preset: by slot index with numbered slots, by id otherwise.
    void RecallPreset(const CTunerPreset* preset);

    int GetCount() const { return static_cast<int>(m_presets.size()); }
    CTunerPreset* GetPreset(int index) const;
    int FindPreset(int id) const;
    CAudioZoneData* GetZone() const { return m_pZone; }

private:
    int SatelliteMode() const;
    int SourceWord() const;
    int ZoneID() const;

    CAudioZoneData* m_pZone;
    std::vector<std::unique_ptr<CTunerPreset>> m_presets;
};
