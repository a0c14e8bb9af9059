#include "varkel/security/seczone.h"

#include <algorithm>

#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"
#include "varkel/security/securitysystem.h"

CQMString CSecZone::Name() const {
    CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
    return m_name;
}

void CSecZone::Name(const CQMString& name, int notify) {
    {
        CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
        m_name = name;
    }
    if (notify) m_system.ZoneChanged(*this);
}

int CSecZone::State() const {
    return (m_bBypassed ? kBypassedBit : 0) | (m_bFaulted ? kFaultedBit : 0) | (m_bTrouble || m_bAlarm ? kTroubleBit : 0);
}

void CSecZone::SetCondition(bool& condition, bool on, const char* name) {
    {
        CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
        if (condition == on) return;
        condition = on;
    }
    CCallLog::Record("Zone%s(%d, %d)", name, m_nID, on ? 1 : 0);
    m_system.ZoneChanged(*this);
}

bool CSecZone::IsInPartition(int partitionId) const {
    return std::find(m_partitions.begin(), m_partitions.end(), partitionId) != m_partitions.end();
}

bool CSecZone::IsInPartitionExclusive(int partitionId) const { return m_partitions.size() == 1 && m_partitions[0] == partitionId; }

void CSecZone::AddToPartition(int partitionId) {
    CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
    if (!IsInPartition(partitionId)) m_partitions.push_back(partitionId);
}

void CSecZone::RemoveFromPartition(int partitionId) {
    CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
    std::erase(m_partitions, partitionId);
}

void CSecZone::SetPartitionExclusive(int partitionId) {
    CQMCriticalLock lock(m_system.Lock(), "seczone", __LINE__);
    m_partitions.assign(1, partitionId);
}

int CSecZone::Read(CQMFile* file, int) {
    std::int32_t ctlrZone = 0, userData = 0, userData32 = 0, bypassable = 0, always = 0, count = 0;
    CQMString name;
    if (!file->ReadString(name) || !file->ReadInt(ctlrZone) || !file->ReadInt(userData) || !file->ReadInt(userData32) ||
        !file->ReadInt(bypassable) || !file->ReadInt(always) || !file->ReadInt(count) || count < 0 || count > 256)
        return 0;
    std::vector<int> partitions;
    for (int i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!file->ReadInt(id)) return 0;
        partitions.push_back(id);
    }
    m_name = name;
    m_nCtlrZone = ctlrZone;
    m_nUserData = userData;
    m_nUserData32 = userData32;
    m_bBypassable = bypassable != 0;
    m_bAlwaysBypassable = always != 0;
    m_partitions = partitions;
    return 1;
}

int CSecZone::Write(CQMFile* file, int) const {
    if (!file->WriteString(m_name) || !file->WriteInt(m_nCtlrZone) || !file->WriteInt(m_nUserData) || !file->WriteInt(m_nUserData32) ||
        !file->WriteInt(m_bBypassable ? 1 : 0) || !file->WriteInt(m_bAlwaysBypassable ? 1 : 0) ||
        !file->WriteInt(static_cast<std::int32_t>(m_partitions.size())))
        return 0;
    for (int id : m_partitions)
        if (!file->WriteInt(id)) return 0;
    return 1;
}
