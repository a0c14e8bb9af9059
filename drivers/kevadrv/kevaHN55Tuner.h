#pragma once
#include <string>
#include <vector>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CHN55Interface;
class CHN55PresetTable;

// One tuner of an HN55/HN33 box: AM/FM (11059), AM/FM with the European 100 kHz raster (11070)
// or Sirius (11062), addressed by its number on the box. It turns the core's tuner operations
// into box commands, registers the box's status lines, and offers the box's own presets in the
// selection the user chose.
class CKevaHN55Tuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kAMFMType = 11059;
    static constexpr int kEuroType = 11070;
    static constexpr int kSiriusType = 11062;
    static constexpr std::uint32_t kPendingTuneMs = 1000;
    static constexpr std::uint32_t kDelayedTextMs = 500;
    static bool IsType(int typeId) { return typeId == kAMFMType || typeId == kEuroType || typeId == kSiriusType; }

    explicit CKevaHN55Tuner(CSystemComponentDef* def);

    int TunerOn() override;
    int TunerOff() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;
    int SeekUp(CAudioZone*) override { return Seek("UP"); }
    int SeekDown(CAudioZone*) override { return Seek("DOWN"); }
    int TuneToDevicePreset(CAudioZone* zone, int position) override;
    int SaveDevicePreset(int position) override;
    int SetPresetName(int index, const CQMString& name) override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int StoresDevicePresets() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int choice) override;
    void OnComponentIdle() override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int IsHDTuner() override { return IsSiriusTuner() ? 0 : 1; }
    int IsEuro100khzTuner() override { return ComponentType() == kEuroType ? 1 : 0; }
    int IsSiriusTuner() override { return ComponentType() == kSiriusType ? 1 : 0; }
    int IsHDTunerStationFormat() override { return 0; }

    // The link's side: a status line of the box, the link came up, the presets were refreshed.
    void ProcessStatusLine(const std::string& line);
    void ConnectStep();
    void RebuildPresetMap() { LoadPresetInfo(nullptr, nullptr, nullptr); }

    int UsesDevicePresets() const { return m_bUseDevicePresets; }
    int DisplayMode() const { return m_nDisplayMode; }
    const std::vector<int>& PresetMap() const { return m_presetMap; }
    int TunePending() const { return m_bPendingTune; }

private:
    CHN55Interface* Link() const;
    int TunerNumber() const { return DeviceNetID(); }
    // "R1" for AM/FM tuner 1, "S1" for Sirius tuner 1.
    std::string Address();
    void Queue(const std::string& text);
    void QueueTuneQuery();
    void ClearTexts();
    int SelectBand(bool fm, CAudioZone* zone);
    int Seek(const char* direction);
    void StartPendingTune(int boxValue);

    void ProcessTune(const std::string& line);
    void ProcessText(const std::string& line);
    void ProcessPower(const std::string& line);
    void SetText(CLockedText& field, const std::string& text, bool delayed);

    // The device presets in the order the panels see them.
    CHN55PresetTable& Table(CHN55Interface& link);
    void ListPresets(const CHN55PresetTable& table, std::vector<int>& listed) const;

    int m_bPendingTune = 0;
    int m_nPendingValue = 0;
    CQMTimer m_pendingTimer;
    int m_bDelayedText = 0;
    CQMTimer m_delayedTextTimer;
    int m_bUseDevicePresets = 0;
    int m_nDisplayMode = 2;
    std::vector<int> m_presetMap;
};
