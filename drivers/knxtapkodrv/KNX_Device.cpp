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
    return FirstDatapoint(m_datapoints, [&](const CDataPointKNX& dp) { return dp.ObjectType() == type; });
}

CDataPointKNX* CDeviceKNX::FindByType(int type) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return FindByTypeLocked(type);
}

CDataPointKNX* CDeviceKNX::FindByAddress(const std::string& addressText) {
    const int address = GroupAddressFromText(addressText);
    if (address == -1) return nullptr;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return FirstDatapoint(m_datapoints, [&](const CDataPointKNX& dp) { return dp.GroupAddress() == address; });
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
    DeleteDatapoints(m_datapoints);
    m_cursor = nullptr;
}
