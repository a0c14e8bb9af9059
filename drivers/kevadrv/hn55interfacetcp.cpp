#include "drivers/kevadrv/hn55interfacetcp.h"

#include <algorithm>

#include "common/qmtime.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/networkbridge.h"

int CHN55InterfaceTCP::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) {
        AssertWrap("kevaHN55Tuner", 561);
        return 0;
    }
    int socket = -1;
    while (!bridge->ShutDownFlag()) {
        if (socket < 0) {
            if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
            socket = bridge->ConnectTCP();
            if (socket >= 0) {
                Trace(">> HN55 TCPBridge Connected OK");
                AnnounceConnected();
            }
        } else if (!Step(bridge, socket)) {
            Trace(">> HN55 TCP Disconnected");
            m_buffer.Clear();
            platform::SocketClose(socket);
            socket = -1;
        }
        QMSleep(kPassMs);
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

int CHN55InterfaceTCP::Step(CNetworkBridge* bridge, int socket) {
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (waiting > 0) {
        const int room = std::max(kReceiveLimit - m_buffer.Size(), 0);
        const int n = platform::SocketRecv(socket, m_buffer.End(), std::min(waiting, room));
        if (n > 0) {
            m_buffer.Grow(n);
            bridge->AddNReceives();
            bridge->AddNBytesReceived(n);
        }
        CutLines();
        return 1;
    }
    std::uint8_t peek;
    const int peeked = platform::SocketPeek(socket, &peek, 1);
    if (peeked == 0) return 0;
    if (peeked == 1) return 1;
    if (!HasCommand()) return 1;
    return SendCommand();
}
