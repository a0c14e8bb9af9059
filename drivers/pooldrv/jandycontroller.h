#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "common/qmstring.h"
#include "drivers/pooldrv/jandylines.h"
#include "drivers/pooldrv/jandymodel.h"
#include "drivers/pooldrv/jandyqueues.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/qmtimer.h"

class CQMThread;

// A Jandy AquaLink RS pool controller behind its serial adapter, which speaks in lines: "#"
// commands, "!" replies and status lines, "?" errors. The controller is its own port: it learns
// the model and options, installs their circuits, polls temperatures, set points and circuit
// states, and sends the panels' commands.
class CJandyController : public CPoolController, public CDeviceInterface {
public:
    static constexpr int kType = 12002;
    // Saved data from this version on holds the pump configuration.
    static constexpr int kPumpConfigVersion = 279;
    static constexpr std::uint32_t kPollMs = 100;
    static constexpr std::uint32_t kQueryMs = 5000;
    static constexpr std::uint32_t kResetMs = 3500;
    static constexpr std::uint32_t kSetupMs = 2000;
    static constexpr std::uint32_t kSetPointReplyMs = 2200;
    static constexpr std::uint32_t kLightsAfterHeatMs = 3000;
    static constexpr std::uint32_t kQuietMs = 20000;
    static constexpr std::uint32_t kRestartMs = 4000;
    static constexpr std::uint32_t kSolarWaitMs = 3000;
    static constexpr std::uint32_t kOptionsWaitMs = 4000;
    static constexpr int kSinglePump = 0;
    static constexpr int kTwoPumps = 1;

    explicit CJandyController(CSystemComponentDef* def);
    ~CJandyController() override;

    int Model() const { return m_nModel; }
    bool HasSpa() const { return m_bHasSpa; }
    bool Solar() const { return m_bSolar; }
    int PumpConfiguration() const { return m_nPumpConfig; }
    bool StatusMessagesOn() const { return m_bStatusMessages; }
    bool Awaiting() const { return m_bAwaiting; }
    CJandyQueues& Queues() { return m_queues; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    void Install() override;
    // The configuration job: it waits for the adapter's answers, so it runs on a thread of its
    // own while the comm thread talks (the core resets the house's components as it builds it).
    void Reset() override;
    void OnSystemStop() override;

    // The pool slots.
    int InterfaceTabFlags() override { return 33; }
    int PoolDelay() override;
    int SpaDelay() override;
    int SetCircuitLevel(CPoolCircuit* circuit, int level) override;
    int ActivateCircuit(CPoolCircuit* circuit) override;
    int DeactivateCircuit(CPoolCircuit* circuit) override;
    int SetCircuitOnOffLevel(int circuitId, int value) override;
    int SetHeatSP(int body, int setpoint) override;
    int SetHeatMode(int body, int mode) override;
    int FeatureFlags() override { return static_cast<int>(m_nFeatures); }
    CQMString CircuitName(CPoolCircuit* circuit) override;
    int SetCustomName(int index, const CQMString& name) override;
    int LoadCustomNames(CQMMSG* msg);
    int NCircuitNames() override { return jandy::kCircuits; }
    int GetCircuitNames(CQMMSG* msg, int first, int count) override;
    int HasCircuitType(int type) override;
    int RestartCom();

    // The port (its comm thread).
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override;

private:
    // A line from the adapter, without its "\r".
    void HandleLine(const std::string& line);
    void ParseReply(const std::string& text);
    void OnError(int error);
    void OnLeds(const std::string& values);
    void OnPumpAndSpaLeds(int pump, int spa);
    void OnHeaterLeds(int poolEnabled, int poolActive, int spaEnabled, int spaActive, int solarEnabled, int solarActive);
    void OnTemperature(int status, int bit, const std::string& text);
    void OnSetPoint(int body, int value);
    void OnAux(int index, const std::string& value);
    void OnCircuitState(int index, int on);
    void OnOptions(int options);
    void TakeUnit(const std::string& text);

    void Control(const std::string& text, std::uint32_t timeoutMs = CJandyCommand::kReplyMs);
    void QueryMainStatus();
    void QueryAuxStatus();
    void Switch(CPoolCircuit& circuit, int on);

    void Configure();
    static int ConfigureThread(void* self);
    void StopConfiguring();
    void InstallCircuitsByModel();
    void AddCircuit(int type, int group, int index);
    void Progress(int percent, const char* text);

    int m_nModel = jandy::kDefaultModel;
    std::uint32_t m_nFeatures;
    bool m_bHasSpa = true;
    std::atomic<bool> m_bSolar = false;
    bool m_bCleaner = false;
    bool m_bTwoSpeedPump = false;
    bool m_bWaterfall = false;
    int m_nPumpConfig = kSinglePump;
    std::array<CQMString, jandy::kCircuits> m_customNames;
    int m_nPumpLed = -1;
    int m_nSpaLed = -1;
    std::array<int, 6> m_heaterLeds{-1, -1, -1, -1, -1, -1};
    int m_nErrors = 0;
    int m_nLastError = 0;
    std::atomic<bool> m_bStatusMessages = false;
    bool m_bQueryAll = false;  // the status messages came on: everything is asked once
    bool m_bRestart = false;
    CQMTimer m_restartTimer;
    CQMTimer m_receiveTimer;
    bool m_bLightsQuery = false;
    CQMTimer m_heatChange;
    int m_nConnectMask = 0;

    std::atomic<bool> m_bAwaiting = false;
    std::string m_onWire;
    std::uint32_t m_nReplyMs = 0;
    CQMTimer m_replyTimer;
    CJandyQueues m_queues;
    CJandyLines m_lines;

    CQMEvent m_configEvent;
    CQMCritical m_threadLock;
    CQMThread* m_pConfigThread = nullptr;
    std::atomic<bool> m_bStop = false;
};
