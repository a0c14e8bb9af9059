#pragma once
#include <memory>
#include <string>

#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "drivers/zwavedrv/interfacezwave.h"
#include "drivers/zwavedrv/messagezwave.h"

class CZWaveLightClient;
class CZWaveThermostatClient;

// The bus interface of a Leviton Z-Wave serial interface on RS-232: ASCII command lines (">..."
// and CR) into the mesh, reply lines ("<...", "$", ended by CR LF) back. Each command moves the
// machine into the state that reads its replies; that state returns to idle, where the next one
// may leave. It also runs the discovery of thermostats and of lighting nodes.
class CZWaveLevitonCOM : public CInterfaceZWave, public CSMStateMachine {
public:
    static constexpr int kReceiveSize = 1024;
    static constexpr int kCommandTimeoutMs = 10000;
    static constexpr int kMaxInstance = 232;
    enum StateID { kIdle = 0, kStatusQuery = 1, kConfigureNode = 2, kDiscoverLights = 3, kDiscoverTStats = 4, kResetController = 5 };
    // Generic Z-Wave device classes.
    enum DeviceClass { kController = 2, kThermostat = 8, kSwitch = 16, kDimmer = 17 };

    class Command;
    class CZWave_Interface_State;
    class CSt_Idle;
    class CSt_StatusQuery;
    class CSt_ConfigureNode;
    class CSt_DiscoverLights;
    class CSt_DiscoverTStats;
    class CSt_ResetController;

    explicit CZWaveLevitonCOM(CDeviceInterfaceDef* def);
    ~CZWaveLevitonCOM() override;

    void Build() override;
    void OnInterfaceIdle() override;
    void SendCommand(CDeviceNetworkCmd* cmd) override;
    void BeginDiscovery() override;
    void BeginSubDeviceDiscovery() override;

    void QueueTextCommand(const std::string& text, int targetState, int atHead);
    void QueueNodeCommand(int node, const std::string& suffix, int targetState);
    void QueueControllerReset();
    void ResendLastCommand();
    // Under the queue lock: the node's queued status queries, or all its queued commands.
    void RemoveStatusQueries(int node);
    void RemoveNodeCommands(int node);

    CZWaveLightClient* LightController();
    CZWaveThermostatClient* ThermostatByNode(int node);

    void OnSceneReport(int node, int scene, int level);
    void OnButtonReport(int node, int button, int event);

    // The discoveries (the states drive them with the replies).
    void SearchNextThermostat();
    int AddThermostatNode(int node);
    void FinishThermostatDiscovery();
    void StartLightDiscovery(CZWaveLightClient* lights);
    void NextDiscoveryClass();
    void SearchNextLightInstance();
    int AddLightNode(int node, const std::string& name);
    // The device class being discovered: 16, 17, 2.
    int DiscoveryClass();
    static const char* DeviceClassName(int deviceClass);

    // The copy of the command sent last; the caller holds the link lock.
    const Command& LastCommand() const;
    // Whether the queue's head is a set-point set for the node and set-point type.
    bool HeadIsSetpointFor(int node, int type);
    CZWave_Interface_State* Current();
    int NQueued();
    using CSMStateMachine::FireTransition;
    using CSMStateMachine::GotoState;

protected:
    void OnLinkStateChanged(int state) override;
    int AcceptsClientType(int typeId) override;
    void OnReset() override;
    int OnStatusQuery() override;
    void ParseReceiveBuffer() override;
    void PrioritizeQueue() override;
    void MergeQueuedCommands() override;
    void OnCommandSent(CDeviceNetworkCmd* cmd) override;
    int CommandTimeout() override { return kCommandTimeoutMs; }
    void OnCommandTimeout(int elapsedMs) override;

private:
    void RemoveQueued(int node, bool statusOnly);

    std::unique_ptr<Command> m_pLastCommand;
    int m_nThermostatInstance = 0;
    CZWaveLightClient* m_pLightController = nullptr;
    int m_nDiscoveryClassIndex = -1;
    int m_nLightInstance = 0;
};

// A queue entry: one command line and the state that reads its replies.
class CZWaveLevitonCOM::Command : public CDeviceNetworkCmd {
public:
    Command();
    Command(const std::string& text, int targetState);
    Command(const Command& other) = default;

    const CMessageZWave& ZWaveMessage() const;
    const std::string& Text() const { return ZWaveMessage().Text(); }
};
