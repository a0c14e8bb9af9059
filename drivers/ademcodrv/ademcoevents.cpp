// The VISTA-128BP's event notifications and the steps both code sets share: the zones the events
// name made when missing, the partition states, and the panel's fault list, each fault kept until
// the panel's restore code for it.
#include <algorithm>
#include <cstdio>

#include "drivers/ademcodrv/ademcocontroller.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr std::size_t kTracedCharacters = 12;

}  // namespace

// The hexadecimal value of the characters, or -1.
int CAdemcoController::Hex(const std::string& text, std::size_t from, std::size_t n) {
    // Too short a text is an error like a bad digit, so callers test only for a negative result
    // and need not check the length first.
    if (from + n > text.size()) return -1;
    int value = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const int digit = AdemcoHexDigit(text[i]);
        if (digit < 0) return -1;
        // The first digit weighs most: "1F" gives 1 * 16 + 15 = 31.
        value = value * 16 + digit;
    }
    return value;
}

void CAdemcoController::TraceEvent(const std::string& data) {
    const std::string head = data.substr(0, kTracedCharacters);
    Trace("EVENT : %s", head.c_str());
    Trace("INCOMING EVENT: %s", head.c_str());
}

// Only number 0 can be ignored, and only once some configured zone is numbered above kZones; with
// smaller zone numbers an event numbered 0 is handled like the rest.
bool CAdemcoController::IgnoredPastZones(int number) {
    if (number != 0) return false;
    int highest = 0;
    for (int i = 0; i < NZones(); ++i)
        if (CSecZone* zone = Zone(i)) highest = std::max(highest, zone->CtlrZone());
    if (highest <= kZones) return false;
    Trace("IGNORING EVENT, 96+ ZONES");
    return true;
}

// True means that the zone exists, whether found or just made. False, for an ignored number or a
// zone that couldn't be made, tells ProcessEvent to drop the event.
bool CAdemcoController::DetectZone(int number, bool fire) {
    if (IgnoredPastZones(number)) return false;
    if (ZoneByCtlrID(number)) return true;
    CSecZone* zone = AddNewZone();
    if (!zone) return false;
    zone->CtlrZone(number);
    char name[64];
    std::snprintf(name, sizeof name, "Auto Detect Zone %d", number);
    Trace("Adding New Zone: %s", name);
    // PrinterLine renames only zones whose name starts with "Auto Det", so a zone given this name
    // keeps it when a printer line names it later.
    if (fire) std::snprintf(name, sizeof name, "Fire Alarm (Zone %d)", number);
    zone->Name(CQMString(name), 1);
    Announce();
    return true;
}

void CAdemcoController::Recompute(CSecZone* zone) {
    // A zone in no partition or in several changes no partition's readiness here.
    if (zone && zone->Partitions().size() == 1) UpdatePartitionReady(PartitionByID(zone->Partitions()[0]));
}

// Takes the fault word as it was before the event, so an event that changes no bit leaves the list
// and the status untouched. Otherwise the list is emptied and filled again from the word: 0x0A has
// bits 1 and 3 set and gives "Trouble" and "AC Power Fail".
void CAdemcoController::RebuildFaults(int before) {
    if (m_nFaultWord == before) return;
    // The index is the bit number, so the order must match the masks passed to SetFaultBit: 1 is
    // the first name, 16 the last.
    static constexpr const char* kFaults[] = {"Low Radio Battery", "Trouble", "Low Battery", "AC Power Fail", "Day/Night Alarm"};
    RemoveAllFaults();
    for (int bit = 0; bit < 5; ++bit)
        if (m_nFaultWord & (1 << bit)) AddFault(CQMString(kFaults[bit]));
    SetNewStatus();
}

void CAdemcoController::Alarm(CSecPartition& partition) { partition.SetState(CSecPartition::kAlarm); }

void CAdemcoController::FireAlarm(CSecPartition& partition) {
    partition.SetState(CSecPartition::kFire);
    partition.SetState(CSecPartition::kAlarm);
}

void CAdemcoController::AlarmCleared(CSecPartition& partition) {
    partition.ClearState(CSecPartition::kFire);
    partition.ClearState(CSecPartition::kAlarm);
}

