#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CKevaHNQZInterface;

// One of the two AM/FM tuners of an HNQZ box (type 11011): it sends band, tune, seek and preset
// commands and learns its state from the box's status frames, which it polls with "Q3" while
// nothing else is queued. It keeps 30 preset names for the box's own presets.
class CKevaHNQZTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 11011;
    static constexpr int kPresets = 30;
    static constexpr std::uint32_t kPollMs = 250;

    explicit CKevaHNQZTuner(CSystemComponentDef* def);

    void OnComponentInit() override;
    int TunerOn() override;
    int TunerOff() override;
    int TunerFM(CAudioZone* zone) override;
    int TunerAM(CAudioZone* zone) override;
    int SeekUp(CAudioZone*) override { return TunerCommand("A1", 0); }
    int SeekDown(CAudioZone*) override { return TunerCommand("A0", 0); }
    int TuneTo(int value, int param, CAudioZone* zone) override;
    int TuneToDevicePreset(CAudioZone* zone, int index) override;
    int SaveDevicePreset(int index) override;
    int SetPresetName(int index, const CQMString& name) override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int StoresDevicePresets() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int choice) override;
    void OnComponentIdle() override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    // One half of a status frame: "T1B2P05F1011" and padding.
    void ProcessMessage(const std::uint8_t* bytes, int count);

    int TunerNumber() const { return m_nTuner; }
    const CQMString& PresetName(int index) const { return m_names[static_cast<std::size_t>(index)]; }
    int UsesTunerPresets() const { return m_bUseTunerPresets; }

private:
    CKevaHNQZInterface* Link() const;
    int TunerCommand(const std::string& text, int wait = 1, int key = -1);
    int BoxCommand(const std::string& text);

    int m_nTuner = 1;
    std::array<CQMString, kPresets> m_names;
    int m_bUseTunerPresets = 0;
};
