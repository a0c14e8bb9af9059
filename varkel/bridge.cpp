#include "varkel/bridge.h"

CBridge::CBridge(int bridgeId, int interfaceType, CDeviceInterface* link)
    : m_nBridgeID(bridgeId), m_nInterfaceType(interfaceType), m_pLink(link) {}

CBridge::Statistics CBridge::GetStatistics() const {
    Statistics s;
    s.nConnectionAttempts = m_nConnectionAttempts;
    s.nConnectionFailures = m_nConnectionFailures;
    s.nReceives = m_nReceives;
    s.nBytesReceived = m_nBytesReceived;
    s.nSends = m_nSends;
    s.nBytesSent = m_nBytesSent;
    s.nSendErrors = m_nSendErrors;
    return s;
}
