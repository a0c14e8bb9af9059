/*
 * Destroying the bridge does not delete the link it was given.
 */
#include "varkel/bridge.h"

CBridge::CBridge(int bridgeId, int interfaceType, CDeviceInterface* link)
    : m_nBridgeID(bridgeId), m_nInterfaceType(interfaceType), m_pLink(link) {}
