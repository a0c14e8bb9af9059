/*
 * Carries a device link's TCP connection and the thread that runs the link. ConnectTCP stores the
 * socket that Write later sends on, and both keep the statistics and tell the link what happened.
 * The thread runs the link's Run either freely or step by step, where CommPass lets it through
 * m_gate one pass at a time.
 */
#include "varkel/networkbridge.h"

#include "platform/tcpsocket.h"
#include "varkel/deviceinterface.h"
#include "varkel/system.h"

CNetworkBridge::CNetworkBridge(int bridgeId, int interfaceType, CDeviceInterface* link,
                               const CHouseTcp& address)
    : CBridge(bridgeId, interfaceType, link), m_host(address.host), m_nPort(address.port) {}

// The thread uses this object, and destroying a std::thread that is still joinable ends the
// process, so it is joined first.
CNetworkBridge::~CNetworkBridge() { Stop(); }

int CNetworkBridge::ConnectTCP() {
    AddNConnectionAttempts();
    CDeviceInterface* link = DeviceInterface();
    link->Connecting();
    int s = platform::TcpConnect(m_host, TCPPort(), kConnectTimeoutMs);
    // Stored on failure too: the negative value makes Write refuse.
    m_nSocket.store(s);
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
    DeviceInterface()->ConnectionError();
    DeviceInterface()->Connected(0);
}

int CNetworkBridge::SendPublicSocket(const void*, int) { return 1; }

int CNetworkBridge::Write(const void* bytes, int n) {
    int s = m_nSocket.load();
    // A send of fewer than n bytes counts as an error as well.
    if (s < 0 || platform::SocketSend(s, bytes, n) != n) {
        AddNSendErrors();
        return 0;
    }
    AddNSends();
    AddNBytesSent(n);
    return 1;
}

void CNetworkBridge::RunThread(bool stepping) {
    m_bStepping = stepping;
    m_bShutDown = false;
    m_thread = std::thread([this, stepping] {
        if (stepping) {
            m_gate.Attach();
            // Parks before Run, so that even the first pass waits for a CommPass.
            m_gate.Park();
        }
        DeviceInterface()->Run();
        m_gate.Finish();
    });
}

void CNetworkBridge::Start() { RunThread(false); }
void CNetworkBridge::StartStepping() { RunThread(true); }

bool CNetworkBridge::CommPass() {
    if (!m_bStepping) return false;
    if (!m_gate.Step(kStepWaitMs)) {
        CSystem::Report("link %d: its thread did not pause within %u ms", BridgeID(), kStepWaitMs);
        return false;
    }
    return true;
}

void CNetworkBridge::Stop() {
    m_bShutDown = true;
    // The order matters: the flag is set before the gate opens, so a released thread finds it, and
    // a thread still parked would make the join wait for ever.
    m_gate.Release();
    if (m_thread.joinable()) m_thread.join();
}
