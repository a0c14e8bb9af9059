#pragma once
#include "common/qmstring.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CKEVAInterface;

// An output of a switcher, as a zone of the core.
class CK917Zone : public CAudioZone {
public:
    explicit CK917Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    void RegisterEventServer() override;
};

// The makers' audio/video switchers (K917, K9, K95) as a zone controller: every output a zone,
// every input a source. It routes inputs with key codes on the shared KEVA link and polls the
// outputs' inputs every few seconds.
class CK917 : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kSources = 8;
    static constexpr std::uint32_t kPollMs = 3500;
    static constexpr int kKeyAllOff = 288;
    static constexpr int kKeyOutputOff = 256;

    explicit CK917(CSystemComponentDef* def);

    void Install() override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int TurnOffAllZones() override;
    int NGlobalCommands() override { return 1; }
    CQMString GlobalCommandName(int index) override;
    int ExecuteGlobalCommand(int index) override;
    void ClientActivatedZone(CAudioZone*) override {}
    void OnComponentIdle() override;

    // A switcher line from the link (prefix to CR), on the comm thread.
    void ProcessFrame(const CQMString& frame);

    const CQMString& DevicePrefix() const { return m_prefix; }

private:
    // K9 and K95 switch single outputs off and take the all-off key outside the global command.
    bool SecondFamily() const { return ComponentType() >= 10099; }
    void QueueKey(CKEVAInterface* link, int code, bool priority, const char* end);
    void Poll();
    void RegisterAllOff(int flag);

    CQMString m_prefix;
    const char* m_zoneNamePattern;
    CQMTimer m_pollTimer;
};
