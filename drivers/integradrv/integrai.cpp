/*
 * Carries queued commands and queries to the receiver and its messages back to the clients, over a
 * serial line or a TCP socket. Sending takes an entry with NextEntry, records it with NoteSent and
 * then writes its bytes; both links share these steps. Incoming bytes collect in m_buffer until a
 * whole message can be cut out, which QueueReceived stores for OnInterfaceIdle to dispatch. The
 * serial link is driven through HasCommand, ProcessCommand and ProcessIncomingData, while the TCP
 * link runs its own loop in Run. Queue entries are bare pointers, so whoever takes one out must
 * delete it.
 */
#include "integrai.h"

#include <algorithm>

#include "integra.h"
#include "integratuner.h"
#include "integraxm.h"
#include "iscppackets.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/networkbridge.h"
#include "common/qmtime.h"

namespace {
constexpr const char* kSource = "integrai";
constexpr std::uint8_t kEof = 0x1A;
constexpr std::uint8_t kStart = '!';

// Types that the serial link carries; the network link refuses the older receivers among them.
bool IsLinkType(int typeId) {
    // The disc players 18007 and 18008 are absent because they have a serial line of their own;
    // 18001 is the one that travels through the receiver.
    return typeId == 10003 || typeId == 10031 || (typeId >= 10090 && typeId <= 10094) ||
           (typeId >= 10131 && typeId <= 10134) || (typeId >= 10154 && typeId <= 10158) ||
           (typeId >= 10165 && typeId <= 10168) || typeId == 11004 || typeId == 11018 ||
           typeId == 11051 || typeId == 11052 || typeId == 18001;
}
}  // namespace

CIntegraInterface::CIntegraInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 1024) {}

// Messages still waiting for the idle thread go too (a link stopped between its passes).
CIntegraInterface::~CIntegraInterface() {
    ClearQueues();
    FreeAll(m_received);
}

void CIntegraInterface::Append(CQMObList& queue, CIntegraCommand* command) {
    if (!command) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    queue.AddTail(command);
}

void CIntegraInterface::AddCommand(CIntegraCommand* command) { Append(m_commands, command); }
void CIntegraInterface::AddQuery(CIntegraCommand* command) { Append(m_queries, command); }

int CIntegraInterface::NQueuedCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_commands.GetCount();
}

void CIntegraInterface::RemoveVolumeCommands(int zoneIndex) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (CQMPos pos = m_commands.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the entry is removed, so the walk goes on from a valid
        // position; at still names the entry to take out. The zone index must be 0 to 3, since
        // kNoKey (-1) would match the commands that are not volume commands.
        CQMPos at = pos;
        auto* command = static_cast<CIntegraCommand*>(m_commands.GetNext(pos));
        if (command->m_nKey != zoneIndex) continue;
        Trace("Remove Old Vol Cmd from q.");
        m_commands.RemoveAt(at);
        delete command;
    }
}

int CIntegraInterface::HasVolumeCommand(int zoneIndex) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (CQMPos pos = m_commands.GetHeadPosition(); pos;)
        if (static_cast<CIntegraCommand*>(m_commands.GetNext(pos))->m_nKey == zoneIndex) return 1;
    return 0;
}

// Takes no lock itself; ClearQueues calls it with the lock held. The list stores pointers only, so
// each entry is deleted as it is taken out.
void CIntegraInterface::FreeAll(CQMObList& queue) {
    while (!queue.IsEmpty()) delete static_cast<CIntegraCommand*>(queue.RemoveHead());
}

// Leaves m_received alone, so messages already cut still reach the clients. A reply wait also
// stays until a message or the timeout ends it.
void CIntegraInterface::ClearQueues() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    FreeAll(m_commands);
    FreeAll(m_queries);
}

CIntegra* CIntegraInterface::FindReceiver() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* receiver = dynamic_cast<CIntegra*>(Client(i))) return receiver;
    return nullptr;
}

