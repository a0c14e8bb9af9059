#include "common/connectstatus.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"

// The remote connects: where the address server says the controller is, else through the relay.

namespace {

// The name a remote login carries for each client type.
const char* RemoteUserName(int clientType) {
    switch (clientType) {
        case 0: return "Remote Brevant 800x600";
        case 1: return "Remote Brevant 240x320";
        case 3: return "Configurator";
        case 6: return "Remote Brevant 800x480";
        case 8: return "Remote Brevant 240x240";
        case 11:
        case 12: return "iOS";
        default: return "Service";
    }
}

bool Stopped(CConnectStatus* status) { return status && !status->KeepGoing(); }

}  // namespace

int CQMServer::ConnectAs(const CQMString& systemName, const CQMString& password, CConnectStatus* status,
                         int clientType) {
    if (clientType == -1) clientType = m_build.defaultClientType;
    return ConnectRemote(systemName, 0, password, clientType, CQMString(RemoteUserName(clientType)), status);
}

int CQMServer::ServiceConnect(const CQMString& systemName, int alternative, CConnectStatus* status) {
    return ConnectRemote(systemName, alternative, ServicePassword(), kServiceClientType, CQMString(kServiceUserName),
                         status);
}

// The challenge of the address server or the relay is only shown; the login answers the
// controller's own.
int CQMServer::ConnectRemote(const CQMString& systemName, int alternative, const CQMString& password, int clientType,
                             const CQMString& userName, CConnectStatus* status) {
    m_bAutoReconnect = 1;
    m_bLoginFailed = 0;
    m_socket.Disconnect();
    CQMString challenge;
    if (!LookupAddress(status, systemName, alternative, m_address, challenge)) {
        if (Stopped(status)) return 0;
        return ConnectThroughRelay(systemName, password, clientType, userName, status);
    }
    if (Connect(challenge, password, clientType, userName, status)) return 1;
    if (Stopped(status)) return 0;
    return ConnectThroughRelay(systemName, password, clientType, userName, status);
}

int CQMServer::ConnectThroughRelay(const CQMString& systemName, const CQMString& password, int clientType,
                                   const CQMString& userName, CConnectStatus* status) {
    CQMString challenge;
    platform::SocketHandle relay = ConnectRelay(status, systemName, challenge);
    if (relay == platform::kNoSocket) return 0;
    int disconnects = m_socket.DisconnectCount();
    if (Connect(challenge, password, clientType, userName, status, relay)) return 1;
    // A socket that was adopted went with the failed login; one that was not is closed here.
    if (m_socket.DisconnectCount() == disconnects) CloseSocket(relay);
    return 0;
}
