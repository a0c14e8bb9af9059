// What the panel's replies mean for the partitions, zones and faults. Every reply's data is
// checked against the length its decoder reads before it is decoded.
#include <cstring>
#include <string>

#include "drivers/boschdrv/boschcontroller.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kZoneBitmapBytes = 31;
constexpr int kZoneTextBytes = 16;
constexpr int kZoneConfigurationBytes = 62;
constexpr int kCombinedStatusBytes = 80;
constexpr std::uint8_t kCombinedStatus = 29;
constexpr int kUnusedPoint = 3;
constexpr int kOnBoardPoints = 8;

// Bit 15 down to bit 0 of the fault word.
constexpr const char* kFaultTexts[16] = {
    "Event Log Threshold", "Event Log Wrapped", "Point Bus Failure", "Valid Local Access", "RF Receiver Trouble", "Failed to call RAM",
    "User Tamper Code", "User Tamper Code", "Receiver Communication Fail", "Reserved", "AC Failed", "Battery is Missing",
    "Battery is Low", "Parameter Checksum Fail", "Phone Line Failed", "Extra RF Point"};

// The data each reply type needs; 0 for a type with no data to decode, -1 for one not handled.
int DataNeeded(std::uint8_t type) {
    switch (type) {
        case 8: return kZoneBitmapBytes;
        case 9: return 2;
        case 10: return CBoschController::kAreas;
        case 13: return kZoneTextBytes;
        case 16: return kZoneConfigurationBytes;
        case 19: return 2;
        case 20: return kCombinedStatusBytes;
        case 21: return 1;
        case 250: return 0;
        case 252: return 1;
        default: return -1;
    }
}

// The area's bit in the panel's area bytes: bit 7 for area 1 down to bit 0 for area 8.
bool AreaBit(std::uint8_t byte, int area) { return (byte >> (8 - area) & 1) != 0; }

void NotifyChanged(bool interface) {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    system->NotifyWrite();
    system->NotifyConfigChanged();
    if (interface) system->NotifyInterfaceChanged();
}

}  // namespace

void CBoschController::ProcessMessage(const std::uint8_t* frame, int length) {
    if (length < 3) return;
    m_nTimeouts = 0;
    // No lock is held across a reply: its notifications take the system's lock, under which the
    // house is saved through the security lock.
    SetStateEverywhere(CSecPartition::kLinkLost, false);
    if (TraceOn()) {
        CQMString hex = CTraceServer::HEXString(frame, length);
        hex.ConvertTochar();
        Trace("IN:   %s", static_cast<const char*>(hex));
    }
    const std::uint8_t type = frame[0];
    const std::uint8_t* data = frame + 2;
    const int nData = length - 3;
    const int needed = DataNeeded(type);
    if (needed < 0) return;
    if (nData < needed) {
        Trace("Short reply %d: %d data bytes of %d", type, nData, needed);
        return;
    }
    switch (type) {
        case 8: return ZoneBitmap(data, true);
        case 9: return FaultWord(data);
        case 10: return ArmingStates(data);
        case 13: return ZoneText(data);
        case 16: return ZoneConfiguration(data);
        case 19: return AlarmBytes(data);
        case 20:
            if (data[0] != kCombinedStatus) return AssertWrap("bosch", 597);
            FaultWord(data + 1);
            ArmingStates(data + 3);
            ReadyByte(data[11]);
            AlarmBytes(data + 12);
            ZoneBitmap(data + 18, true);
            ZoneBitmap(data + 49, false);
            return;
        case 21: return ReadyByte(data[0]);
        case 250: return Trace(". ACK");
        case 252: return Trace(". NACK, error %02d", data[0]);
    }
}

void CBoschController::FaultWord(const std::uint8_t* data) {
    const unsigned word = static_cast<unsigned>(data[0]) << 8 | data[1];
    if (word == m_nFaultWord) return;
    m_nFaultWord = word;
    RemoveAllFaults();
    for (int bit = 15; bit >= 0; --bit)
        if (word >> bit & 1) AddFault(CQMString(kFaultTexts[15 - bit]));
    SetNewStatus();
}

CSecPartition* CBoschController::AreaPartition(int area) {
    if (CSecPartition* partition = PartitionByCtlrID(area)) return partition;
    CSecPartition* partition = AddNewPartition();
    if (!partition) return nullptr;
    partition->CtlrPartition(area);
    partition->CtlrUser(area);
    partition->SetState(CSecPartition::kReady, true);
    // Made from the panel's own reply: the link is there.
    partition->SetState(CSecPartition::kLinkLost, false);
    partition->Name(CQMString(("Auto Detect Partition " + std::to_string(area)).c_str()));
    NotifyChanged(true);
    Trace("Adding Partition %d", area);
    return partition;
}