int CIntegraInterface::CanAccept(int typeId) { return IsLinkType(typeId) ? 1 : 0; }

// A line that comes up starts with empty queues; its receivers then ask for the state.
void CIntegraInterface::Connected(int connected) {
    // Must come before the base call, or state queries queued in the course of it would be thrown
    // away.
    if (connected) ClearQueues();
    CDeviceNetwork::Connected(connected);
}

int CIntegraInterface::ReadyToSend() {
    // HasCommand and SendNext call this with the lock already held, so the lock has to be one that
    // the same thread can take twice.
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // The gap runs from the last restart of m_sendTimer, when NextEntry took a command. With a gap
    // of 200, the link is busy at 150 ms and ready at 200 ms.
    return !m_bWaitingReply && m_sendTimer.Elapsed() >= static_cast<std::uint32_t>(m_nGap);
}

int CIntegraInterface::HasCommand() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Can be 1 while only a held-back query is queued; ProcessCommand then finds no entry and
    // returns 1 without sending.
    return ReadyToSend() && (!m_commands.IsEmpty() || !m_queries.IsEmpty()) ? 1 : 0;
}

CIntegraCommand* CIntegraInterface::NextEntry() {
    if (!m_commands.IsEmpty()) {
        m_sendTimer.Restart();
        return static_cast<CIntegraCommand*>(m_commands.RemoveHead());
    }
    // Each command taken restarts the timer, so a query leaves only after more than 1000 ms
    // without one. Queries do not restart it: several in a row are paced by the reply wait
    // instead.
    if (!m_queries.IsEmpty() && m_sendTimer.Elapsed() > kQueryHoldBackMs)
        return static_cast<CIntegraCommand*>(m_queries.RemoveHead());
    return nullptr;
}

// Runs under the same lock as NextEntry and before the write, so a quick answer finds the wait
// already set and can clear it. Setting it after the write could leave the link waiting for an
// answer that has already come.
void CIntegraInterface::NoteSent(const CIntegraCommand& entry) {
    if (entry.ExpectReply()) {
        m_bWaitingReply = 1;
        m_replyTimer.Restart();
    }
    m_nGap = entry.Gap();
}

void CIntegraInterface::ClearReplyWait() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_bWaitingReply = 0;
}

void CIntegraInterface::QueueReceived(const std::string& text) {
    // Any message ends the wait, whether or not it answers the entry last sent.
    m_bWaitingReply = 0;
    m_received.AddTail(new CIntegraCommand(0, text, 0, 0));
}

void CIntegraInterface::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Without this limit one lost answer would block sending for good, since ReadyToSend
        // refuses while the wait is set.
        if (m_bWaitingReply && m_replyTimer.Elapsed() > kReplyTimeoutMs) {
            Trace("WARNING: Timeout waiting for response");
            m_bWaitingReply = 0;
        }
    }
    for (;;) {
        CIntegraCommand* message;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_received.IsEmpty()) return;
            message = static_cast<CIntegraCommand*>(m_received.RemoveHead());
        }
        // Called with the lock released, so a client that takes long over a message does not hold
        // up the comm thread. The message is already out of the queue and belongs to this loop,
        // which deletes it.
        DispatchMessage(message->Text());
        delete message;
    }
}

void CIntegraInterface::DispatchMessage(const std::string& text) {
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        // Each client matches at most one of these classes' branches; a client of another class,
        // such as the RI disc player, gets nothing.
        if (auto* receiver = dynamic_cast<CIntegra*>(client)) receiver->ProcessISCPMessage(text);
        else if (auto* tuner = dynamic_cast<CIntegraTuner*>(client)) tuner->ProcessISCPMessage(text);
        else if (auto* satellite = dynamic_cast<CIntegraXM*>(client)) satellite->ProcessISCPMessage(text);
    }
}

// --- RS-232 ---

