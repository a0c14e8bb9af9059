#include "varkel/links/networkbridge.h"

#include "platform/tcpsocket.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

CNetworkBridge::CNetworkBridge(int bridgeId, int interfaceType, CDeviceInterface* link,
                               const CHouseTcp& address)
    : CBridge(bridgeId, interfaceType, link), m_host(address.host), m_nPort(address.port) {}

CNetworkBridge::~CNetworkBridge() { Stop(); }

int CNetworkBridge::ConnectTCP() {
    AddNConnectionAttempts();
    CDeviceInterface* link = DeviceInterface();
    link->Connecting();
    int s = platform::TcpConnect(m_host, TCPPort(), kConnectTimeoutMs);
    m_nSocket.store(s);
    CommWake().WatchSocket(s);
    if (s < 0) {
        AddNConnectionFailures();
        link->ConnectionError();
    } else {
        link->Connected(1);
    }
    return s;
}

void CNetworkBridge::LostConnection() {
    m_nLostConnection = 1;
    m_nSocket.store(-1);
    CommWake().WatchSocket(-1);
    DeviceInterface()->ConnectionError();
    DeviceInterface()->Connected(0);
}

int CNetworkBridge::SendPublicSocket(const void*, int) { return 1; }

int CNetworkBridge::Write(const void* bytes, int n) {
    int s = m_nSocket.load();
    if (s < 0 || platform::SocketSend(s, bytes, n) != n) {
        AddNSendErrors();
        return 0;
    }
    AddNSends();
    AddNBytesSent(n);
    return 1;
}

int CNetworkBridge::ThreadProcedure() { return DeviceInterface()->Run(); }

void CNetworkBridge::Start() { StartThread(false); }
void CNetworkBridge::StartStepping() { StartThread(true); }
bool CNetworkBridge::CommPass() { return StepThread(); }
void CNetworkBridge::Stop() { StopThread(); }
