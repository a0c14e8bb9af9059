#include "varkel/links/networkcommthread.h"

#include <cstdio>

#include "common/qmtime.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/qmtimer.h"

void CNetworkCommThread::SetBridge(CBridge* bridge) {
    CDeviceInterface::SetBridge(bridge);
    if (CNetworkBridge* network = NetworkBridge()) SetHouseAddress(network->Address(), network->TCPPort());
}

int CNetworkCommThread::ShutDownFlag() const {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge ? bridge->ShutDownFlag() : 1;
}

int CNetworkCommThread::ConnectTCP() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return -1;
    bridge->SetTCPPort(Port());
    return bridge->ConnectTCP();
}

void CNetworkCommThread::EndConnection(int socket) {
    if (socket >= 0) platform::SocketClose(socket);
    if (CNetworkBridge* bridge = NetworkBridge()) bridge->LostConnection();
}

bool CNetworkCommThread::GetSOCKADDR_IN(platform::SocketAddress* address) const {
    if (Host().empty() || !platform::ResolveHostName(Host().c_str(), *address)) return false;
    address->port = platform::NetworkOrder16(static_cast<std::uint16_t>(Port()));
    return true;
}

std::string CNetworkCommThread::HostText() const {
    platform::SocketAddress address;
    if (!GetSOCKADDR_IN(&address)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%d", address.address & 0xFF, (address.address >> 8) & 0xFF,
                  (address.address >> 16) & 0xFF, address.address >> 24, Port());
    return text;
}

int CNetworkCommThread::ConnectFailed(int socket, int status, bool counted) {
    if (status) SetConnectionState(status);
    if (counted) AddNConnectionFailures(1);
    if (socket >= 0) platform::CloseSocketHandle(socket);
    Connected(0);
    Connecting(0);
    ConnectionError(1);
    return -1;
}

int CNetworkCommThread::Connect(bool forWorker) {
    Connecting(1);
    Connected(0);
    AddNConnectionAttempts(1);
    platform::SocketAddress address;
    const int socket = GetSOCKADDR_IN(&address) ? platform::OpenStreamSocket() : platform::kNoSocket;
    if (socket == platform::kNoSocket) return ConnectFailed(socket, kConnectFailed, true);
    platform::SetSocketNonBlocking(socket, true);
    platform::ConnectSocket(socket, address);
    CQMTimer wait;
    bool writable = false;
    const auto stopped = [&] { return forWorker && CGeneralCommThread::ShutDownFlag(); };
    while (wait.Elapsed() <= kConnectWaitMs && !stopped()) {
        if (platform::WaitForSocket(socket, platform::SocketReady::Writable, 0) != 0) {
            writable = true;
            break;
        }
        QMSleep(kConnectPollMs);
    }
    if (stopped()) return ConnectFailed(socket, kClosed, false);
    // A refused connection is writable too; only one without a pending error is up.
    if (!writable || platform::SocketPendingError(socket) != 0) return ConnectFailed(socket, kConnectFailed, true);
    platform::SetSocketNonBlocking(socket, false);
    SetConnectionState(kConnected);
    ConnectionError(0);
    Connecting(0);
    Connected(1);
    return socket;
}

int CNetworkCommThread::Connect() { return Host().empty() ? -1 : platform::TcpConnect(Host(), Port(), kConnectMs); }

int CNetworkCommThread::ConnectAsync() {
    CNetworkBridge* bridge = NetworkBridge();
    if (bridge) bridge->AddNConnectionAttempts();
    Connecting();
    const int socket = Connect();
    if (socket < 0) {
        if (bridge) bridge->AddNConnectionFailures();
        SetLinkState(CGeneralCommThread::kConnectFailed);
        ConnectionError();
        return -1;
    }
    SetLinkState(CGeneralCommThread::kConnected);
    Connected(1);
    return socket;
}

int CNetworkCommThread::QMSendDevice(int socket, const void* bytes, int n) {
    const bool sent = socket >= 0 && n >= 0 && platform::SocketSend(socket, bytes, n) == n;
    if (CNetworkBridge* bridge = NetworkBridge()) {
        if (sent) {
            bridge->AddNSends();
            bridge->AddNBytesSent(n);
        } else {
            bridge->AddNSendErrors();
        }
    }
    return sent ? 1 : 0;
}

void CNetworkCommThread::SetLinkState(int state) {
    if (CNetworkBridge* bridge = NetworkBridge()) bridge->SetConnectionState(state);
}

int CNetworkCommThread::LinkState() const {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge ? bridge->ConnectionState() : 0;
}

int ReadyToSend(int socket) {
    return socket >= 0 && platform::WaitForSocket(socket, platform::SocketReady::Writable, 0) > 0 ? 1 : 0;
}
