/*
 * Builds a message's bytes on demand and copies them with their built state, so a copy of a built
 * message never calls Build again.
 */
#include "drivers/infrastructure_drv/devicenetworkmsg.h"

#include <algorithm>

CDeviceNetworkMsg::CDeviceNetworkMsg(const CDeviceNetworkMsg& other) { CopyBytes(other); }

CDeviceNetworkMsg& CDeviceNetworkMsg::operator=(const CDeviceNetworkMsg& other) {
    if (this != &other) CopyBytes(other);
    return *this;
}

void CDeviceNetworkMsg::CopyBytes(const CDeviceNetworkMsg& other) {
    m_pData.reset();
    m_nCount = other.m_nCount;
    m_bBuilt = other.m_bBuilt;
    if (other.m_pData && m_nCount > 0) {
        m_pData = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(m_nCount));
        std::copy_n(other.m_pData.get(), m_nCount, m_pData.get());
    }
}

const std::uint8_t* CDeviceNetworkMsg::GetData(int* count) {
    // The flag decides, not the pointer: a message without bytes keeps a null pointer and must
    // still count as built.
    if (!m_bBuilt) {
        int n = 0;
        m_pData.reset(Build(&n));
        // A null array or a negative count from Build is kept as 0.
        m_nCount = m_pData && n > 0 ? n : 0;
        m_bBuilt = true;
    }
    if (count) *count = m_nCount;
    return m_pData.get();
}
