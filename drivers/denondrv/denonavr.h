#pragma once
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CDenonAVRCommand;
class CDenonAVRInterface;
class CDenonAVRTuner;
class CDenonAVRZone;

// A Denon receiver (or a Marantz one that speaks the same protocol) with its zones and inputs,
// attached to a Denon link. The core's zone operations become receiver commands on the link's
// queue; every line the receiver sends comes back through ProcessReply and is reported to the
// core through the zones' register calls.
class CDenonAVR : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    explicit CDenonAVR(CSystemComponentDef* def);
    ~CDenonAVR() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NCommands() override;
    CQMString CommandName(int index) override;
    int ExecuteCommand(CServerClient* client, int index) override;
    int NInputs() override { return m_nInputCount; }
    int SoundAdjustmentsAvailable(CAudioZone* zone) override;
    int AdjustSound(CAudioZone* zone, int which, int level) override;
    void NotifyAudioSysComponentsChanged(int, int) override { LinkTuners(); }
    void NotifySourceConfigChanged(CAudioSource*) override { LinkTuners(); }

    // From the link, on its thread: one reply line without its CR (length counts the NUL in the
    // CR's place); and the news that the TCP link has (re)connected.
    void ProcessReply(const char* line, int length);
    void QuerySystemStatus();

    // The receiver's link, or null when it is not attached to one of the Denon links.
    CDenonAVRInterface* GetInterface();
    void QueryZoneStatus(CAudioZone* zone);
    // Links the internal tuners bound to the receiver's tuner inputs; the number of sources.
    int LinkTuners();

private:
    int Type() const { return ComponentType(); }
    CDenonAVRZone* DenonZone(int index) const;
    int ZoneIndex(const CAudioZone* zone) const;
    // Hands the command to the link (which then owns it); without a link it is freed and the
    // answer is 0.
    int SendCommand(CDenonAVRCommand* command);
    int Send(const std::string& text, int zoneKey = -1, int replyTimeout = -1);
    void QueryAllZones();
    void RegisterZoneOff(CAudioZone* zone);

    // Reply lines by their start.
    void PowerReply(const std::string& rest);
    void MainZoneReply(const std::string& rest);
    void ZoneReply(int index, const std::string& rest);
    void ZoneVolumeReply(int index, const std::string& rest);
    void ZoneToneReply(int index, const std::string& rest);
    void ZoneSourceReply(int index, const std::string& rest);
    void MainVolumeReply(const std::string& line);
    void MainMuteReply(const std::string& rest);
    void MainSourceReply(const std::string& rest);
    void ParameterReply(const std::string& line);
    void MainToneReply(const std::string& line);
    void ListenModeReply(const std::string& line);
    void TunerReply(const std::string& head, const char* line, int length);

    // The input type of a reported name, or -1 (with an assertion report) for a name the
    // receiver type does not have.
    int SourceNameToInput(const std::string& name);
    CAudioSource* FindSourceByInputID(int inputType) const;
    void SetTunerQuery(int inputType);

    CQMCritical m_lock;  // the component's state, shared by the core's threads and the link's
    int m_nInputCount = 0;
    CDenonAVRTuner* m_pAmFmTuner = nullptr;
    CDenonAVRTuner* m_pXmTuner = nullptr;
    CDenonAVRTuner* m_pSiriusTuner = nullptr;
    CDenonAVRTuner* m_pHdTuner = nullptr;
    int m_bReceiverOn = 0;
    int m_bRefreshPending = 0;
    CQMTimer m_statusTimer;
    int m_bQueryAmFm = 0;
    int m_bQueryXm = 0;
    int m_bQuerySirius = 0;
    int m_bQueryHd = 0;
    CQMTimer m_requestTimer;
    int m_nRequestedInput = -1;
    int m_nPendingInput = -1;
    CAudioZone* m_pPendingZone = nullptr;
    CQMTimer m_sourceReportTimer;
    int m_bToneDisabled = 1;
    CQMTimer m_toneTimer;
};
