// What the panel's arming, zone-to-partition and zone status reports and its printer lines do to
// the partitions and zones, the ones it names for the first time made as it goes.
#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "drivers/ademcodrv/ademcocontroller.h"
#include "drivers/ademcodrv/ademcoprinterline.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

// A new zone is believed after this many nonzero reports in a row.
constexpr int kDetections = 3;

CQMString Numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return CQMString(text);
}

}  // namespace

// Without a system there is nobody to tell, and the call does nothing.
void CAdemcoController::Announce() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    system->NotifyWrite();
    system->NotifyConfigChanged();
    system->NotifyInterfaceChanged();
}

CSecPartition* CAdemcoController::AddPartition(int number, const char* nameFormat) {
    CSecPartition* partition = AddNewPartition();
    if (!partition) return nullptr;
    partition->CtlrPartition(number);
    // The user number starts out equal to the partition number, so events that name a user can
    // find the partition.
    partition->CtlrUser(number);
    partition->SetState(CSecPartition::kReady, true);
    partition->Name(Numbered(nameFormat, number));
    return partition;
}

// Position n - 1 holds partition n's letter. The data must hold at least kPartitions characters,
// as the loop indexes it without a length check.
void CAdemcoController::ArmingReport(const std::string& data) {
    Trace("ARMING REPORT : %s", data.c_str());
    for (int number = 1; number <= kPartitions; ++number) {
        const char state = data[static_cast<std::size_t>(number - 1)];
        CSecPartition* partition = PartitionByCtlrID(number);
        if (!partition) continue;
        if (state == 'A' || state == 'H') {
            Armed(*partition, state == 'A' ? 2 : 1);
        } else if (state == 'D' || state == 'N') {
            // Alarm and fire are left as they are; this report says nothing about them.
            partition->ClearState(CSecPartition::kEntryDelay | CSecPartition::kExitDelay | CSecPartition::kArmed);
        } else {
            // An unknown letter ends the report, but partitions already handled keep their new
            // state. For a partition that doesn't exist the letter isn't looked at.
            return;
        }
    }
}

void CAdemcoController::ZonePartitionReport(const std::string& data) {
    Trace("ZONE PARTITION REPORT : %s", data.c_str());
    for (int zoneNumber = 1; zoneNumber <= kZones; ++zoneNumber) {
        const char digit = data[static_cast<std::size_t>(zoneNumber - 1)];
        // A zone without a partition from 1 to 8 keeps the assignment it had.
        if (digit < '1' || digit > '8') continue;
        const int number = digit - '0';
        CSecPartition* partition = PartitionByCtlrID(number);
        if (!partition) {
            // The zone that first names a partition only gets it made and is assigned by a later
            // report. If zones 1 and 2 both exist and name a new partition 1, zone 1 makes it and
            // zone 2 joins it in the same pass.
            if (!AddPartition(number, "Auto Detect Partition %d")) return;
            Announce();
            Trace("ADEMCO: Adding Partition %d : Used by Zone %d\n", number, zoneNumber);
            continue;
        }
        CSecZone* zone = ZoneByCtlrID(zoneNumber);
        // The report repeats regularly; without this test each one would announce a change.
        if (zone && !zone->IsInPartitionExclusive(partition->ID())) {
            Trace("ADEMCO: Zone Assigned to new Partition");
            zone->SetPartitionExclusive(partition->ID());
            Announce();
        }
    }
}

void CAdemcoController::ZoneStatusReport(const std::string& data) {
    Trace("ZONE STATUS REPORT : %s", data.c_str());
    for (int number = 1; number <= kZones; ++number) {
        // One hexadecimal digit a zone: 1 faulted, 2 trouble, 4 alarm, 8 bypassed. A '9' is a zone
        // both faulted and bypassed.
        const int bits = AdemcoHexDigit(data[static_cast<std::size_t>(number - 1)]);
        if (bits < 0) continue;
        if (CSecZone* zone = ZoneByCtlrID(number)) {
            zone->Faulted(bits & 1);
            zone->Trouble(bits & 2);
            zone->Bypassed(bits & 8);
            zone->Alarm(bits & 4);
            Trace("ADEMCO STATUS CHANGED: Zn %s FT %d TR %d BY %d AL %d\n", NarrowText(zone->Name()).c_str(), bits & 1, (bits >> 1) & 1,
                  (bits >> 3) & 1, (bits >> 2) & 1);
            zone->DataReady(true);
            // Comes after the zone's flags are set, because the partition's readiness is worked
            // out from them.
            Recompute(zone);
            continue;
        }
        std::uint8_t& seen = m_detections[static_cast<std::size_t>(number - 1)];
        // A zero starts the count again: after 1, 1, 0 it takes three more nonzero reports to make
        // the zone. The cap at 255 keeps the byte from wrapping round to 0.
        seen = bits == 0 ? 0 : static_cast<std::uint8_t>(std::min(seen + 1, 255));
        if (seen < kDetections) continue;
        CSecZone* zone = AddNewZone();
        // If no zone can be made, the rest of the report is given up. A zone made below takes its
        // state from the next report.
        if (!zone) return;
        zone->CtlrZone(number);
        const CQMString name = Numbered("Auto Detect Zone %d", number);
        zone->Name(name, 1);
        Trace("Adding New Zone: %s", NarrowText(name).c_str());
        Announce();
    }
}

