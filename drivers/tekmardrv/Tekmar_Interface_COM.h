#pragma once
#include <memory>

#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "drivers/tekmardrv/interfacetekmar.h"
#include "drivers/tekmardrv/messagetekmar.h"

class CThermostatTekmar;

// The serial interface of a Tekmar thermostat network's gateway (9600 baud, 8N1): framed
// messages of one method each. Each command moves the machine into the state that reads its
// reply, and any parsed reply moves it back to idle, where the next command may leave. Its
// discovery asks the gateway for its inventory and makes a thermostat of every address.
class CInterfaceTekmar_COM : public CInterfaceTekmar, public CSMStateMachine {
public:
    static constexpr int kInterfaceId = 56;
    static constexpr int kReceiveSize = 1024;
    static constexpr int kCommandTimeoutMs = 10000;
    enum StateID { kIdle = 0, kStatusQuery = 1, kConfigureNode = 2, kDiscoverTStats = 3 };

    class Command;
    class CTekmar_Interface_State;
    class CSt_Idle;
    class CSt_StatusQuery;
    class CSt_ConfigureNode;
    class CSt_DiscoverTStats;

    explicit CInterfaceTekmar_COM(CDeviceInterfaceDef* def);
    ~CInterfaceTekmar_COM() override;

    void Build() override;
    void OnInterfaceIdle() override;
    void SendCommand(CDeviceNetworkCmd* cmd) override;
    void BeginDiscovery() override;
    void BeginSubDeviceDiscovery() override {}

    // Takes ownership of the method.
    void QueueNewCommand(int type, CTekmarMethod* method, int targetState, int atHead);
    // Under the queue lock: every queued command for the address; the status queries (but the
    // network-error query).
    void RemoveCommandsForAddress(int address);
    void RemoveStatusQueries();
    // The idle state's poll: the next thermostat, then the outdoor temperature.
    void PollNext();
    // 1 when a thermostat was made for the address.
    int AddThermostat(int address);
    CThermostatTekmar* ThermostatByAddress(int address);
    // The report of the outdoor temperature into the outdoor input.
    void OnOutdoorTemperature(int raw);

    static const char* StateName(int stateId);
    CTekmar_Interface_State* Current();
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
    // The frame at the head of the receive buffer: bytes before its start byte dropped; the index
    // of its end byte, or -1 while it is incomplete.
    void FindFrameStart();
    int FindFrameEnd();
    template <typename Drop>
    void RemoveQueued(Drop drop);
    void TraceFrame(const char* direction, const char* stateName, int type, const CTekmarMethod& method);

    std::unique_ptr<Command> m_pLastCommand;
};

// A queue entry: one message and the state that reads its reply.
class CInterfaceTekmar_COM::Command : public CDeviceNetworkCmd {
public:
    // Takes ownership of the method.
    Command(int type, CTekmarMethod* method, int targetState);
    explicit Command(const CDeviceNetworkCmd& other) : CDeviceNetworkCmd(other) {}

    const CMessageTekmar& TekmarMessage() const { return *static_cast<const CMessageTekmar*>(Message()); }
    int Type() const { return TekmarMessage().Type(); }
    const CTekmarMethod& Method() const { return TekmarMessage().Method(); }
};