CIntegraInterfaceRS232::CIntegraInterfaceRS232(CDeviceInterfaceDef* def) : CIntegraInterface(def) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

int CIntegraInterfaceRS232::ProcessCommand() {
    CIntegraCommand* entry;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        entry = NextEntry();
        if (!entry) return 1;
        NoteSent(*entry);
    }
    Trace("SEND: %s", entry->CommandText().c_str());
    // The closing CR is added here because a serial entry holds the bare text. The bytes are
    // copied out before the entry is deleted.
    const std::string bytes = entry->Text() + '\r';
    delete entry;
    return Write(bytes.data(), static_cast<int>(bytes.size())) ? 1 : 0;
}

int CIntegraInterfaceRS232::ProcessIncomingData(const std::uint8_t* data, int length) {
    if (!data || length <= 0) return 1;
    if (length >= kBufferSize) {
        AssertWrap(kSource, 542);
        return 0;
    }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // With 600 bytes waiting and 400 new ones the sum is 1000, so the old 600 are dropped and the
    // 400 kept. The buffer thus never holds more than 999 bytes.
    if (m_buffer.Size() + length >= kBufferSize) {
        AssertWrap(kSource, 547);
        m_buffer.Clear();
    }
    m_buffer.Append(data, length);
    CutMessages();
    return 1;
}

// Messages run from "!" to EOF; bytes before a "!", and an unfinished message cut short by the
// next "!", are dropped. An unfinished message at the end waits for the next chunk.
void CIntegraInterfaceRS232::CutMessages() {
    // Needs the lock held, for QueueReceived. From "xx!1PWR01", EOF, "!1MV" it drops "xx", finds
    // the EOF at index 7, queues "!1PWR01", drops 8 bytes and leaves "!1MV" waiting.
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != kStart) ++start;
        m_buffer.DropFront(start);
        if (m_buffer.Size() == 0) return;
        int end = 1;
        while (end < m_buffer.Size() && m_buffer[end] != kEof && m_buffer[end] != kStart) ++end;
        if (end == m_buffer.Size()) return;
        if (m_buffer[end] == kStart) {
            m_buffer.DropFront(end);
            continue;
        }
        const std::string text = m_buffer.Text(0, end);
        Trace("RECV: %s", text.c_str());
        QueueReceived(text);
        m_buffer.DropFront(end + 1);
    }
}

// --- Ethernet ---

CIntegraInterfaceTCP::CIntegraInterfaceTCP(CDeviceInterfaceDef* def) : CIntegraInterface(def) {}

int CIntegraInterfaceTCP::CanAccept(int typeId) {
    if (typeId == 10003 || typeId == 10031 || typeId == 10094) return 0;
    return CIntegraInterface::CanAccept(typeId);
}

int CIntegraInterfaceTCP::Run() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_buffer.Clear();
    }
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge || bridge->ShutDownFlag()) return 0;
    while (!bridge->ShutDownFlag()) {
        if (m_nSocket < 0 && m_reconnect.Due()) Connect(*bridge);
        if (m_nSocket >= 0 && !ServicePass()) {
            Trace(". Integra Socket Closed");
            CloseSocket();
        }
        // A pass sends at most one entry, so this pause limits the link to about 20 entries a
        // second. It also keeps the loop from spinning while there is no connection.
        QMSleep(kPauseMs);
    }
    CloseSocket();
    return 0;
}

// Every attempt drops what was queued meanwhile; a connection made is reported to the clients.
void CIntegraInterfaceTCP::Connect(CNetworkBridge& bridge) {
    ClearQueues();
    if (m_reconnect.TraceAttempt()) Trace("> try to connect");
    // Port 0 stands for no port set; the default is stored in the bridge, so later attempts find
    // it there.
    if (bridge.TCPPort() == 0) bridge.SetTCPPort(kDefaultPort);
    m_nSocket = bridge.ConnectTCP();
    if (m_nSocket < 0) {
        m_reconnect.Failed();
        return;
    }
    m_reconnect.Succeeded();
    Trace("Integra Connected OK");
    Connected(1);
}

