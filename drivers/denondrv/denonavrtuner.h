#pragma once
#include <array>
#include <memory>
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CDenonAVR;
class CDenonAVRCommand;

// The tuner built into a Denon (or Marantz D-type) receiver: AM/FM, HD Radio AM/FM, XM or Sirius.
// It has no port: its receiver links it when one of the receiver's inputs is bound to it, its
// commands go out on the receiver's link and the receiver hands it the tuner's report lines. HD
// tuners can use up to 56 named presets of the receiver (A1 to G8) and HD multicast channels.
class CDenonAVRTuner : public CAudioTuner, public CTraceProducer {
public:
    static constexpr int kPresets = 56;
    static constexpr int kReplyTimeout = 600;
    static constexpr std::uint32_t kTuneWaitMs = 6500;
    static constexpr std::uint32_t kLongTuneWaitMs = 9500;  // the AVP-A1HDCI
    static constexpr std::uint32_t kHdPacingMs = 800;
    // A seek's frequency reports come within this of the seek or of each other.
    static constexpr std::uint32_t kSeekSettleMs = 1000;

    explicit CDenonAVRTuner(CSystemComponentDef* def);
    ~CDenonAVRTuner() override;

    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int SetPresetName(int index, const CQMString& name) override;
    int TuneToDevicePreset(CAudioZone* zone, int index) override;
    int IsXMTuner() override { return ComponentType() == 11034 ? 1 : 0; }
    int IsSiriusTuner() override { return ComponentType() == 11058 || ComponentType() == 11067 ? 1 : 0; }
    int IsHDTuner() override { return ComponentType() == 11039 || ComponentType() == 11066 ? 1 : 0; }
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone*) override { return Seek(true); }
    int SeekDown(CAudioZone*) override { return Seek(false); }
    int TuneTo(int value, int param, CAudioZone* zone) override;
    int MultiCastChannelUp(int channel) override;
    int MultiCastChannelDown(int channel) override;

    // From the receiver: the link to it (null unlinks), and its reply lines for the tuner (length
    // counts the NUL in the CR's place).
    void SetReceiver(CDenonAVR* receiver);
    CDenonAVR* Receiver() const { return m_pReceiver; }
    void ProcessReply(const char* line, int length);

private:
    struct CPresets {
        std::array<CQMString, kPresets> names;
        std::array<int, kPresets> named{};
    };

    // Queues a command on the receiver's link; without one it is freed and the answer is 0.
    int Send(const std::string& text, int replyTimeout = kReplyTimeout, int gap = 0);
    int Send(CDenonAVRCommand* command);
    int SelectBand(CAudioZone* zone, bool fm);
    int Seek(bool up);
    // The type of the tuner the receiver's main zone listens to, or 0.
    int MainZoneTunerType() const;
    // The seek the receiver has no command for: the display is nudged and put back.
    int NudgeDisplay();
    void ClearTexts();
    void ResetHdState();
    // The FM frequency in 100 kHz, whichever unit the base holds it in.
    int FmTenths() const;
    int IsMainZone(CAudioZone* zone) const;
    // The receiver's model groups that hold an HD sub-channel command until the multicast report.
    bool HoldsSubChannel() const;

    // Report lines by their start.
    void SatelliteTextReply(const std::string& rest);
    void PresetReply(const std::string& line);
    void BandReply(const std::string& line);
    void ChannelReply(const std::string& line);
    void FrequencyReply(const std::string& line);
    void HdFrequencyReply(const std::string& line);
    void HdReply(const std::string& line);
    void MoveToSubChannel(int subChannel);
    // A report's text that differs from the stored one replaces it; nonzero when it did.
    int UpdateText(CLockedText* stored, const std::string& text, const char* trace);

    void CreatePresets();
    // A renamed preset is saved and the zones that listen hear of it (AnnounceRenamedPreset).
    void CheckPresetName();
    void AnnounceRenamedPreset();
    void RetraceUnderTypeName();

    CQMCritical m_lock;
    CDenonAVR* m_pReceiver = nullptr;
    std::uint32_t m_nTuneWait = kTuneWaitMs;
    int m_nPendingHdFrequency = 0;
    int m_nPendingSubChannel = 0;
    CQMTimer m_hdTuneTimer;
    CQMTimer m_hdPacingTimer;
    int m_nSeekFrequency = 0;
    CQMTimer m_seekTimer;
    int m_nMultiCastCount = 0;
    int m_nSubChannel = 0;
    int m_bDigital = 0;
    std::unique_ptr<CDenonAVRCommand> m_pHeldSubChannel;
    int m_bUsePresets = 0;
    int m_nPresetCount = 0;
    std::unique_ptr<CPresets> m_pPresets;
    int m_bCheckName = 0;
    int m_bPresetRenamed = 0;
    CQMTimer m_checkNameTimer;
};