// Mode 2 is away and 1 is stay, as the arming report's 'A' and 'H' show.
void CAdemcoController::Armed(CSecPartition& partition, int mode) {
    partition.ArmingMode(mode);
    partition.SetState(CSecPartition::kArmed);
}

void CAdemcoController::Disarmed(CSecPartition& partition) {
    // The alarm state outlives disarming, and while it stands the partition isn't made ready; code
    // 0x20 clears it.
    partition.ClearState(CSecPartition::kEntryDelay | CSecPartition::kExitDelay | CSecPartition::kArmed | CSecPartition::kFire);
    if (!partition.HasState(CSecPartition::kAlarm)) partition.SetState(CSecPartition::kReady);
}

void CAdemcoController::Delays(CSecPartition& partition) { partition.SetState(CSecPartition::kEntryDelay | CSecPartition::kExitDelay); }

// Code (two hexadecimal digits), then the zone or user number less one (two more).
void CAdemcoController::ProcessEvent(const std::string& data) {
    TraceEvent(data);
    const int code = Hex(data, 0, 2), field = Hex(data, 2, 2);
    if (code < 0 || field < 0) return;
    // The panel counts from 0 here: "2B04" is a fault on zone 5.
    const int number = field + 1;
    if ((code == 0x06 || code == 0x2B) && !DetectZone(number, code == 0x06)) return;
    CSecZone* zone = nullptr;
    CSecPartition* partition = nullptr;
    switch (code) {
    case 0x00: case 0x06: case 0x0E: case 0x21: case 0x22: case 0x2B: case 0x2C:
        // These codes name a zone and carry no partition, so the partition is taken from the zone,
        // which must be in exactly one.
        if (IgnoredPastZones(number)) return;
        if (!(zone = ZoneByCtlrID(number))) return AssertWrap("ademco", 1220);
        if (zone->Partitions().size() != 1) return;
        partition = PartitionByID(zone->Partitions()[0]);
        break;
    default:
        // For the remaining codes the number is looked up as a user's.
        partition = PartitionByUserID(number);
    }
    // Battery, power and trouble codes need not match a user. Without this fallback to the first
    // partition they would end below, before reaching the fault bits.
    if (!partition) partition = Partition(0);
    if (!partition) {
        Trace("ERROR: No Partition");
        return AssertWrap("ademco", 1242);
    }
    const int before = m_nFaultWord;
    switch (code) {
    // Each case that uses zone is also listed in the switch above, which returns when there is
    // none; a new zone code has to be added to both.
    case 0x00: Alarm(*partition); zone->Faulted(true); break;
    case 0x01: Delays(*partition); break;
    case 0x04: case 0x07: case 0x08: case 0x09: case 0x0C: Alarm(*partition); break;
    case 0x06: FireAlarm(*partition); zone->Faulted(true); break;
    case 0x0E: AlarmCleared(*partition); zone->Faulted(false); break;
    case 0x0F: SetFaultBit(1, true); break;
    case 0x10: SetFaultBit(1, false); break;
    case 0x11: SetFaultBit(2, true); break;
    case 0x12: SetFaultBit(2, false); break;
    case 0x1A: SetFaultBit(4, true); break;
    case 0x1B: SetFaultBit(4, false); break;
    case 0x1C: SetFaultBit(8, true); break;
    case 0x1D: SetFaultBit(8, false); break;
    case 0x23: SetFaultBit(16, true); break;
    case 0x24: SetFaultBit(16, false); break;
    case 0x15: Armed(*partition, 1); break;
    case 0x16: Disarmed(*partition); break;
    case 0x18: Armed(*partition, 2); break;
    case 0x20: partition->ClearState(CSecPartition::kAlarm); break;
    case 0x21: case 0x22: zone->Bypassed(code == 0x21); Recompute(zone); break;
    case 0x2B: case 0x2C: zone->Faulted(code == 0x2B); Recompute(zone); break;
    default: break;
    }
    RebuildFaults(before);
    Trace("EVENT NOTIFICATION 0x%02X:%d", code, field);
}
