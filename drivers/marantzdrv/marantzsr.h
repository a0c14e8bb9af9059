#pragma once
#include <array>
#include <string>

#include "drivers/marantzdrv/marantzreplysink.h"
#include "drivers/marantzdrv/marantzsrmodel.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CMarantzCommand;
class CMarantzInterface;
class CMarantzSRTuner;

// A Marantz SR receiver on the Marantz link: its zones, inputs and listen modes by model. The
// core's zone operations become command texts on the link's queue; the receiver's frames come
// back through ProcessReply, and only they change the zones' state.
class CMarantzSR : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer, public CMarantzReplySink {
public:
    static constexpr int kStartStatusPeriod = 10000;
    static constexpr int kStatusPeriod = 300000;

    explicit CMarantzSR(CSystemComponentDef* def);
    ~CMarantzSR() override;

    // Installation and saved settings.
    void Install() override;
    void UnInstall() override;
    int WriteData(CQMFile* file, int version) override;
    int ReadData(CQMFile* file, int version) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    CQMString SourceName(CAudioSource* source) override;
    int NInputs() override { return m_nSourceCount; }
    int NCommands() override { return m_model.nCommands; }
    CQMString CommandName(int position) override;
    int SoundAdjustmentsAvailable(CAudioZone* zone) override;
    void OnComponentInit() override { BindInternalTuners(); }
    void NotifyAudioSysComponentsChanged(int, int) override { BindInternalTuners(); }
    void NotifySourceConfigChanged(CAudioSource*) override { BindInternalTuners(); }

    // The internal tuners on the inputs that carry them; the auto-status level follows them.
    enum TunerSlot { kTuner1, kTuner2, kXMTuner, kSiriusTuner, kTunerSlots };
    void BindInternalTuners();
    // A bound tuner that goes away.
    void ForgetTuner(const CMarantzSRTuner* tuner);

    // Control.
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int on) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int ExecuteCommand(CServerClient* client, int position) override;
    int AdjustSound(CAudioZone* zone, int which, int value) override;
    void Connected(int connected) override;
    void ClientActivatedZone(CAudioZone* zone) override;
    void OnComponentIdle() override;

    // One frame from the link, without its "@" and CR (length counts the NUL in the CR's place).
    void ProcessReply(const char* text, int length) override;

    int QueueCommand(CMarantzCommand* command);
    CMarantzInterface* MarantzInterface();
    void QueryZoneStatus(CAudioZone* zone);
    // The source the receiver names by the character, with its position; null when none.
    CAudioSource* FindSourceByInput(char input, int* position);
    void ParseModeStatus(const char* key, char status);

    marantz::Model Model() const { return m_model.model; }
    char AutoStatusLevel() const { return m_cAutoStatusLevel; }

private:
    int Queue(const std::string& text, int replyTimeout = -1, int holdOff = -1);
    // The zone A speaker (or pre-out) twin that shows the same source; null when none.
    CAudioZone* Twin(const CAudioZone* zone) const;
    void RegisterSourceReport(CAudioZone* zone, int sourceId);
    void QueryFrequency(const CAudioZone* zone, char input);
    // Remembers the source a zone that goes off returns to.
    void SaveActiveSource(CAudioZone* zone);
    void InstallZones(int firstExtra);
    void UnbindTuners();
    // The source character with the internal tuner's band: the receiver selects a tuner's band by
    // a character of its own.
    char FoldTunerInput(char input, TunerSlot slot) const;

    // Reply handlers by the reply's key; text holds at least the key.
    void MainVolumeReply(const std::string& text);
    void ZoneVolumeReply(const std::string& text);
    void SourceReply(const std::string& text);
    void PowerReply(const std::string& text);
    void MuteReply(const std::string& text);
    void ToneReply(const std::string& text);

    const marantz::CSRModel& m_model;
    int m_nSourceCount = 0;
    char m_cAutoStatusLevel;
    int m_nLastRequestedSource = -1;
    int m_bSkipNextSourceReport = 0;
    int m_nStatusPeriod = kStartStatusPeriod;
    int m_nLastBass = 0;
    int m_nLastTreble = 0;
    std::array<CMarantzSRTuner*, kTunerSlots> m_tuners{};
    CQMTimer m_sourceTimer;
    CQMTimer m_replyTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
};
