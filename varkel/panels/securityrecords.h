#pragma once
#include <vector>

class CQMMSG;
class CSecPartition;
class CSecuritySystem;

// The security records' bodies as the panels read them.
namespace securityrecords {

std::vector<CSecuritySystem*> Systems();
// A partition's definition: name, ids, flags, the system's arming modes and the partition's zones.
void PutDefinition(CQMMSG& record, CSecPartition& partition);
// Its status: the system's faults, each zone's state, the state word with the arming mode.
void PutStatus(CQMMSG& record, CSecPartition& partition);
// The name lists: none of the first kind, then the system's zones.
void PutNames(CQMMSG& record, const CSecuritySystem& system);

}  // namespace securityrecords
