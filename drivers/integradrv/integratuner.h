#pragma once
#include <array>
#include <memory>

#include "integrainternaltuner.h"

// The receiver's AM/FM tuner, with HD Radio on type 11052 (FM then held in kHz with the HD
// program in the tens digit: 103.9 MHz program 1 is 103910). It can keep 10, 20 or 40 presets of
// its own with names; an HD program asked for must be confirmed by the receiver within 6 s.
class CIntegraTuner : public CIntegraInternalTuner {
public:
    static constexpr int kPresets = 40;
    static constexpr std::uint32_t kSubChannelMs = 6000;

    explicit CIntegraTuner(CSystemComponentDef* def);

    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int StoresDevicePresets() override { return 1; }
    int SetPresetName(int index, const CQMString& name) override;
    int TuneToDevicePreset(CAudioZone* zone, int index) override;
    int SaveDevicePreset(int index) override;
    int IsHDTuner() override { return ComponentType() == 11052 ? 1 : 0; }
    void RegisterEventServer() override {}
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override { return Seek(zone, "UP"); }
    int SeekDown(CAudioZone* zone) override { return Seek(zone, "DOWN"); }
    int TuneTo(int value, int param, CAudioZone* zone) override;

    void ProcessISCPMessage(const std::string& text);

private:
    using Names = std::array<CQMString, kPresets>;

    int SelectBand(CAudioZone* zone, bool fm);
    int Seek(CAudioZone* zone, const char* direction);
    void ApplyTuningReport(int value);
    void ApplyBandReport(const std::string& param);
    void ApplyHdStatus(const std::string& param);
    void ApplyPresetReport(const std::string& param);
    // The FM frequency in MHz, whichever unit the status holds it in.
    double FmMHz();

    CQMTimer m_subChannelTimer;
    int m_bSubChannelPending = 0;
    int m_bSeek = 0;
    int m_nPresetMode = 0;
    std::unique_ptr<Names> m_pNames;
    int m_bNamePending = 0;
};
