// What the controller's replies and events mean for the partitions, zones and faults.
#include "drivers/haidrv/haievent.h"
#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitroubles.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/io/ioserver.h"
#include "varkel/lighting/lightingserver.h"

namespace {

constexpr int kHumidityZone = 84;
// A zone alarm while the partition is not in alarm.
constexpr int kUnarmedAlarm = CSecPartition::kEntryDelay;
constexpr int kDelay = CSecPartition::kExitDelay;
constexpr int kFaulted = CSecPartition::kReadyToo;
constexpr int kEmergency = CSecPartition::kFire;

}  // namespace

void CHAISecurity::ZoneStatus(int firstZone, const std::uint8_t* pairs, int count) {
    if (!PartitionByCtlrID(1) && !AddPartition(1)) return;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        CSecZone* zone = ZoneByCtlrID(firstZone + i);
        if (!zone) continue;
        const std::uint8_t status = pairs[2 * i];
        const std::optional<HAIZoneStatus> state = HAIDecodeZoneStatus(status);
        if (!state) continue;
        // A zone never reported before is shown at once.
        const bool fresh = m_reported.insert(zone->CtlrZone()).second;
        const bool differs = zone->Faulted() != state->faulted || zone->Alarm() != state->alarm || zone->Trouble() != state->trouble ||
                             zone->DataReady() != state->ready || zone->Bypassed() != state->bypassed;
        zone->Faulted(state->faulted);
        zone->Trouble(state->trouble);
        zone->Alarm(state->alarm);
        zone->DataReady(state->ready);
        zone->Bypassed(state->bypassed);
        zone->UserData(status);
        if (differs || fresh) {
            Trace("Zone State Changed");
            changed = true;
        }
    }
    if (changed) UpdatePartitionSummaries();
}

// A zone that is not ready is one whose status says so: the zone's ready flag above.
void CHAISecurity::UpdatePartitionSummaries() {
    for (int i = 0; i < NPartitions(); ++i) {
        CSecPartition* partition = Partition(i);
        if (!partition) continue;
        bool alarm = false, unarmedAlarm = false, faulted = false, ready = true;
        for (int z = 0; z < NZones(); ++z) {
            CSecZone* zone = Zone(z);
            if (!zone || !zone->IsInPartitionExclusive(partition->ID())) continue;
            if (zone->Alarm()) (partition->HasState(CSecPartition::kAlarm) ? alarm : unarmedAlarm) = true;
            if (zone->Faulted()) faulted = true;
            if (!zone->DataReady()) {
                ready = false;
                Trace("Zone Not Ready : %s", HAIText(zone->Name()).c_str());
            }
        }
        partition->SetState(kUnarmedAlarm, unarmedAlarm);
        partition->SetState(CSecPartition::kReady, ready);
        partition->SetState(CSecPartition::kAlarm, alarm);
        partition->SetState(kFaulted, faulted);
    }
}

void CHAISecurity::Troubles(const std::vector<std::uint8_t>& points) {
    CHAIInterface* link = Link();
    if (!link) return;
    const HAITroubles troubles = HAIDecodeTroubles(points, link->Model(), link->Figures().areas);
    RemoveAllFaults();
    for (const std::string& text : troubles.faults) AddFault(CQMString(text.c_str()));
    for (std::size_t i = 0; i < troubles.areaEmergency.size(); ++i)
        if (CSecPartition* partition = PartitionByCtlrID(static_cast<int>(i) + 1)) partition->SetState(kEmergency, troubles.areaEmergency[i] != 0);
    SetNewStatus();
}

void CHAISecurity::AreaModes(const std::uint8_t* modes, int areas) {
    for (int area = 1; area <= areas; ++area) {
        CSecPartition* partition = PartitionByCtlrID(area);
        if (!partition) continue;
        const int mode = modes[area - 1];
        partition->ArmingMode(mode);
        partition->SetState(CSecPartition::kArmed, mode >= 1 && mode <= 6);
    }
}

void CHAISecurity::Temperatures(int firstZone, const std::uint8_t* records, int count) {
    for (int i = 0; i < count; ++i) {
        const std::optional<int> degrees = HAIFahrenheit(records[4 * i + 1]);
        CSecZone* zone = ZoneByCtlrID(firstZone + i);
        if (!degrees || !zone) continue;
        const bool changed = zone->UserData32() != *degrees;
        if (changed) {
            zone->UserData32(*degrees);
            CIOServer::RegisterNumericChange(zone->ID());
        }
        const CTemp temp(CTemp::kFahrenheit, *degrees, 0);
        CHVACServer::RegisterOutsideTemp(temp, zone->ID());
        const int type = SetupOf(zone->CtlrZone()).type;
        if (type == kHumidityZone) CHVACServer::RegisterOutsideHumidity(*degrees, zone->ID());
        else if (IsNumericType(type)) CHVACServer::RegisterOutsideTemp(temp, zone->ID());
        Trace("Zone %s at %d F Changed = %d", HAIText(zone->Name()).c_str(), *degrees, changed ? 1 : 0);
    }
}

CHAILightingController* CHAISecurity::Lighting() const {
    CHAIInterface* link = Link();
    return link ? link->LightingController() : nullptr;
}

void CHAISecurity::Event(std::uint8_t high, std::uint8_t low) {
    Trace("Event %02X %02X", high, low);
    const HAIEvent event = HAIDecodeEvent(high, low);
    switch (event.kind) {
    case HAIEvent::kButton:
        for (const CHAIObject& button : m_buttons)
            if (button.number == event.number) CEventServer::RegisterEvent(button.id, kButtonEvent, 0);
        return;
    case HAIEvent::kZone:
        Trace("Zone State Changed");
        if (CSecZone* zone = ZoneByCtlrID(event.number)) zone->Faulted(event.on);
        UpdatePartitionSummaries();
        return;
    case HAIEvent::kAlarm:
        Trace("Alarm Active");
        if (CSecPartition* partition = PartitionByCtlrID(event.number)) {
            if (event.emergency) partition->SetState(kEmergency);
            partition->SetState(CSecPartition::kAlarm);
        }
        return;
    case HAIEvent::kArming:
        Trace("Arming State Changed");
        if (CSecPartition* partition = PartitionByCtlrID(event.number)) {
            if (event.mode == 0) {
                partition->ClearState(CSecPartition::kArmed | kUnarmedAlarm | kDelay | CSecPartition::kAlarm);
            } else {
                partition->ArmingMode(event.mode);
                partition->SetState(CSecPartition::kArmed);
            }
            partition->SetState(kDelay, event.delay && partition->HasState(CSecPartition::kArmed));
        }
        return;
    case HAIEvent::kUnit:
        if (CHAILightingController* lighting = Lighting())
            if (CHAILightDevice* unit = lighting->UnitByNumber(event.number)) lighting->SetUnitState(unit, event.on ? CLightingDevice::kOn : CLightingDevice::kOff);
        return;
    case HAIEvent::kLightingUnit:
    case HAIEvent::kKeypadButton:
        Trace("ALC Unit Change Unit %d State %d", event.number, high);
        if (CHAILightingController* lighting = Lighting()) {
            if (CHAILightDevice* unit = lighting->UnitByNumber(event.number); unit && event.kind == HAIEvent::kLightingUnit)
                unit->QMState(event.on ? CLightingDevice::kOn : CLightingDevice::kOff);
            if (event.kind == HAIEvent::kKeypadButton) Trace("Keypad button Press");
            CLightingServer::UpdateScenes(1);
        }
        return;
    default:
        return;
    }
}
