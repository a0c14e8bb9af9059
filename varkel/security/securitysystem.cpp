#include "varkel/security/securitysystem.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/calllog.h"

namespace {

constexpr int kMaxSaved = 4096;

template <typename T>
T* ByField(const std::vector<std::unique_ptr<T>>& items, int value, int (T::*field)() const) {
    for (const auto& item : items)
        if ((item.get()->*field)() == value) return item.get();
    return nullptr;
}

}  // namespace

CSecuritySystem::CSecuritySystem(CSystemComponentDef* def, int) : CSystemComponent(def) {}

CSecuritySystem::~CSecuritySystem() = default;

bool CSecuritySystem::IsValidCode(const std::string& code) {
    return !code.empty() && code.size() <= kMaxCodeDigits && code.find_first_not_of("0123456789") == std::string::npos;
}

void CSecuritySystem::AddArmingMode(const CQMString& name, int mode, int codeLength, int shown) {
    m_modes.push_back({name, mode, codeLength, shown});
}

CSecPartition* CSecuritySystem::AddNewPartition() {
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    m_partitions.push_back(std::make_unique<CSecPartition>(*this, CIDServer::NewID()));
    CCallLog::Record("AddNewPartition(%d, %d)", ID(), m_partitions.back()->ID());
    return m_partitions.back().get();
}

void CSecuritySystem::DeletePartition(CSecPartition* partition) {
    if (!partition) return;
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    CCallLog::Record("DeletePartition(%d, %d)", ID(), partition->ID());
    for (auto& zone : m_zones) zone->RemoveFromPartition(partition->ID());
    std::erase_if(m_partitions, [&](const auto& p) { return p.get() == partition; });
}

CSecPartition* CSecuritySystem::Partition(int i) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return i >= 0 && i < NPartitions() ? m_partitions[static_cast<std::size_t>(i)].get() : nullptr;
}

CSecPartition* CSecuritySystem::PartitionByID(int id) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return ByField(m_partitions, id, &CSecPartition::ID);
}

CSecPartition* CSecuritySystem::PartitionByCtlrID(int number) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return ByField(m_partitions, number, &CSecPartition::CtlrPartition);
}

CSecPartition* CSecuritySystem::PartitionByUserID(int number) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return ByField(m_partitions, number, &CSecPartition::CtlrUser);
}

CSecZone* CSecuritySystem::AddNewZone() {
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    m_zones.push_back(std::make_unique<CSecZone>(*this, CIDServer::NewID()));
    CCallLog::Record("AddNewZone(%d, %d)", ID(), m_zones.back()->ID());
    return m_zones.back().get();
}

void CSecuritySystem::DeleteZone(CSecZone* zone) {
    if (!zone) return;
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    CCallLog::Record("DeleteZone(%d, %d)", ID(), zone->ID());
    std::erase_if(m_zones, [&](const auto& z) { return z.get() == zone; });
}

CSecZone* CSecuritySystem::Zone(int i) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return i >= 0 && i < NZones() ? m_zones[static_cast<std::size_t>(i)].get() : nullptr;
}

CSecZone* CSecuritySystem::ZoneByID(int id) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return ByField(m_zones, id, &CSecZone::ID);
}

CSecZone* CSecuritySystem::ZoneByCtlrID(int number) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return ByField(m_zones, number, &CSecZone::CtlrZone);
}

std::vector<CSecZone*> CSecuritySystem::ZonesOf(const CSecPartition& partition) const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    std::vector<CSecZone*> zones;
    for (const auto& zone : m_zones)
        if (zone->IsInPartition(partition.ID())) zones.push_back(zone.get());
    return zones;
}

void CSecuritySystem::RemoveAllFaults() {
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    CCallLog::Record("RemoveAllFaults(%d)", ID());
    if (!m_faults.empty()) m_bFaultsChanged = true;
    m_faults.clear();
}

void CSecuritySystem::AddFault(const CQMString& text) {
    CQMString narrow(text);
    narrow.ConvertTochar();
    CCallLog::Record("AddFault(%d, %s)", ID(), static_cast<const char*>(narrow));
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    m_faults.push_back(text);
    m_bFaultsChanged = true;
}

// The faults' watchers hear of them once the list is whole again.
void CSecuritySystem::SetNewStatus() {
    CCallLog::Record("SetNewStatus(%d)", ID());
    {
        CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
        if (!m_bFaultsChanged) return;
        m_bFaultsChanged = false;
    }
    NotifyPartitions([](const CSecPartition&) { return true; });
}

std::vector<CQMString> CSecuritySystem::Faults() const {
    CQMCriticalLock lock(const_cast<CQMCritical&>(m_lock), "securitysystem", __LINE__);
    return m_faults;
}

int CSecuritySystem::SetSetting(const std::string& name, const std::string& text) {
    if (name != "loginPin" || !IsValidCode(text)) return 0;
    m_loginPIN = text;
    return 1;
}

void CSecuritySystem::PartitionChanged(const CSecPartition& partition) {
    NotifyPartitions([&](const CSecPartition& p) { return &p == &partition; });
}

void CSecuritySystem::ZoneChanged(const CSecZone& zone) {
    NotifyPartitions([&](const CSecPartition& p) { return zone.IsInPartition(p.ID()); });
}

// Sent outside the lock: the server's own locks come after it nowhere.
void CSecuritySystem::NotifyPartitions(const std::function<bool(const CSecPartition&)>& which) {
    std::vector<CSecPartition*> told;
    {
        CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
        for (const auto& partition : m_partitions)
            if (which(*partition)) told.push_back(partition.get());
    }
    for (CSecPartition* partition : told) {
        CQMMSG notice(0, kMsgPartitionChanged);
        notice.PutInt(partition->ID());
        partition->SendToSinks(notice);
        partition->NotifyObjectSinks(kMsgPartitionChanged, 0);
    }
}

int CSecuritySystem::ReadData(CQMFile* file, int version) {
    std::int32_t partitions = 0, zones = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(partitions) || partitions < 0 || partitions > kMaxSaved) return 0;
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    m_partitions.clear();
    m_zones.clear();
    for (int i = 0; i < partitions; ++i) {
        std::int32_t id = 0;
        if (!file->ReadInt(id)) return 0;
        auto partition = std::make_unique<CSecPartition>(*this, id);
        if (!partition->Read(file, version)) return 0;
        CIDServer::Reserve(id);
        m_partitions.push_back(std::move(partition));
    }
    if (!file->ReadInt(zones) || zones < 0 || zones > kMaxSaved) return 0;
    for (int i = 0; i < zones; ++i) {
        std::int32_t id = 0;
        if (!file->ReadInt(id)) return 0;
        auto zone = std::make_unique<CSecZone>(*this, id);
        if (!zone->Read(file, version)) return 0;
        CIDServer::Reserve(id);
        m_zones.push_back(std::move(zone));
    }
    return 1;
}

int CSecuritySystem::WriteData(CQMFile* file, int version) {
    CQMCriticalLock lock(m_lock, "securitysystem", __LINE__);
    if (!CSystemComponent::WriteData(file, version) || !file->WriteInt(NPartitions())) return 0;
    for (const auto& partition : m_partitions)
        if (!file->WriteInt(partition->ID()) || !partition->Write(file, version)) return 0;
    if (!file->WriteInt(NZones())) return 0;
    for (const auto& zone : m_zones)
        if (!file->WriteInt(zone->ID()) || !zone->Write(file, version)) return 0;
    return 1;
}
