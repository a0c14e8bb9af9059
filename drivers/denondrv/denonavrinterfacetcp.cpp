/*
 * Drives a receiver over a TCP socket from one loop in Run, which connects when there is no
 * socket, polls it and closes it on failure. A poll either reads what has arrived and frames it
 * into lines, or sends at most one queued command, so waiting replies are taken in before new
 * commands go out. A 0 from PollSocket makes Run drop the partial line and reconnect on a later
 * pass.
 */
#include "drivers/denondrv/denonavrinterfacetcp.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "common/qmtime.h"
#include "drivers/denondrv/denonavrcommand.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/networkbridge.h"

namespace {

constexpr const char* kSource = "denonavri";

// The receiver types that have a network port.
bool HasNetworkPort(int typeId) {
    for (int id : {10080, 10095, 10096, 10098, 10107, 10108, 10135, 10136, 10139, 10143, 10144})
        if (id == typeId) return true;
    return typeId >= 10159 && typeId <= 10164;
}

}  // namespace

CDenonAVRInterfaceTCP::CDenonAVRInterfaceTCP(CDeviceInterfaceDef* def) : CDenonAVRInterface(def) {}

int CDenonAVRInterfaceTCP::CanAccept(int typeId) { return HasNetworkPort(typeId) ? 1 : 0; }

int CDenonAVRInterfaceTCP::Run() {
    int socket = -1;
    m_nBuffered = 0;
    m_keepAlive.Restart();
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge || bridge->ShutDownFlag()) return 0;
    while (!bridge->ShutDownFlag()) {
        if (socket < 0) Connect(bridge, &socket);
        if (socket >= 0) {
            if (!PollSocket(bridge, socket)) {
                m_nBuffered = 0;
                platform::SocketClose(socket);
                socket = -1;
            } else if (m_keepAlive.Elapsed() > kKeepAliveMs && CommandCount() == 0) {
                // Received bytes also restart this timer, so the query goes out only after more
                // than 20 seconds without any and with nothing else queued.
                AddCommand(new CDenonAVRCommand("PW?"));
                m_keepAlive.Restart();
            }
        }
        CCommWake::LoopPause(kPassMs);
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

// Every (re)connection starts with an empty queue and the receivers' status queries.
void CDenonAVRInterfaceTCP::Connect(CNetworkBridge* bridge, int* socket) {
    // The flag is still set after Run closed a lost socket, so the loss is reported once and
    // failed retries stay silent.
    if (m_bConnected) {
        Trace("DenonAVR Disconnected");
        m_bConnected = 0;
        bridge->m_nLostConnection = 1;
    }
    // This has to come before QuerySystemStatusOfReceivers, or the fresh queries would be lost;
    // commands queued while the link is down are dropped too.
    ClearCommands();
    if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
    *socket = bridge->ConnectTCP();
    if (*socket < 0) return;
    Trace("DenonAVR Connected OK");
    m_bConnected = 1;
    m_keepAlive.Restart();
    QuerySystemStatusOfReceivers();
}

int CDenonAVRInterfaceTCP::PollSocket(CNetworkBridge* bridge, int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (waiting > 0) {
        if (m_nBuffered + waiting > kBufferSize) {
            Trace("Error: Buffer Overrun");
            m_nBuffered = 0;
        }
        const int n = platform::SocketRecv(socket, m_buffer + m_nBuffered, std::min(waiting, kBufferSize - m_nBuffered));
        if (n > 0) {
            m_keepAlive.Restart();
            bridge->AddNReceives();
            bridge->AddNBytesReceived(n);
            m_nBuffered += n;
            FrameLines();
            if (m_nBuffered > kMaxSocketLine) {
                AssertWrap(kSource, 743);
                m_nBuffered = 0;
            }
            return 1;
        }
    } else {
        // With no bytes waiting, a peek of 0 means the peer has closed; 1 means data has just
        // arrived, which the next pass reads before anything is sent.
        std::uint8_t peek;
        const int n = platform::SocketPeek(socket, &peek, 1);
        if (n == 0) return 0;
        if (n == 1) return 1;
    }
    return SendNextCommand(bridge, socket);
}

int CDenonAVRInterfaceTCP::SendNextCommand(CNetworkBridge* bridge, int socket) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!ReadyToSend("")) return 1;
    std::unique_ptr<CDenonAVRCommand> command(TakeNextCommand());
    if (!command) return 1;
    AwaitReply(*command);
    TraceSend(*command);
    const int sent = platform::SocketSend(socket, command->Text(), command->Length());
    if (sent == command->Length()) {
        bridge->AddNSends();
        bridge->AddNBytesSent(sent);
        return 1;
    }
    bridge->AddNSendErrors();
    if (sent < 0) Trace(". send failed, SocketError");
    // The connection is given up, so no reply will come, and a key left set could hold up the
    // first command after reconnecting until the time-out.
    ForgetReply();
    return 0;
}
