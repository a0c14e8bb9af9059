#include "varkel/links/networkbridge.h"

#include <algorithm>
#include <cstdio>

#include "common/networkutilities.h"
#include "common/qmtime.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/narrowtext.h"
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

std::string CNetworkBridge::DottedAddress() const {
    platform::SocketAddress address;
    if (!platform::ResolveHostName(m_host.c_str(), address)) return {};
    CQMString text;
    QMFormatAddress(text, address);
    return NarrowText(text);
}

int CNetworkBridge::RunPasses(const std::function<void(int& socket)>& pass, std::uint32_t periodMs) {
    int socket = -1;
    while (!ShutDownFlag()) {
        pass(socket);
        QMSleep(periodMs);
    }
    if (socket >= 0) platform::CloseSocketHandle(socket);
    return 0;
}

void CNetworkBridge::LostConnection() {
    m_nLostConnection = 1;
    m_nSocket.store(-1);
    CommWake().WatchSocket(-1);
    DeviceInterface()->ConnectionError();
    DeviceInterface()->Connected(0);
}

int CNetworkBridge::GetConnectionSettings(int* settings, int count) const {
    static constexpr int kCount = 7;
    int address[4];
    char end = 0;
    if (!settings || count < kCount ||
        std::sscanf(m_host.c_str(), "%3d.%3d.%3d.%3d%c", &address[0], &address[1], &address[2], &address[3], &end) != 4)
        return 0;
    if (std::any_of(address, address + 4, [](int byte) { return byte < 0 || byte > 255; })) return 0;
    settings[0] = settings[1] = 0;
    std::copy(address, address + 4, settings + 2);
    settings[6] = TCPPort();
    return 1;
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
