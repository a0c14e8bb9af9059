#include "varkel/links/networkcommloop.h"

#include <algorithm>

#include "common/qmtime.h"
#include "platform/tcpsocket.h"
#include "varkel/links/commwake.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/idlewake.h"

int CNetworkCommLoop::Run() {
    int socket = -1;
    bool tried = false;
    std::uint32_t retryMs = kFirstRetryMs;
    CQMTimer retry;
    while (!ShutDownFlag()) {
        if (socket < 0) {
            if (tried && retry.Elapsed() < retryMs) {
                CCommWake::LoopPause(std::min(kPassMs, retryMs - retry.Elapsed()));
                continue;
            }
            if (tried) retryMs = std::min(2 * retryMs, kMaxRetryMs);
            tried = true;
            retry.Restart();
            socket = ConnectTCP();
            if (socket < 0) continue;
            retryMs = kFirstRetryMs;
            m_statusQuery.Restart();
        }
        if (!Serve(socket)) {
            EndConnection(socket);
            socket = -1;
            retry.Restart();
            continue;
        }
        CCommWake::LoopPause(kPassMs);
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

bool CNetworkCommLoop::Serve(int socket) {
    if (!Receive(socket)) return false;
    if (m_statusQuery.Elapsed() >= StatusQueryPeriod()) {
        m_statusQuery.Restart();
        ProcessStatusQuery();
    }
    CNetworkBridge* bridge = NetworkBridge();
    const int sendErrors = bridge->GetStatistics().nSendErrors;
    if (HasCommand()) ProcessCommand();
    return bridge->GetStatistics().nSendErrors == sendErrors;
}

bool CNetworkCommLoop::Receive(int socket) {
    CNetworkBridge* bridge = NetworkBridge();
    std::uint8_t buffer[4096];
    for (;;) {
        const int waiting = platform::SocketBytesWaiting(socket);
        if (waiting < 0) return false;
        if (waiting == 0) return platform::SocketPeek(socket, buffer, 1) != 0;  // 0: the peer closed it
        const int n = platform::SocketRecv(socket, buffer, sizeof buffer);
        if (n <= 0) return false;
        bridge->AddNReceives();
        bridge->AddNBytesReceived(n);
        ProcessIncomingData(buffer, n);
        CIdleWake::Signal();  // a reply its driver takes in the idle pass
    }
}
