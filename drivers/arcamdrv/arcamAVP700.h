#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/arcamdrv/arcamframedlink.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmtimer.h"

class CArcamAVP700Tuner;

// The Arcam AVP700 surround processor on its own RS-232 line (38400 8N1): a main zone and zone 2,
// nine inputs and its listen modes. Commands are "PC_" and three characters (group, zone,
// value); each answer starts with "A" and repeats the group, which ends the command's wait. The
// internal tuner is a component of its own, linked when the house puts it on the "T" input; the
// processor carries its commands and hands it the frequency answers.
class CArcamAVP700 : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10015;
    static constexpr int kInputs = 9;
    static constexpr char kTunerInput = 'T';
    static constexpr std::uint32_t kTunerPollMs = 800;
    // The first tuner poll comes this much later than the next ones.
    static constexpr std::int32_t kTunerPollDelayMs = -2000;

    explicit CArcamAVP700(CSystemComponentDef* def);
    ~CArcamAVP700() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NInputs() override { return kInputs; }
    void NotifyAudioSysComponentsChanged(int, int) override { LinkTuner(); }
    void NotifySourceConfigChanged(CAudioSource*) override { LinkTuner(); }

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    // One answer, its CR included.
    int ProcessMessage(std::uint8_t* message, int length);

    // The command characters after "PC_"; also the tuner's road to the line.
    void QueueCommand(std::string_view chars, int key = -1, std::uint32_t replyTimeoutMs = 0);
    CArcamAVP700Tuner* LinkedTuner() const { return m_pTuner; }

private:
    // The input whose input id is the code ("6" and "7", the tuner's bands, count as "T").
    CAudioSource* SourceByInputID(int code, int* index) const;
    void LinkTuner();
    void QueryZoneStatus(CAudioZone* zone);
    void OnPowerAnswer(CAudioZone* zone, std::uint8_t value);
    void OnMuteAnswer(CAudioZone* zone, std::uint8_t value);
    void OnInputAnswer(CAudioZone* zone, std::uint8_t value);

    CArcamFramedLink m_link;
    CArcamAVP700Tuner* m_pTuner = nullptr;
    int m_bStatusQuery = 1;
    int m_bTunerPoll = 0;
    CQMTimer m_tunerPollTimer;
};
