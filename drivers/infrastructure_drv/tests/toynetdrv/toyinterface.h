#pragma once
#include <memory>

#include "drivers/infrastructure_drv/DeviceNetworkManager.h"
#include "drivers/infrastructure_drv/SM_StateMachine.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"

class CToyState;

// The toy bus interface: text lines out, replies that start with '>' and end with CR back. It
// polls its sensors in turn from the status query, sends set commands ahead of queries and keeps
// only the last of several sets to one address, resends a command once after its time-out, and
// scans the bus on reset. It also writes to the call log whenever a lock is taken out of order.
class CToyInterface : public CDeviceNetworkManager, public CSMStateMachine {
public:
    static constexpr int kInterfaceID = 79;
    static constexpr int kReceiveSize = 64;
    static constexpr int kTimeoutMs = 10000;

    explicit CToyInterface(CDeviceInterfaceDef* def);
    ~CToyInterface() override;

    void Build() override;
    void SendCommand(CDeviceNetworkCmd* cmd) override;
    void OnInterfaceIdle() override;

    // Queued at the tail; a query carries its address as key.
    void QueueGet(int address);
    void QueueSet(int address, int value);
    int NQueued();
    // Records a lock taken against the order link, state machine, queue.
    void CheckLockOrder(const char* where);

protected:
    void OnLinkStateChanged(int state) override;
    int AcceptsClientType(int typeId) override;
    void OnReset() override;
    int OnStatusQuery() override;
    void ParseReceiveBuffer() override;
    void PrioritizeQueue() override;
    void MergeQueuedCommands() override;
    void OnCommandSent(CDeviceNetworkCmd* cmd) override;
    int CommandTimeout() override { return kTimeoutMs; }
    void OnCommandTimeout(int elapsedMs) override;

private:
    CToyState* Current();

    std::unique_ptr<CDeviceNetworkCmd> m_pLastCommand;  // guarded by the link lock
};
