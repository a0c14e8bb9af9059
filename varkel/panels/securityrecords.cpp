#include "varkel/panels/securityrecords.h"

#include "common/qmmsg.h"
#include "varkel/security/securitysystem.h"
#include "varkel/system/system.h"

namespace securityrecords {

std::vector<CSecuritySystem*> Systems() {
    CSystem* system = CSystem::Instance();
    return system ? system->SecuritySystems() : std::vector<CSecuritySystem*>{};
}

void PutDefinition(CQMMSG& record, CSecPartition& partition) {
    CSecuritySystem& system = partition.System();
    record.PutString(partition.Name());
    record.PutInt(partition.ID());
    record.PutInt(system.ID());
    record.PutInt(0);
    record.PutInt(0);
    record.PutInt(0);  // no flags: the other modes wait until the partition is disarmed
    const std::vector<CSecuritySystem::CArmingMode>& modes = system.ArmingModes();
    record.PutInt(static_cast<std::int32_t>(modes.size()));
    for (const CSecuritySystem::CArmingMode& mode : modes) {
        record.PutByte(static_cast<std::uint8_t>(mode.mode));
        record.PutByte(static_cast<std::uint8_t>(mode.shown));
        record.PutByte(0);  // every mode asks for a code
        record.PutByte(static_cast<std::uint8_t>(mode.codeLength));
        record.PutString(mode.name);
    }
    const std::vector<CSecZone*> zones = system.ZonesOf(partition);
    record.PutInt(static_cast<std::int32_t>(zones.size()));
    for (CSecZone* zone : zones) {
        record.PutInt(zone->ID());
        record.PutString(zone->Name());
        record.PutInt(0);
    }
}

void PutStatus(CQMMSG& record, CSecPartition& partition) {
    CSecuritySystem& system = partition.System();
    const std::vector<CQMString> faults = system.Faults();
    record.PutInt(static_cast<std::int32_t>(faults.size()));
    for (const CQMString& fault : faults) record.PutString(fault);
    const std::vector<CSecZone*> zones = system.ZonesOf(partition);
    record.PutInt(static_cast<std::int32_t>(zones.size()));
    for (CSecZone* zone : zones) {
        record.PutInt(zone->ID());
        record.PutInt(zone->State());
    }
    record.PutInt(partition.StatusWord());
}

void PutNames(CQMMSG& record, const CSecuritySystem& system) {
    record.PutInt(0);
    record.PutInt(system.NZones());
    for (int i = 0; i < system.NZones(); ++i) {
        CSecZone* zone = system.Zone(i);
        record.PutInt(zone ? zone->ID() : 0);
        record.PutString(zone ? zone->Name() : CQMString());
    }
}

}  // namespace securityrecords
