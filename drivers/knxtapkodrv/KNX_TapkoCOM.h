#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"
#include "drivers/knxtapkodrv/interfaceknx.h"

class CDataPointKNX;
class CDeviceKNX;

// The port object of a Tapko SIM-KNX module on a serial line: it configures the module after
// every connect, sends the components' reads and writes as command lines one at a time, waits for
// each answer in a state of its own, hands the telegrams it sees to the components and resends a
// command once when it times out.
class CKNXTapkoCOM : public CInterfaceKNX, public CSMStateMachine {
public:
    static constexpr int kReceiveSize = 1024;
    static constexpr int kCommandTimeoutMs = 10000;
    enum StateID { kIdle = 0, kStatusQuery = 1, kConfig = 2, kDiscoverLights = 3, kDiscoverTStats = 4 };

    class Command;
    class CKNX_Interface_State;
    class CSt_Idle;
    class CSt_StatusQuery;
    class CSt_Config;
    class CSt_DiscoverLights;
    class CSt_DiscoverTStats;

    explicit CKNXTapkoCOM(CDeviceInterfaceDef* def);
    ~CKNXTapkoCOM() override;

    void Build() override;
    void OnInterfaceIdle() override;
    void SendCommand(CDeviceNetworkCmd* cmd) override;

    // The components' reads (target kStatusQuery) and writes (kConfig), queued at the tail; a
    // command that cannot be built (a value with no text to send) is not queued.
    void QueueKNXCommand(int type, const KNXCommandParameter& parameter, int targetState, int key = 0);
    // A "tds" of the value to the datapoint's group address, in its DPT; and a "trs" of it.
    void QueueWrite(const CDataPointKNX& datapoint, const KNXValue& value, int key = 0);
    void QueueRead(const CDataPointKNX& datapoint);
    // "dr", "dts %010111", "dsg", "dvg".
    void QueueConfiguration();
    void RequeueLastCommand();
    // The queued commands to the group addresses of the client's datapoints.
    void RemoveCommandsOf(CDeviceKNX* client);
    // The queued reads of the address text.
    void RemoveStatusReads(const std::string& addressText);
    // The first client with a datapoint of the address, or null.
    CDeviceKNX* ClientByAddress(const std::string& addressText);
    void BroadcastIndication(const CKNX_TapkoCOM_Command_Indication& indication);

    int Configured() const { return m_nConfigured.load(); }
    void SetConfigured(int configured) { m_nConfigured.store(configured); }
    // The copy of the command sent last, or null; the caller holds the link lock.
    Command* LastCommand() const { return m_pLastCommand.get(); }
    CKNX_Interface_State* Current();
    int NQueued();
    using CSMStateMachine::FireTransition;

protected:
    void OnLinkStateChanged(int connected) override;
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
    // Deletes the queued entries that match; the rest keep their order.
    void RemoveQueued(const std::function<bool(void*)>& match);

    std::atomic<int> m_nConfigured{0};
    std::unique_ptr<Command> m_pLastCommand;  // guarded by the link lock
};

// A queue entry: the message of one SIM-KNX command, the state to wait in once it is sent.
class CKNXTapkoCOM::Command : public CDeviceNetworkCmd {
public:
    Command(std::unique_ptr<CKNX_TapkoCOM_Command> command, int targetState, int key);
    Command(const Command& other) = default;

    CKNX_TapkoCOM_Command* KNXCommand() const;
    // The command's line without its CR, for traces; empty without a command.
    std::string CommandText() const;
};
