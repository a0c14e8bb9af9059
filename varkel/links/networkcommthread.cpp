#include "varkel/links/networkcommthread.h"

#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/links/networkbridge.h"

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
