#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "integracommand.h"
#include "integrawords.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CIntegraInterface;
class CIntegraOutput;
class CAudioTuner;
class CIntegraZone;
struct CIntegraModel;

// An Integra DTR or Onkyo TX receiver as a zone controller: its main zone and zones 2-4, its
// inputs as sources and its listen modes, on the Integra link it shares with its internal tuners.
// Zone operations become ISCP commands; the receiver's reports become zone state. A power report
// only notes the state and asks for the source; the source report then turns the zone on.
class CIntegra : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kMaxZones = integra::kZones;
    static constexpr int kOutputType = 16100;

    explicit CIntegra(CSystemComponentDef* def);
    ~CIntegra() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentInit() override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    // The link came up (a port opened, a connection made).
    void Connected(int connected) override;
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
    void NotifyAudioSysComponentsChanged(int a, int b) override;
    void NotifySourceConfigChanged(CAudioSource* source) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 0; }
    int AdjustSound(CAudioZone*, int, int) override { return 0; }

    // Every message the link received.
    void ProcessISCPMessage(const std::string& text);
    void QueryZoneStatus(int zoneIndex, int withSource);
    void QueryZoneVolume(int zoneIndex);
    void SetZonePower(CAudioZone* zone, int on);
    int SetTrigger(int point, int on);
    void LinkTuners();
    void UnlinkTuners();
    CIntegraOutput* FindTriggerOutput();
    CIntegraInterface* Link() const;
    // The receiver's zone that a zone stands for: its own zones by their index, any other zone
    // (or none) by the main zone.
    int LocalZoneIndex(const CAudioZone* zone) const;
    void RestartStatusTimer() { m_statusTimer.Restart(); }

    // The inputs with internal tuners.
    enum { kTunerAmFm, kTunerXm, kTunerSirius, kTuners };

private:

    void AddCodeCategory(const char* name, const std::vector<int>& codes);
    CIntegraZone* IntegraZone(int index) const;
    int ZoneIndex(const CAudioZone* zone) const;
    // A command (the power timer restarts) or a query, dropped without a link.
    void Command(const std::string& text, int expectReply, int gap);
    void Query(const std::string& text);
    void Poll();
    void PollOlderModel();
    void QueryEveryZone();
    void RegisterZoneCommands();
    void CreateTriggerOutputs();
    void ApplyVolumeReport(int zone, int value);
    void ApplySourceReport(int zone, int code);
    void ApplyTuningReport(int zone, const std::string& text);
    void ApplyPowerReport(int zone, int value);
    void ApplyMuteReport(int zone, int value);
    void ApplyListenModeReport(const std::string& param, int value);
    void ApplyLateNightReport(const std::string& param, int value);
    void BroadcastMainZoneAttribs();
    int OptionWithCode(int category, int code);
    CAudioSource* SourceWithCode(int code) const;

    const CIntegraModel* m_pModel;
    int m_bNetwork = 0;
    int m_bFirstPoll = 1;  // until the link first comes up, when the first poll asks
    // Set on the comm thread when the link comes up; the idle thread's poll then asks.
    std::atomic<int> m_bLinkUp{0};
    CQMTimer m_statusTimer;
    CQMTimer m_sourceChangeTimer;
    int m_requestedSource[kMaxZones] = {-1, -1, -1, -1};
    CQMTimer m_powerTimer;
    CQMTimer m_messageTimer;
    CQMTimer m_volumeTimer;
    int m_nTunerBand = 0x24;
    int m_tunerSource[kTuners] = {-1, -1, -1};
    CAudioTuner* m_tuners[kTuners] = {};
};
