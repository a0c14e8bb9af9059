#pragma once
#include <cstdint>
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CSherbournInterface;
class CSherbournPTTuner;

// The Sherbourn PT-7010A as a two-zone controller (Main Zone and Zone 2, ten inputs, listen
// modes and extra commands) on the Sherbourn link. Operations only queue commands; the device's
// answers and the status messages it is polled for every second become zone state. It links the
// internal tuner fed to input 0 and lends it its port.
class CSherbournPT : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kTypeId = 10009;
    static constexpr int kMainZone = 0;
    static constexpr int kZone2 = 1;
    static constexpr int kNCommands = 13;
    static constexpr std::uint32_t kPollMs = 1000;
    static constexpr std::uint32_t kPowerOnPollMs = 4000;

    explicit CSherbournPT(CSystemComponentDef* def);
    ~CSherbournPT() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    CQMString SourceName(CAudioSource* source) override;
    int NCommands() override { return kNCommands; }
    CQMString CommandName(int index) override;
    int NInputs() override;
    void NotifyAudioSysComponentsChanged(int a, int b) override;
    void NotifySourceConfigChanged(CAudioSource* source) override;

    // A message from the link, without its start byte.
    void ParseReply(const std::string& text);
    void QueryZoneStatus(CAudioZone* zone);
    // Asks for the tuner's frequency while the Main Zone is on.
    void QueryTuner();
    // A longer poll interval, from now (status queued until now is dropped); back to one second.
    void SetPollInterval(std::uint32_t ms);
    void ResetPollInterval();
    std::uint32_t PollInterval() const { return m_nPollInterval; }

    // The port, through the bridge; null without one.
    CSherbournInterface* Port() const;
    // Queues a command on the main queue; without a port it is dropped. Nonzero when queued.
    int SendCommand(const char* text, int replyTimeout = 1000, int key = -1);
    CSherbournPTTuner* LinkedTuner() const { return m_pTuner; }
    // The tuner is going away.
    void ForgetTuner(CSherbournPTTuner* tuner);

private:
    void LinkTuner();
    void UnlinkTuner();
    void EndTunerSeek();
    void QueueStatus(const char* text);
    void ParseZoneReply(int zoneIndex, char c);
    void ParseStatus(CAudioZone* zone, const std::string& text);
    // The zone shows the input (input id; -1 or an input not wired: no source).
    void RegisterInput(CAudioZone* zone, int inputId);
    void SaveLastSource(CAudioZone* zone);

    CSherbournPTTuner* m_pTuner = nullptr;
    CQMTimer m_pollTimer;
    std::uint32_t m_nPollInterval = kPollMs;
    int m_bFirstPass = 1;
};
