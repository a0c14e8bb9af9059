/*
 * Asks the system for the clients on this link's bridge id at each call and keeps no list of its
 * own.
 */
#include "varkel/links/devicenetwork.h"

#include "varkel/system/system.h"

CDeviceNetwork::CDeviceNetwork(CDeviceInterfaceDef* def, int param1, int param2)
    : CDeviceInterface(def, param1, param2) {}

int CDeviceNetwork::NClients() {
    CSystem* system = CSystem::Instance();
    return system ? static_cast<int>(system->ClientsOf(BridgeID(), this).size()) : 0;
}

CBridgeClient* CDeviceNetwork::Client(int i) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    auto clients = system->ClientsOf(BridgeID(), this);
    return i >= 0 && i < static_cast<int>(clients.size()) ? clients[static_cast<std::size_t>(i)] : nullptr;
}

void CDeviceNetwork::AddClient(CBridgeClient* client) {
    // A client already on this bridge id is left alone, so its SetBridge does not run again.
    if (client && client->BridgeID() != BridgeID()) client->SetBridge(CommThread());
}

void CDeviceNetwork::Connected(int connected) {
    // The count is taken once but each client is looked up afresh, so a list that shrinks
    // meanwhile yields null, which is skipped.
    for (int i = 0, n = NClients(); i < n; ++i)
        if (CBridgeClient* client = Client(i)) client->Connected(connected);
}
