#pragma once
#include <cstdint>
#include <string>

#include "common/qmoblist.h"
#include "varkel/links/bytebuffer.h"
#include "integracommand.h"
#include "integrareconnect.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CIntegra;
class CNetworkBridge;

// The link to an Integra receiver that its components share as bridge clients: the receiver, its
// internal tuners and the disc player on its RI system. It queues their commands, paces them
// (user commands first, status queries only once commands have paused for 1000 ms, one answer
// awaited at a time), frames what the receiver sends and hands every message to the receiver and
// the tuners on the idle thread. It knows nothing of what the commands mean.
//
// Its lock guards the queues, the receive buffer and the send state (reply wait, gap, timers),
// which the comm thread, the idle thread and the command threads all touch.
class CIntegraInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kSerialID = 12;
    static constexpr int kNetworkID = 52;
    static constexpr int kBufferSize = 1000;
    static constexpr std::uint32_t kQueryHoldBackMs = 1000;
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;

    explicit CIntegraInterface(CDeviceInterfaceDef* def);
    ~CIntegraInterface() override;

    // The link takes ownership of the command.
    void AddCommand(CIntegraCommand* command);
    void AddQuery(CIntegraCommand* command);
    int NQueuedCommands();
    void RemoveVolumeCommands(int zoneIndex);
    int HasVolumeCommand(int zoneIndex);
    void ClearQueues();
    CIntegra* FindReceiver();
    // Nonzero on the Ethernet link, whose commands travel in packets.
    int IsNetwork() const { return InterfaceType() == kNetworkID ? 1 : 0; }

    int CanAccept(int typeId) override;
    void Connected(int connected) override;
    int HasCommand() override;
    void OnInterfaceIdle() override;

protected:
    // The next entry to send, or null (step 1 of the sending rules); the caller owns it. With the
    // lock held by the caller.
    CIntegraCommand* NextEntry();
    // Notes that entry went out: the reply wait and the gap it asks for. With the lock held.
    void NoteSent(const CIntegraCommand& entry);
    int ReadyToSend();
    void ClearReplyWait();
    // Queues one received message and clears the reply wait. With the lock held.
    void QueueReceived(const std::string& text);

    CByteBuffer<kBufferSize> m_buffer;

private:
    void DispatchMessage(const std::string& text);
    static void FreeAll(CQMObList& queue);
    void Append(CQMObList& queue, CIntegraCommand* command);

    CQMObList m_commands;
    CQMObList m_queries;
    CQMObList m_received;
    int m_bWaitingReply = 0;
    CQMTimer m_replyTimer;
    CQMTimer m_sendTimer;
    int m_nGap = 0;
};

// The receiver on an RS-232 line at 9600 baud, 8N1, no flow control. Commands go out as their
// text and CR; messages end at EOF.
class CIntegraInterfaceRS232 : public CIntegraInterface {
public:
    explicit CIntegraInterfaceRS232(CDeviceInterfaceDef* def);

    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* data, int length) override;

private:
    void CutMessages();
};

// The receiver over Ethernet (TCP, port 60128 unless the house says otherwise); every command
// and message travels in an ISCP packet. The link's thread connects, serves the socket and
// reconnects after a loss, ever more slowly while the receiver stays away.
class CIntegraInterfaceTCP : public CIntegraInterface {
public:
    static constexpr int kDefaultPort = 60128;
    static constexpr std::uint32_t kPauseMs = 50;
    // More than this left over after cutting packets means the stream is not ISCP.
    static constexpr int kMaxLeftOver = 950;

    explicit CIntegraInterfaceTCP(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    int Run() override;

private:
    void Connect(CNetworkBridge& bridge);
    int ServicePass();
    // Nonzero when the pass is over (its result in *result); zero to go on to sending.
    int Receive(int* result);
    int SendNext();
    void CutPackets();
    void CloseSocket();

    int m_nSocket = -1;
    CIntegraReconnect m_reconnect;
};
