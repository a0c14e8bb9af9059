/*
 * Ties a component to its bus by asking the new bridge for its device interface on each SetBridge,
 * so a component detached with null has no manager; the data calls turn the base's result into 1
 * or 0.
 */
#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"

#include "drivers/infrastructure_drv/DeviceNetworkManager.h"
#include "varkel/links/bridge.h"

void CDeviceNetworkBridgeClient::SetBridge(CBridge* bridge) {
    m_pManager = bridge ? dynamic_cast<CDeviceNetworkManager*>(bridge->DeviceInterface()) : nullptr;
    CBridgeClient::SetBridge(bridge);
}

int CDeviceNetworkBridgeClient::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) ? 1 : 0;
}

int CDeviceNetworkBridgeClient::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) ? 1 : 0;
}
