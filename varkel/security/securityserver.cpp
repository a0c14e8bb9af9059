#include "varkel/security/securityserver.h"

#include "varkel/security/securitysystem.h"
#include "varkel/system/system.h"

CSecPartition* CSecurityServer::PartitionByID(int id) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (CSecuritySystem* security : system->SecuritySystems())
        if (CSecPartition* partition = security->PartitionByID(id)) return partition;
    return nullptr;
}
