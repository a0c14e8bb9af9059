#include "testtcplink.h"

#include "platform/tcpsocket.h"
#include "varkel/links/networkbridge.h"
#include "common/qmtime.h"

int CTestTcpLink::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    int s = -1;
    while (!bridge->ShutDownFlag()) {
        if (s < 0) {
            if (bridge->TCPPort() == 0) bridge->SetTCPPort(kDefaultPort);
            s = bridge->ConnectTCP();
        } else {
            std::uint8_t buffer[512];
            int waiting = platform::SocketBytesWaiting(s);
            int n = waiting > 0 ? platform::SocketRecv(s, buffer, sizeof buffer) : 0;
            char peek;
            bool closed = waiting < 0 || (waiting == 0 && platform::SocketPeek(s, &peek, 1) == 0);
            if (n > 0) {
                bridge->AddNReceives();
                bridge->AddNBytesReceived(n);
                ProcessIncomingData(buffer, n);
            }
            std::string bytes;
            if (!closed && NextItem(&bytes) && !bridge->Write(bytes.data(), static_cast<int>(bytes.size())))
                closed = true;
            if (closed) {
                Trace("Disconnected");
                platform::SocketClose(s);
                s = -1;
                bridge->LostConnection();
            }
        }
        QMSleep(50);
    }
    platform::SocketClose(s);
    return 1;
}