// Applies the keyword to the partition first and only then looks at the zone, so a line with a
// malformed zone part still arms, disarms or alarms its partition.
void CAdemcoController::PrinterLine(const std::string& line) {
    Trace("PRINTER MSG: %s", line.c_str());
    const CAdemcoPrinterLine printed = CAdemcoPrinterLine::Parse(line);
    if (printed.form == CAdemcoPrinterLine::kInvalid) return Trace("Ignoring Invalid PRINTER MSG");
    if (printed.keyword == CAdemcoPrinterLine::kNone || printed.partition < 0) return;
    CSecPartition* partition = PartitionByCtlrID(printed.partition);
    const bool madePartition = !partition;
    // Partition 0 is never made, though one that already exists is used.
    if (!partition && (printed.partition == 0 || !(partition = AddPartition(printed.partition, "Partition %d")))) return;
    // A readable line from the panel shows that the partition is in touch again.
    partition->ClearState(CSecPartition::kLinkLost);
    switch (printed.keyword) {
    case CAdemcoPrinterLine::kArmedStay: Armed(*partition, 1); break;
    case CAdemcoPrinterLine::kArmed: Armed(*partition, 2); break;
    case CAdemcoPrinterLine::kBurglary: partition->SetState(CSecPartition::kAlarm); break;
    case CAdemcoPrinterLine::kDisarmed: partition->ClearState(CSecPartition::kArmed); break;
    case CAdemcoPrinterLine::kCancel: partition->ClearState(CSecPartition::kAlarm); break;
    case CAdemcoPrinterLine::kFireRestore: partition->ClearState(CSecPartition::kFire); break;
    default: break;
    }
    if (printed.form == CAdemcoPrinterLine::kBadZone) return Trace("BAD P.MSG");
    if (printed.form != CAdemcoPrinterLine::kZone) return;
    bool changed = madePartition;
    CSecZone* zone = ZoneByCtlrID(printed.zone);
    if (zone) {
        // The panel's own name replaces only an automatic one; a zone named otherwise keeps its
        // name.
        if (strncasecmp(NarrowText(zone->Name()).c_str(), "AUTO DET", 8) == 0) {
            zone->Name(CQMString(printed.name.c_str()), 1);
            changed = true;
        }
        zone->AddToPartition(partition->ID());
        // Only burglary, fault and their restores reach this point, so anything but the first two
        // means restored.
        zone->Faulted(printed.ZoneFaulted());
        UpdatePartitionReady(partition);
    } else {
        if (!(zone = AddNewZone())) return;
        zone->CtlrZone(printed.zone);
        zone->Name(CQMString(printed.name.c_str()), 1);
        zone->AddToPartition(partition->ID());
        changed = true;
    }
    if (changed) Announce();
}

// Works out ready, alarm and fire anew from the zones that belong to this partition alone; shared
// zones have no say. With no such zones it is ready and not in alarm. The alarm state is
// overwritten, so one set by an event alone lasts only until the next call in which no zone
// reports an alarm.
void CAdemcoController::UpdatePartitionReady(CSecPartition* partition) {
    if (!partition) return;
    bool ready = true, alarm = false;
    for (CSecZone* zone : ZonesOf(*partition)) {
        if (!zone->IsInPartitionExclusive(partition->ID())) continue;
        alarm = alarm || zone->Alarm();
        // An open zone holds the partition back unless it is bypassed or may be bypassed.
        if (zone->Faulted() && !zone->Bypassable() && !zone->Bypassed()) ready = false;
    }
    if (alarm) ready = false;
    partition->SetState(CSecPartition::kReady, ready);
    partition->SetState(CSecPartition::kAlarm, alarm);
    if (!alarm) partition->ClearState(CSecPartition::kFire);
}
