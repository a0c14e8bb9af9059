// The VISTA-128FBP's variant: 19-character events with a three-digit number and the partition
// digit, its own code set, and arm and disarm commands that name the partition.
#include "drivers/ademcodrv/ademcocontrollerfbp.h"

#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr CAdemcoController::CVariant kFBP{"AdemcoControllerFBP", 108, 19, true, true};
// Two code digits, three number digits and three characters that ProcessEvent never reads come
// before it: 2 + 3 + 3 = 8.
constexpr std::size_t kPartitionDigit = 8;

}  // namespace

CAdemcoControllerFBP::CAdemcoControllerFBP(CSystemComponentDef* def) : CAdemcoController(def, kFBP) {}

bool CAdemcoControllerFBP::QueueArmCommand(char subtype, int user, const std::string& code, int partition) {
    // A refused code queues nothing, and the caller learns of it only from the false.
    if (!Sendable(code)) return false;
    char data[32];
    // User 1, code 1234 and partition 2 give "01123402000000": the partition goes out as a fixed 0
    // and its own digit.
    std::snprintf(data, sizeof data, "%02d%s0%d000000", user, code.substr(0, 4).c_str(), partition);
    QueueArm(subtype, data);
    return true;
}

// Code (two hexadecimal digits), the zone or user number (three), and the partition at 8.
void CAdemcoControllerFBP::ProcessEvent(const std::string& data) {
    TraceEvent(data);
    // Hex gives -1 for a missing or non-hexadecimal digit, so the check below also drops events
    // too short to reach the partition.
    const int code = Hex(data, 0, 2), number = Hex(data, 2, 3), partitionNumber = Hex(data, kPartitionDigit, 1);
    if (code < 0 || number < 0 || partitionNumber < 0) return;
    // A fire alarm or a fault may name a zone not seen before, which has to exist before the
    // lookup below; the other codes never make one.
    if ((code == 0x01 || code == 0xF5) && !DetectZone(number, code == 0x01)) return;
    CSecZone* zone = ZoneByCtlrID(number);
    if (code == 0x01 || code == 0x41 || code == 0xF5 || code == 0xF6) {
        if (IgnoredPastZones(number)) return;
        if (!zone) return AssertWrap("AdemcoControllerFBP", 271);
        // The event's own digit picks the partition, yet an event for a zone in no partition or in
        // several is dropped.
        if (zone->Partitions().size() != 1) return;
    }
    CSecPartition* partition = PartitionByCtlrID(partitionNumber);
    if (!partition) {
        Trace("ERROR: No Partition");
        return AssertWrap("AdemcoControllerFBP", 298);
    }
    const int before = FaultWord();
    switch (code) {
    case 0x01: FireAlarm(*partition); if (zone) zone->Faulted(true); break;
    // Codes 0x02 and 0x51 don't go through the zone checks above, so zone can be null here.
    case 0x02: AlarmCleared(*partition); if (zone) zone->Faulted(false); break;
    case 0x11: case 0x21: case 0x31: case 0x61: Alarm(*partition); break;
    case 0x41: case 0x51: Alarm(*partition); if (zone) zone->Faulted(true); break;
    case 0x03: SetFaultBit(2, true); break;
    case 0x04: SetFaultBit(2, false); break;
    case 0x1B: SetFaultBit(8, true); break;
    case 0x1C: SetFaultBit(8, false); break;
    case 0x71: SetFaultBit(16, true); break;
    case 0x72: SetFaultBit(16, false); break;
    case 0x89: SetFaultBit(1, true); break;
    case 0x8A: SetFaultBit(1, false); break;
    case 0x29: case 0x2A: ClearFaults(); break;
    case 0x05: case 0x06:
        // Returning ahead of RebuildFaults loses nothing, as these two codes leave the fault word
        // alone.
        if (!zone) return;
        zone->Bypassed(code == 0x05);
        Recompute(zone);
        break;
    case 0x07: Armed(*partition, 2); break;
    case 0x08: Disarmed(*partition); break;
    case 0xB7: Armed(*partition, 1); break;
    case 0x0F: Delays(*partition); break;
    case 0x20: partition->ClearState(CSecPartition::kAlarm); break;
    case 0xF5: case 0xF6:
        if (!zone) return;
        zone->Faulted(code == 0xF5);
        Recompute(zone);
        break;
    default: break;
    }
    RebuildFaults(before);
    Trace("EVENT NOTIFICATION 0x%02X:%d", code, number);
}