void CBoschController::ArmingStates(const std::uint8_t* data) {
    constexpr int kDelays = CSecPartition::kEntryDelay | CSecPartition::kExitDelay;
    for (int area = 1; area <= kAreas; ++area) {
        const std::uint8_t state = data[area - 1];
        if (state == 0) continue;
        CSecPartition* partition = AreaPartition(area);
        if (!partition) continue;
        // The arming mode each state arms in (0: the mode stays), the bits it sets and clears.
        struct CArming {
            int mode, set, clear;
        };
        static constexpr CArming kStates[] = {
            {0, 0, 0},
            {1, CSecPartition::kArmed, kDelays},
            {4, CSecPartition::kArmed, kDelays},
            {3, CSecPartition::kArmed, kDelays},
            {0, 0, kDelays | CSecPartition::kArmed},
            {1, CSecPartition::kEntryDelay | CSecPartition::kArmed, 0},
            {3, CSecPartition::kEntryDelay | CSecPartition::kArmed, 0},
            {1, CSecPartition::kExitDelay | CSecPartition::kArmed, 0},
            {3, CSecPartition::kExitDelay | CSecPartition::kArmed, 0},
            {2, CSecPartition::kArmed, kDelays},
        };
        if (state >= std::size(kStates)) continue;
        const CArming& arming = kStates[state];
        if (arming.mode) partition->ArmingMode(arming.mode);
        if (arming.clear) partition->SetState(arming.clear, false);
        if (arming.set) partition->SetState(arming.set, true);
    }
}

void CBoschController::ReadyByte(std::uint8_t ready) {
    for (int area = 1; area <= kAreas; ++area)
        if (CSecPartition* partition = PartitionByCtlrID(area)) partition->SetState(CSecPartition::kReady, !AreaBit(ready, area));
}

void CBoschController::AlarmBytes(const std::uint8_t* data) {
    for (int area = 1; area <= kAreas; ++area)
        if (CSecPartition* partition = PartitionByCtlrID(area)) {
            partition->SetState(CSecPartition::kFire, AreaBit(data[0], area));
            partition->SetState(CSecPartition::kAlarm, AreaBit(data[0], area) || AreaBit(data[1], area));
        }
}

void CBoschController::ZoneBitmap(const std::uint8_t* data, bool bypass) {
    for (int point = 1; point <= kPoints; ++point) {
        CSecZone* zone = ZoneByCtlrID(point);
        if (!zone) continue;
        const bool on = (data[(point - 1) / 8] >> (7 - (point - 1) % 8) & 1) != 0;
        if (bypass) zone->Bypassed(on);
        else zone->Faulted(on);
    }
}

void CBoschController::ZoneText(const std::uint8_t* data) {
    const int awaited = m_nAwaitedZone;
    if (awaited < 0) AssertWrap("bosch", 614);
    std::string name(reinterpret_cast<const char*>(data), kZoneTextBytes);
    name.erase(std::min(name.find('\0'), name.size()));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    Trace("ZONE NAME: %d %s", awaited, name.c_str());
    CSecZone* zone = awaited < 0 ? nullptr : ZoneByCtlrID(awaited);
    const CQMString text(name.c_str());
    if (!zone || zone->Name() == text) return;
    zone->Name(text, 1);
    NotifyChanged(false);
}

void CBoschController::ZoneConfiguration(const std::uint8_t* data) {
    for (int i = 0; i < kZoneConfigurationBytes; ++i)
        for (int k = 0; k < 4; ++k) {
            const int point = 4 * i + k + 1;
            const bool used = point <= kOnBoardPoints || (data[i] >> (2 * k) & 3) != kUnusedPoint;
            if (used && !ZoneByCtlrID(point) && !AddPoint(point)) break;
        }
}

bool CBoschController::AddPoint(int point) {
    CSecZone* zone = AddNewZone();
    if (!zone) return false;
    zone->CtlrZone(point);
    const std::string name = "Auto Detect Zone " + std::to_string(point);
    Trace("Adding New Zone: %s", name.c_str());
    for (int i = 0; i < NPartitions(); ++i) zone->AddToPartition(Partition(i)->ID());
    zone->Name(CQMString(name.c_str()), 1);
    NotifyChanged(true);
    auto request = std::make_unique<CBoschCommand>(CBoschCommand::kPanelRequest);
    request->Append(4);
    request->Append(static_cast<std::uint8_t>(point));
    QueuePoll(std::move(request));
    return true;
}