void CIntegraInterfaceTCP::CloseSocket() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Half a packet from the old connection must not be joined to the first bytes of the next
        // one.
        m_buffer.Clear();
    }
    if (m_nSocket < 0) return;
    platform::SocketClose(m_nSocket);
    m_nSocket = -1;
}

int CIntegraInterfaceTCP::ServicePass() {
    int result = 1;
    // Receiving goes first: a pass that took in data ends here, and sending waits for a later
    // pass.
    if (Receive(&result)) return result;
    return SendNext();
}

int CIntegraInterfaceTCP::Receive(int* result) {
    CNetworkBridge* bridge = NetworkBridge();
    const int waiting = platform::SocketBytesWaiting(m_nSocket);
    if (waiting < 0) {
        *result = 0;
        return 1;
    }
    if (waiting == 0) {
        if (!bridge->ProcessUserCodes() || !bridge->ServicePublicConnections()) {
            *result = 0;
            return 1;
        }
        // Zero bytes waiting can mean a quiet line or a closed one. A negative peek result counts
        // as quiet, and the pass goes on to sending.
        char peek;
        const int n = platform::SocketPeek(m_nSocket, &peek, 1);
        if (n == 0 || n == 1) {
            *result = n;  // 0: the receiver closed the connection; 1: data just arrived
            return 1;
        }
        return 0;
    }
    // Held until the packets are cut, because CutPackets calls QueueReceived, which needs the
    // lock.
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // With 700 bytes left over and 400 waiting, the 700 are dropped and the 400 read. If more wait
    // than there is room for, the read is capped and the rest stays in the socket for the next
    // pass.
    if (m_buffer.Size() + waiting > kBufferSize) {
        Trace("Error: Buffer Overrun");
        AssertWrap(kSource, 766);
        m_buffer.Clear();
    }
    const int got = platform::SocketRecv(m_nSocket, m_buffer.End(), std::min(m_buffer.Room(), waiting));
    if (got <= 0) return 0;
    // Must run before Grow, while End() still points at the bytes just read.
    bridge->SendPublicSocket(m_buffer.End(), got);
    if (CBridge* comm = CommThread()) {
        comm->AddNReceives();
        comm->AddNBytesReceived(got);
    }
    m_buffer.Grow(got);
    CutPackets();
    if (m_buffer.Size() > kMaxLeftOver) {
        AssertWrap(kSource, 856);
        m_buffer.Clear();
    }
    *result = 1;
    return 1;
}

int CIntegraInterfaceTCP::SendNext() {
    CIntegraCommand* entry;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Run does not ask HasCommand first, so the reply wait and the gap are checked here.
        if (!ReadyToSend()) return 1;
        entry = NextEntry();
        if (!entry) return 1;
        NoteSent(*entry);
    }
    Trace("SEND> %s", entry->CommandText().c_str());
    const std::string bytes = entry->Text();
    delete entry;
    const int n = static_cast<int>(bytes.size());
    const int sent = platform::SocketSend(m_nSocket, bytes.data(), n);
    CBridge* comm = CommThread();
    if (sent == n) {
        if (comm) {
            comm->AddNSends();
            comm->AddNBytesSent(n);
        }
        return 1;
    }
    if (comm) comm->AddNSendErrors();
    if (sent < 0) Trace(". send failed, SocketError");
    // Returning 0 makes Run close the socket, even after a partial send, so the answer will not
    // come. Clearing the wait lets the next connection send at once.
    ClearReplyWait();
    return 0;
}

void CIntegraInterfaceTCP::CutPackets() {
    CutIscpPackets(m_buffer, [this](const std::string& text) {
        QueueReceived(text);
        Trace("RECV>  %s", text.c_str());
    });
}
