#pragma once
#include <array>
#include <memory>
#include <string>

#include "drivers/marantzdrv/marantzreplysink.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CMarantzInterface;
class CMarantzSR;

// A tuner built into an SR receiver (AM/FM, HD AM/FM, XM, Sirius). Its receiver binds it to one
// input; it is steered through the zone that listens to that input, with that zone's commands,
// and follows the frequency, preset and station-text reports addressed to it. It can keep up to
// 60 named presets of its own.
class CMarantzSRTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer, public CMarantzReplySink {
public:
    static constexpr int kMaxPresets = 60;
    static constexpr char kWrongInput = static_cast<char>(0xFF);

    explicit CMarantzSRTuner(CSystemComponentDef* def);
    ~CMarantzSRTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int SetPresetName(int position, const CQMString& name) override;
    int IsXMTuner() override;
    int IsSiriusTuner() override;
    int IsHDTuner() override;

    int TunerFM(CAudioZone* zone) override;
    int TunerAM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;
    int TuneToDevicePreset(CAudioZone* zone, int position) override;
    void OnComponentIdle() override;
    void ProcessReply(const char* text, int length) override;

    // The receiver's binding: the receiver (null: none) and the input character it feeds.
    void Bind(CMarantzSR* receiver, char input);
    CMarantzSR* Receiver() const { return m_pReceiver; }
    char InputCharacter() const { return m_cInput; }
    // The first of the receiver's zones that listens to this tuner's input; null when none.
    CAudioZone* ListeningZone() const;
    int IsSecondTuner() const;

private:
    // The command families of the listening zone.
    enum class Family { kNone, kMain, kZoneA, kZoneB };
    Family FamilyOf(const CAudioZone* zone) const;
    CMarantzInterface* Link() const;
    void Send(const std::string& text);
    // The common start of every tuning command: 0 (off), 1 (nothing to steer) or -1 (go on), with
    // the listening zone's family.
    int Prepare(bool keepPreset, Family* family);
    void StartMultiCastQueries();
    int SelectBand(bool fm);
    void Seek(char direction, const char* trace);
    // A frequency command's key with the second tuner's separators.
    std::string FrequencyKey(Family family) const;
    // The FM frequency in 100 kHz, whatever unit the last report left.
    int FMFrequencyX10() const;

    void FrequencyReport(const std::string& text);
    void MultiCastReport(const std::string& text);
    void ReceptionReport(const std::string& text);
    void PresetReport(const std::string& text);
    void TextReport(const std::string& text);
    void ClearTextInfo();
    void CreatePresetNames();
    void ResetPresetNames();
    void UpdatePresetName(int position);

    CMarantzSR* m_pReceiver = nullptr;
    char m_cInput = 'F';
    int m_bHD = 0;
    int m_nPresetMode = 0;
    int m_nPresetCount = 0;
    int m_nCurrentDevicePreset = -1;
    std::unique_ptr<std::array<CQMString, kMaxPresets>> m_pNames;
    std::unique_ptr<std::array<int, kMaxPresets>> m_pNamed;
    int m_nMultiCast = 0;
    int m_bDigital = 0;
    int m_nQueryCountdown = 0;
    int m_bQuerySent = 0;
    CQMTimer m_tunerTimer;
};
