#include "varkel/links/networkcommthread.h"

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
