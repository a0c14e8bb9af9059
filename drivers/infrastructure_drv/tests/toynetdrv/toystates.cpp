#include "toystates.h"

#include <cstdio>

#include "toyinterface.h"
#include "toysensor.h"

CToyState::CToyState(int id, CToyInterface* owner) : CSMState(id, owner), m_pInterface(owner) {}

void CToyState::OnEnter() {
    m_pInterface->CheckLockOrder("state");
    m_pInterface->SetReady(ID() == kIdle);
}

int CToyIdleState::OnIdle() {
    if (CDeviceNetworkBridgeClient* client = m_pInterface->NextPollClient()) m_pInterface->QueueGet(client->DeviceNetID());
    return 1;
}

int CToyQueryState::OnReply(const std::string& line) {
    if (line == "SCAN OK" || line == "SCAN ERR") {
        if (line == "SCAN ERR") m_pInterface->SetDiscoverySuccess(0);
        m_pInterface->EndDiscovery();
        m_pInterface->GotoState(kIdle);
        return 1;
    }
    int address = 0, value = 0;
    if (std::sscanf(line.c_str(), "VAL %d,%d", &address, &value) != 2) return 0;
    if (auto* sensor = dynamic_cast<CToySensor*>(m_pInterface->ClientByDeviceNetID(address))) sensor->ProcessValue(value);
    m_pInterface->GotoState(kIdle);
    return 1;
}

int CToySetState::OnReply(const std::string& line) {
    int address = 0;
    if (std::sscanf(line.c_str(), "OK %d", &address) != 1) return 0;
    m_pInterface->GotoState(kIdle);
    return 1;
}
