/*
 * Carries what a house file lists for a component into the object already built for it. The kind
 * is found by dynamic_cast; a record, points or zones given to a component of the wrong kind are
 * reported with the entry's line and dropped. Configuration records travel as a CQMMSG of ints, in
 * which the names they refer to are first replaced by ids, so the components and parts named must
 * exist before ApplyHouseConfig runs. Points and zones are matched by name first, so those
 * restored from saved data are not added twice.
 */
#include "varkel/system/houseconfig.h"

#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/house.h"
#include "varkel/house/uicomponent.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/io/iocontroller.h"
#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"
#include "varkel/system/system.h"

namespace {

// The record as the configuration client's message carries it, ready to be read from its start.
void PutRecord(CQMMSG& msg, const std::vector<int>& ints) {
    for (int value : ints) msg.PutInt(value);
    msg.ResetRead();
}

// The id of the zone, partition or lighting keypad of that name of the component; 0: none.
int PartID(CSystemComponent* component, const std::string& kind, const CQMString& name) {
    // The cast doubles as the check of the component: one that is no zone controller falls through
    // to 0, and so does an unknown kind. Empty slots are passed over and the first zone of that
    // name wins.
    if (kind == "zone")
        if (auto* controller = dynamic_cast<CAudioZoneCtlr*>(component))
            for (int i = 0; i < controller->NZones(); ++i)
                if (const CAudioZone* zone = controller->Zone(i); zone && zone->Name() == name) return zone->ID();
    if (kind == "partition")
        if (auto* security = dynamic_cast<CSecuritySystem*>(component))
            for (int i = 0; i < security->NPartitions(); ++i)
                if (const CSecPartition* partition = security->Partition(i); partition && partition->Name() == name) return partition->ID();
    // Keypads are listed by the lighting server for the whole house, not by their controller, so
    // the owner's id is compared too. Two controllers may each have a keypad "Hall", and the name
    // alone would not tell them apart.
    if (kind == "keypad")
        for (int i = 0; i < CLightingServer::NKeypads(); ++i)
            if (const CLightingKeypad* keypad = CLightingServer::Keypad(i);
                keypad && keypad->SysCompID() == component->ID() && keypad->Name() == name)
                return keypad->ID();
    return 0;
}

// The record with the ids of the objects it names as they are in this house now; a name that
// matches nothing is reported and its place left at none.
std::vector<int> ResolvedRecord(const CHouseComponent& entry) {
    std::vector<int> record = entry.config;
    for (const CHouseReference& reference : entry.references) {
        // The id is written by index below, so a place past the record's end has to be dropped
        // here: a record of 4 ints takes places 0 to 3.
        if (reference.at >= record.size()) continue;
        CSystemComponent* named = CSystem::Instance()->ComponentByName(reference.component);
        if (!named) {
            CSystem::Report("line %d: the configuration of \"%s\" names no component \"%s\"; it is left out", reference.line,
                            entry.name.c_str(), reference.component.c_str());
            continue;
        }
        // A reference without a kind means the component itself. Otherwise the part is looked up
        // inside the named component, so a zone name need be unique within its controller alone.
        const int id = reference.kind.empty() ? named->ID() : PartID(named, reference.kind, CQMString(reference.part.c_str()));
        if (id == 0) {
            CSystem::Report("line %d: the configuration of \"%s\" names no %s \"%s\" of \"%s\"; it is left out", reference.line,
                            entry.name.c_str(), reference.kind.c_str(), reference.part.c_str(), reference.component.c_str());
            continue;
        }
        // The value the house file gave at this place is overwritten; after either report above it
        // stays as it was.
        record[reference.at] = id;
    }
    return record;
}

}  // namespace

void ApplyHouseConfig(CSystemComponent* component, const CHouseComponent& entry) {
    if (!entry.config.empty()) {
        CQMMSG msg(0, 0);
        PutRecord(msg, ResolvedRecord(entry));
        // The kinds are tried in turn and the first that fits takes the record. A thermostat that
        // is not of the single-set-point class matches none of them and ends in the report.
        if (auto* thermostat = dynamic_cast<CHVACSystem_SingleSP*>(component)) {
            thermostat->SetTStatSpecificData(&msg);
            CSystem::Instance()->NotifyWrite();
        } else if (auto* io = dynamic_cast<CIOController*>(component)) {
            io->SetConfig(&msg);
            CSystem::Instance()->NotifyWrite();
        } else if (auto* screen = dynamic_cast<CUIComponent*>(component)) {
            screen->SetUIConfig(&msg);
            CSystem::Report("line %d: component \"%s\" takes its configuration", entry.line, entry.name.c_str());
            CSystem::Instance()->NotifyWrite();
        } else {
            CSystem::Report("line %d: component \"%s\" takes no configuration record; it is left out", entry.line,
                            entry.name.c_str());
        }
    }
    auto* controller = dynamic_cast<CLightDeviceCtlr*>(component);
    // Sub-device records concern lighting controllers alone. Such a controller gets here even when
    // its own record found no taker above, so its devices are still configured.
    if (!controller) return;
    for (const CHouseDevice& listed : entry.devices) {
        if (listed.config.empty()) continue;
        CLightingDevice* device = controller->SubDeviceByName(CQMString(listed.name.c_str()));
        // A listed device the controller does not hold is passed over without a report, as is one
        // listed without a record.
        if (!device) continue;
        CQMMSG msg(0, 0);
        PutRecord(msg, listed.config);
        controller->SetKNXConfig(device, &msg);
    }
}

void AddHousePoints(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.points.empty()) return;
    auto* controller = dynamic_cast<CIOController*>(component);
    if (!controller) {
        CSystem::Report("line %d: component \"%s\" is no I/O controller; its points are left out", entry.line,
                        entry.name.c_str());
        return;
    }
    for (const CHousePoint& listed : entry.points) {
        const CQMString name(listed.name.c_str());
        bool known = false;
        // The search ends at the first match through the loop condition; without it a later point
        // of another name would set known back to false.
        for (int i = 0; i < controller->NPoints() && !known; ++i) known = controller->Point(i)->Name() == name;
        if (known) continue;
        controller->AddNewIO(name, listed.deviceId);
        CSystem::Instance()->NotifyWrite();
    }
}

void AddHouseZones(CSystemComponent* component, const CHouseComponent& entry) {
    if (entry.zones.empty()) return;
    auto* controller = dynamic_cast<CIrrigationSystem*>(component);
    if (!controller) {
        CSystem::Report("line %d: component \"%s\" is no irrigation controller; its zones are left out", entry.line,
                        entry.name.c_str());
        return;
    }
    for (const CHousePoint& listed : entry.zones) {
        const CQMString name(listed.name.c_str());
        // The name is looked up before the range is checked, so a zone the controller already
        // holds is kept, without a report, even when its listed id is past the limit.
        if (controller->ZoneByName(name)) continue;
        // Ids count from 0: with MaxZones at 8, id 7 is added and id 8 is reported.
        if (listed.deviceId >= controller->MaxZones()) {
            CSystem::Report("line %d: zone \"%s\" is past the controller's %d zones; it is left out", listed.line, listed.name.c_str(),
                            controller->MaxZones());
            continue;
        }
        controller->AddNewZone(name, listed.deviceId);
        CSystem::Instance()->NotifyWrite();
    }
}
