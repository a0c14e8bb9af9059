#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/bkdrv/bkdipclient.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CBKAVR507Tuner;
class CBKAVR507Zone;

// The B&K AVR series receiver on the DIP link: the main zone (logical id 1, with surround and
// tone settings) and zone 2. Power, sources and mute go as key codes ("I" items), volume, tone and
// modes as zone parameters ("P" items); state comes back from replies, echoed key codes and
// front-panel events. Mode values that the receiver reports are pushed to the core 500 ms after
// the last change, so that a burst of reports gives one update.
class CBKAVR507S2 : public CAudioZoneCtlr, public CBKDIPClient, public CTraceProducer {
public:
    static constexpr int kInputs = 8;
    static constexpr int kModeCategories = 5;
    static constexpr std::uint32_t kSourceHoldMs = 3000;
    static constexpr std::uint32_t kToneHoldMs = 1000;
    static constexpr std::uint32_t kModePushMs = 500;
    static constexpr std::uint32_t kVolumeQueryMs = 250;

    explicit CBKAVR507S2(CSystemComponentDef* def);
    ~CBKAVR507S2() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NInputs() override { return kInputs; }
    void NotifyAudioSysComponentsChanged(int a, int b) override;
    void NotifySourceConfigChanged(CAudioSource* source) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int level) override;

    void Connected(int state) override;
    void HandleDIPReply(int address, char command, std::string_view body) override;

    int ModeValue(int category) const { return category >= 0 && category < kModeCategories ? m_modes[category] : -1; }
    CBKAVR507Tuner* Tuner() const { return m_pTuner; }
    void ForgetTuner(CBKAVR507Tuner* tuner);

private:
    CBKAVR507Zone* AVRZone(int index) const;
    void QueryZoneStatus(CAudioZone* zone);
    void QueryModes();
    void QueryPower(const CAudioZone* zone);
    void PushModes();
    void FindTuner();
    CAudioSource* SourceForInput(int code) const;

    void ReplyLinkSettings(std::string_view items);
    void ReplyPowerAndMute(std::string_view items);
    void ReplyZoneParameters(std::string_view body);
    void ReplyFrontPanel(std::string_view items);
    void ReplyKeyCode(std::string_view items);
    void ZoneAudioInput(CAudioZone* zone, int code);
    void NoteMode(int category, int value);
    void VolumeQueryDue(int zoneIndex);

    CBKAVR507Tuner* m_pTuner = nullptr;
    int m_nLastSourceID = -1;
    int m_nLastZoneID = -1;
    int m_modes[kModeCategories] = {2, 2, 5, 0, 0};
    int m_bVolumeQueryDue[2] = {};
    int m_bModePushDue = 0;
    int m_bInitPending = 0;
    int m_bTunerSearchDue = 1;
    CQMTimer m_sourceTimer;
    CQMTimer m_volumeQueryTimer;
    CQMTimer m_modePushTimer;
    CQMTimer m_initTimer;
    CQMTimer m_toneTimer;
};
