#include "drivers/knxtapkodrv/KNX_Device.h"

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/datapointknx.h"

namespace {
constexpr const char* kSource = "KNX_Device";
}  // namespace

CDeviceKNX::~CDeviceKNX() { RemoveAll(); }

void CDeviceKNX::Lock(int line) { m_lock.QMLock(kSource, line); }

void CDeviceKNX::Unlock() { m_lock.QMUnlock(); }

CDataPointKNX* CDeviceKNX::FindByTypeLocked(int type) {
    for (CQMPos pos = m_datapoints.GetHeadPosition(); pos;)
        if (auto* dp = static_cast<CDataPointKNX*>(m_datapoints.GetNext(pos)); dp->ObjectType() == type) return dp;
    return nullptr;
}

CDataPointKNX* CDeviceKNX::FindByType(int type) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return FindByTypeLocked(type);
}

CDataPointKNX* CDeviceKNX::FindByAddress(const std::string& addressText) {
    const int address = GroupAddressFromText(addressText);
    if (address == -1) return nullptr;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    for (CQMPos pos = m_datapoints.GetHeadPosition(); pos;)
        if (auto* dp = static_cast<CDataPointKNX*>(m_datapoints.GetNext(pos)); dp->GroupAddress() == address) return dp;
    return nullptr;
}

CDataPointKNX* CDeviceKNX::First() {
    m_cursor = m_datapoints.GetHeadPosition();
    return Next();
}

CDataPointKNX* CDeviceKNX::Next() {
    return m_cursor ? static_cast<CDataPointKNX*>(m_datapoints.GetNext(m_cursor)) : nullptr;
}

bool CDeviceKNX::AddDatapoint(int type, int address, int dpt) { return AddDatapointCopy(CDataPointKNX(type, address, dpt)); }

bool CDeviceKNX::AddDatapointCopy(const CDataPointKNX& datapoint) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (FindByTypeLocked(datapoint.ObjectType())) return false;
    m_datapoints.AddTail(new CDataPointKNX(datapoint));
    return true;
}

void CDeviceKNX::RemoveAll() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    while (!m_datapoints.IsEmpty()) delete static_cast<CDataPointKNX*>(m_datapoints.RemoveHead());
    m_cursor = nullptr;
}
