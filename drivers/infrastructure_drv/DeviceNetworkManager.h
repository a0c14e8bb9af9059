#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/qmoblist.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CDeviceNetworkBridgeClient;
class CDeviceNetworkCmd;

// The shared base of the bus interfaces that carry several components over one link: a locked
// command queue that gives out commands only while the protocol is idle (ready), the transmit
// step and a command time-out, a receive buffer that the protocol parses, round-robin polling of
// the attached components and discovery progress for the configuration clients.
//
// A protocol derives from it (and from CSMStateMachine for its link states) and supplies the
// hooks. Locks: the link lock around every hook the core's entry points call, the queue lock
// around every walk or change of the queue; taken in the order link, state machine, queue, and
// never the link lock while the queue lock is held.
class CDeviceNetworkManager : public CDeviceNetwork {
public:
    CDeviceNetworkManager(CDeviceInterfaceDef* def, int receiveSize, unsigned long param);
    ~CDeviceNetworkManager() override;

    // The core's entry points.
    void Reset() override;
    using CDeviceInterface::CanAccept;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override;
    int HasCommand() override;
    // 1 when there was nothing to send or the command went out; 0 when the link refused it.
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    // A lost link (0) empties the queue before the protocol hears of it.
    void Connected(int state) override;

    // For the protocols.
    virtual void SendCommand(CDeviceNetworkCmd* cmd);
    // 1 (after OnCommandTimeout) once more than CommandTimeout ms have passed since the last
    // send, on every call until the next one.
    virtual int CheckCommandTimeout();
    virtual void BeginDiscovery();
    virtual void BeginSubDeviceDiscovery() {}
    virtual void EndDiscovery();
    // The next attached bus component to poll, in turn; null when there is none.
    virtual CDeviceNetworkBridgeClient* NextPollClient();

    // The queue takes ownership.
    void QueueCommand(CDeviceNetworkCmd* cmd, int atHead);
    CBridgeClient* ClientByDeviceNetID(int id);
    // A discovered device: a new component of the type in the family (of the category), with an
    // id of its own, attached to this bus at the address and saved; null when none was made (one
    // that is no bridge client is the assertion of the source and line).
    CBridgeClient* AttachNewComponent(int category, int typeId, const CQMString& name, int address, const char* source, int line);
    void PurgeCommands();
    // Deletes the queued commands with the key; the others keep their order.
    void RemoveCommandsByKey(int key);
    using CTraceProducer::Trace;
    void Trace(const CQMString& text);

    int Ready() const { return m_nReady.load(); }
    void SetReady(int ready) { m_nReady.store(ready ? 1 : 0); }
    int DiscoverySuccess() const { return m_nDiscoverySuccess.load(); }
    void SetDiscoverySuccess(int success) { m_nDiscoverySuccess.store(success); }
    void SetForcedNextPollClient(CDeviceNetworkBridgeClient* client) { m_pForcedNextPollClient = client; }

protected:
    // The protocol's hooks; see the class comment for the locks their callers hold.
    virtual void OnLinkStateChanged(int state) = 0;
    virtual int AcceptsClientType(int typeId) = 0;
    virtual void OnReset() = 0;
    virtual int OnStatusQuery() = 0;
    // Parses the receive buffer and consumes what it used (ConsumeReceived).
    virtual void ParseReceiveBuffer() = 0;
    // Under the queue lock, before the head command is taken: reorder, then drop superseded ones.
    virtual void PrioritizeQueue() = 0;
    virtual void MergeQueuedCommands() = 0;
    // The command is deleted after the hook: it keeps a copy if it needs one.
    virtual void OnCommandSent(CDeviceNetworkCmd* cmd) = 0;
    virtual int CommandTimeout() = 0;
    virtual void OnCommandTimeout(int elapsedMs) = 0;

    // Queue orders for the hooks; the caller holds the queue lock. The commands whose target state
    // is not the status one go ahead of the status queries, each group in its own order.
    void PutStatusQueriesLast(int statusState);
    // Where a later command supersedes an earlier one, it takes the earlier one's place and the
    // earlier one goes.
    void MergeSuperseded(const std::function<bool(const CDeviceNetworkCmd& earlier, const CDeviceNetworkCmd& later)>& supersedes);

    // Takes the head command after the two queue hooks; the caller holds the queue lock.
    CDeviceNetworkCmd* DequeueCommand();
    // Hands the message's bytes to the link: 0 when refused; a message without bytes counts as sent.
    int TransmitCommand(CDeviceNetworkCmd* cmd);

    // The bytes received and not yet consumed; a 0 byte always follows them.
    const std::uint8_t* ReceiveBuffer() const { return m_pReceiveBuffer.get(); }
    int ReceiveCount() const { return m_nReceiveCount; }
    int ReceiveCapacity() const { return m_nReceiveCapacity; }
    // Drops the first n bytes; the rest moves to the front.
    void ConsumeReceived(int n);

    CQMCritical m_linkLock;
    CQMCritical m_queueLock;
    CQMObList m_commandQueue;  // of CDeviceNetworkCmd*, owned

private:
    std::atomic<int> m_nReady{0};
    std::unique_ptr<std::uint8_t[]> m_pReceiveBuffer;
    int m_nReceiveCapacity;
    int m_nReceiveCount = 0;
    CQMTimer m_commandTimer;
    std::atomic<int> m_nDiscoveryBroadcastPending{0};
    std::atomic<int> m_nDiscoverySuccess{0};
    CQMTimer m_discoveryTimer;
    CDeviceNetworkBridgeClient* m_pLastPollClient = nullptr;
    CDeviceNetworkBridgeClient* m_pForcedNextPollClient = nullptr;
};
