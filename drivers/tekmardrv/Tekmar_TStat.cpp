/*
 * Translates between one thermostat's network messages and the core's climate model. Poll queues
 * requests, ProcessReport stores the answers and registers them with the core, and SetHVACState
 * and ChangeSetpoint queue updates for changes made in the core. The capability flags from the
 * attributes report decide which set points are asked for, accepted and sent, so none of that
 * happens until the first such report. Timeout marks, one per method, are set by the interface and
 * cleared by reports; while one is set, a mode report cannot change the registered state.
 * m_clientLock guards the reports, set point changes and tracing.
 */
#include "drivers/tekmardrv/Tekmar_TStat.h"

#include "drivers/infrastructure_drv/numberconvert.h"
#include "drivers/tekmardrv/Tekmar_Interface_COM.h"
#include "drivers/tekmardrv/messagetekmar.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "Tekmar_TStat";
constexpr int kIsMarkedLine = 74;
constexpr int kMarkLine = 80;
constexpr int kClearMarkLine = 88;
constexpr int kUnsendableStateLine = 193;
constexpr int kHeatSetpointLine = 219;
constexpr int kCoolSetpointLine = 268;
constexpr int kReportLine = 418;
constexpr int kTraceLine = 672;
constexpr int kClimateFamily = 4;
// Attribute bits.
constexpr int kHeatBit = 0x01;
constexpr int kCoolBit = 0x02;
constexpr int kSlabBit = 0x04;
constexpr int kFanBit = 0x08;
// HVACFlags the device types set and clear.
constexpr int kTypeFlag100101 = 0x80;
constexpr int kTypeFlag100102 = 0x100;
constexpr std::uint32_t kType100101 = 100101;
constexpr std::uint32_t kType100102 = 100102;
constexpr int kBridgeClientWord = 9999;

// The core's HVAC states and the thermostat's modes, index by index.
struct ModeRow {
    int state;
    int mode;
    const char* text;
};
// The two numberings differ: state 4 is mode 2 and state 6 is mode 4. State 5 has no row, so it
// cannot be sent.
constexpr ModeRow kModes[] = {{0, 0, "Off "}, {1, 1, "Heat"}, {4, 2, "Auto"}, {3, 3, "Cool"}, {6, 4, "Vent"}};

// Null for a state without a row; SetHVACState then refuses the change.
const ModeRow* RowOfState(int state) {
    for (const ModeRow& row : kModes)
        if (row.state == state) return &row;
    return nullptr;
}

// Null for an unknown mode, which ProcessReport registers as lost and TraceStatus prints as
// "Unkn".
const ModeRow* RowOfMode(int mode) {
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return &row;
    return nullptr;
}

// The names are padded to ten characters for the trace columns.
const char* StateText(int state) {
    switch (state) {
        case 0: return "STATE_OFF ";
        case 1: return "STATE_HEAT";
        case 3: return "STATE_COOL";
        case 4: return "STATE_AUTO";
        case 5: return "STATE_BAD ";
        case 6: return "STATE_VENT";
        default: return "UNKNOWN   ";
    }
}

const char* DemandText(int demand) {
    switch (demand) {
        case 0: return "Idling ";
        case 1: return "Heating";
        case 3: return "Cooling";
        default: return "Unknown";
    }
}

// A set point byte (half degrees Celsius) in whole degrees Fahrenheit.
int SetpointDegrees(int halfDegrees) { return RoundToInt(CelsiusToFahrenheit(halfDegrees * 0.5)); }

// A set point as the thermostat takes it: twice its exact Celsius value, rounded; -1 for none.
int HalfDegrees(const CTemp& temp) { return temp.IsValid() ? RoundToInt(temp.T(CTemp::kCelsius, 2) / 50.0) : -1; }

}  // namespace

CThermostatTekmar::CThermostatTekmar(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {
    m_nClientSetting1 = kBridgeClientWord;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    for (int& mark : m_nTimeoutMarks) mark = 0;
}

// Null when there is no manager or it is another kind of interface, so callers test it before
// queuing.
CInterfaceTekmar_COM* CThermostatTekmar::TekmarInterface() const { return dynamic_cast<CInterfaceTekmar_COM*>(Manager()); }

int CThermostatTekmar::ReadData(CQMFile* file, int version) {
    // The client's part is read before the climate part, the order in which WriteData writes them.
    // A failure in the first skips the second.
    return ReadClientData(file, version) && CHVACSystem_CoolHeat::ReadData(file, version) ? 1 : 0;
}

int CThermostatTekmar::WriteData(CQMFile* file, int version) {
    // Changing this order means changing ReadData with it, or stored data is read into the wrong
    // fields.
    return WriteClientData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

// Indexes start at 1 and slots at 0, so index 20 uses slot 19. The line argument tells the callers
// apart in the assertion.
int* CThermostatTekmar::Mark(int number, int line) {
    const int index = CTekmarMethod::Index(number);
    if (index < 1 || index > CTekmarMethod::kNIndexed) {
        AssertWrap(kSource, line);
        return nullptr;
    }
    return &m_nTimeoutMarks[index - 1];
}

int CThermostatTekmar::IsTimeoutMarked(int number) {
    const int* mark = Mark(number, kIsMarkedLine);
    // A method without a slot counts as not marked.
    return mark ? *mark : 0;
}

void CThermostatTekmar::MarkTimeout(int number) {
    if (int* mark = Mark(number, kMarkLine)) *mark = 1;
}

void CThermostatTekmar::ClearTimeoutMark(int number) {
    if (int* mark = Mark(number, kClearMarkLine)) *mark = 0;
}

// Tells whether some method is still waiting for a report after a timeout, which holds back the
// state in ProcessReport.
int CThermostatTekmar::AnyTimeoutMarked() const {
    for (int mark : m_nTimeoutMarks)
        if (mark) return 1;
    return 0;
}

void CThermostatTekmar::RegisterEventServer() {
    CHVACSystem_CoolHeat::RegisterEventServer();
    CEventServer::CheckEvent(ID(), 2325, kClimateFamily, 0);
    CEventServer::CheckCondition(ID(), 3513, kClimateFamily);
    CEventServer::CheckCommand(ID(), 1412, kClimateFamily, 1);
}

int CThermostatTekmar::Poll() {
    CInterfaceTekmar_COM* bus = TekmarInterface();
    if (!bus) return 0;
    const int address = DeviceNetID();
    // Commands with address 0 are not for a thermostat, so one without an address asks nothing,
    // though it is still traced and the result is still 1.
    if (address > 0) {
        const auto ask = [&](CTekmarMethod* method) { bus->QueueNewCommand(kTekmarRequest, method, CInterfaceTekmar_COM::kStatusQuery, 0); };
        // Asked in each poll until a type other than 0 has been reported.
        if (m_nDeviceType == 0) ask(new CTekmarMethod_DeviceType(address, 0));
        ask(new CTekmarMethod_DeviceAttributes(address, 0));
        ask(new CTekmarMethod_ModeSetting(address, 0));
        ask(new CTekmarMethod_ActiveDemand(address, 0));
        ask(new CTekmarMethod_CurrentTemperature(address, 0));
        // These flags come from the attributes report requested above, so a new thermostat's set
        // points are first asked for in a poll after that report. The 0 fills the value field of a
        // request.
        if (m_bHeat) ask(new CTekmarMethod_HeatSetpoint(address, kSetpointSlot, 0));
        if (m_bCool) ask(new CTekmarMethod_CoolSetpoint(address, kSetpointSlot, 0));
        if (m_bSlab) ask(new CTekmarMethod_SlabSetpoint(address, kSetpointSlot, 0));
    }
    if (CTraceProducer::TraceOn()) TraceStatus();
    return 1;
}

void CThermostatTekmar::ProcessReport(const CTekmarReport& report) {
    CQMCriticalLock lock(m_clientLock, kSource, kReportLine);
    const CTekmarMethod& method = report.Method();
    // Cleared before the report is handled, so that a mode report's own mark does not make
    // AnyTimeoutMarked hold back the state below.
    ClearTimeoutMark(method.Number());
    const int scale = Scale();
    if (const auto* attributes = dynamic_cast<const CTekmarMethod_DeviceAttributes*>(&method)) {
        // Bits of 0x0B mean heating, cooling and a fan, but no slab.
        const int bits = attributes->Attributes();
        m_bHeat = bits & kHeatBit ? 1 : 0;
        m_bCool = bits & kCoolBit ? 1 : 0;
        m_bSlab = bits & kSlabBit ? 1 : 0;
        m_bFan = bits & kFanBit ? 1 : 0;
        // Auto needs cooling and some kind of heating: 0x06 (cooling and slab) offers it, 0x05
        // (heating and slab) does not.
        if ((m_bHeat || m_bSlab) && m_bCool) SetHVACFlags(HVACFlags() | kAutoOffered);
    } else if (const auto* mode = dynamic_cast<const CTekmarMethod_ModeSetting*>(&method)) {
        m_nMode = mode->Mode();
        const ModeRow* row = RowOfMode(m_nMode);
        // With another method still marked the mode is stored but not registered, so a thermostat
        // that answers only in part does not leave the lost state.
        if (!AnyTimeoutMarked()) RegisterHVACState(row ? row->state : kLost);
    } else if (const auto* demand = dynamic_cast<const CTekmarMethod_ActiveDemand*>(&method)) {
        m_nDemand = demand->Demand();
        // Both relays are registered at each report, so a change from heating to cooling turns one
        // off as the other goes on.
        RegisterHeatRelayOn(m_nDemand == 1 ? 1 : 0);
        RegisterCoolRelayOn(m_nDemand == 3 ? 1 : 0);
    } else if (const auto* room = dynamic_cast<const CTekmarMethod_CurrentTemperature*>(&method)) {
        // Tenths of a degree from an offset of 850, as for the outdoor temperature: 1550 gives 70.
        m_nRoomTemp = RoundToInt((room->Temperature() - 850) * 0.1);
        RegisterRoomTemp(CTemp(scale, m_nRoomTemp, 0));
    } else if (const auto* address = dynamic_cast<const CTekmarMethod_TakingAddress*>(&method)) {
        // Later reports are matched to the thermostat by this address, so the system is told of
        // the change.
        SetDeviceNetID(address->NewAddress());
        if (CSystem* system = CSystem::Instance()) {
            system->NotifyConfigChanged();
            system->NotifyWrite();
        }
    } else if (const auto* type = dynamic_cast<const CTekmarMethod_DeviceType*>(&method)) {
        m_nDeviceType = type->DeviceType();
        // Type 100101 sets its flag while type 100102 clears a different one; other types leave
        // the flags alone.
        if (m_nDeviceType == kType100101) SetHVACFlags(HVACFlags() | kTypeFlag100101);
        if (m_nDeviceType == kType100102) SetHVACFlags(HVACFlags() & ~kTypeFlag100102);
    } else {
        OnSetpointReport(report);
    }
}

void CThermostatTekmar::OnSetpointReport(const CTekmarReport& report) {
    const int scale = Scale();
    const CTekmarMethod& method = report.Method();
    if (const auto* heat = dynamic_cast<const CTekmarMethod_HeatSetpoint*>(&method)) {
        // Without the capability, or with the value for no set point, the last known set point
        // stands.
        if (!m_bHeat || heat->Setpoint() == CTekmarMethod_HeatSetpoint::kNone) return;
        // A byte of 42 is 21.0 degrees Celsius, or 69.8 Fahrenheit, and is stored as 70.
        m_nHeatSetpoint = SetpointDegrees(heat->Setpoint());
        RegisterHeatSetpoint(CTemp(scale, m_nHeatSetpoint, 0));
    } else if (const auto* cool = dynamic_cast<const CTekmarMethod_CoolSetpoint*>(&method)) {
        if (!m_bCool || cool->Setpoint() == CTekmarMethod_CoolSetpoint::kNone) return;
        m_nCoolSetpoint = SetpointDegrees(cool->Setpoint());
        RegisterCoolSetpoint(CTemp(scale, m_nCoolSetpoint, 0));
    } else if (const auto* slab = dynamic_cast<const CTekmarMethod_SlabSetpoint*>(&method)) {
        if (!m_bSlab || slab->Setpoint() == CTekmarMethod_SlabSetpoint::kNone) return;
        m_nSlabSetpoint = SetpointDegrees(slab->Setpoint());
        // The slab's set point is registered as the core's heat set point; ChangeSetpoint goes the
        // other way and sends the heat set point to the slab.
        RegisterHeatSetpoint(CTemp(scale, m_nSlabSetpoint, 0));
    }
}

int CThermostatTekmar::SetHVACState(int state) {
    CInterfaceTekmar_COM* bus = TekmarInterface();
    // The base class is called first and may refuse the state. It is called even when there is no
    // interface, though the result is then 0.
    if (!CHVACSystem_CoolHeat::SetHVACState(state) || !bus) return 0;
    // Already in this state, so nothing is sent.
    if (state == GetState().hvacState) return 1;
    const ModeRow* row = RowOfState(state);
    if (!row) {
        AssertWrap(kSource, kUnsendableStateLine);
        return 0;
    }
    // The configure state puts the update ahead of waiting status queries. State 4 goes out as
    // mode 2.
    bus->QueueNewCommand(kTekmarUpdate, new CTekmarMethod_ModeSetting(DeviceNetID(), row->mode), CInterfaceTekmar_COM::kConfigureNode, 0);
    // Registered at once rather than on confirmation; a later mode report brings the thermostat's
    // own answer.
    RegisterHVACState(state);
    return 1;
}

int CThermostatTekmar::ChangeSetpoint(const CTemp& temp, const CTemp& held, bool cool, int line) {
    CInterfaceTekmar_COM* bus = TekmarInterface();
    if (!bus) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, line);
    // Worked out before the base class takes the new set point, so that it is the old value even
    // if held refers to the stored one.
    const int old = HalfDegrees(held);
    if (!(cool ? CHVACSystem_CoolHeat::CoolSetpoint(temp) : CHVACSystem_CoolHeat::HeatSetpoint(temp))) return 0;
    // 70 degrees Fahrenheit is 21.11 Celsius: 2111 / 50 = 42.2, sent as 42. Read back, 42 gives 70
    // again.
    const int now = HalfDegrees(temp);
    // An equal value needs no message, and -1 stands for an invalid temperature, which must not be
    // sent. Both count as success, as the base class has accepted the set point.
    if (now == old || now < 0) return 1;
    const int address = DeviceNetID();
    const auto update = [&](CTekmarMethod* method) { bus->QueueNewCommand(kTekmarUpdate, method, CInterfaceTekmar_COM::kConfigureNode, 0); };
    if (cool) {
        // Without cooling nothing is queued, and the result is still 1.
        if (m_bCool) update(new CTekmarMethod_CoolSetpoint(address, kSetpointSlot, now));
        return 1;
    }
    // A thermostat with both kinds of heating gets two updates with the same value.
    if (m_bHeat) update(new CTekmarMethod_HeatSetpoint(address, kSetpointSlot, now));
    if (m_bSlab) update(new CTekmarMethod_SlabSetpoint(address, kSetpointSlot, now));
    return 1;
}

int CThermostatTekmar::HeatSetpoint(const CTemp& temp) { return ChangeSetpoint(temp, HeatSP(), false, kHeatSetpointLine); }

int CThermostatTekmar::CoolSetpoint(const CTemp& temp) { return ChangeSetpoint(temp, CoolSP(), true, kCoolSetpointLine); }

void CThermostatTekmar::TraceStatus() {
    CQMCriticalLock lock(m_clientLock, kSource, kTraceLine);
    // One character per method and a final zero from the initializer, which ends the string.
    char marks[CTekmarMethod::kNIndexed + 1] = {};
    for (int i = 0; i < CTekmarMethod::kNIndexed; ++i) marks[i] = m_nTimeoutMarks[i] ? 'X' : '.';
    const int state = GetState().hvacState;
    const int address = DeviceNetID();
    // For a lost thermostat dots replace the stored readings, which may be out of date, but the
    // marks are still shown.
    if (state == kLost) {
        Trace("#%04d %s (....)  .... .......  ....  .... .... .... %s", address, StateText(state), marks);
        return;
    }
    const ModeRow* mode = RowOfMode(m_nMode);
    Trace("#%04d %s (%c%c%c%c)  %s %s  %3dF  %3dF %3dF %3dF %s", address, StateText(state), m_bHeat ? 'H' : '.', m_bCool ? 'C' : '.',
          m_bSlab ? 'S' : '.', m_bFan ? 'F' : '.', mode ? mode->text : "Unkn", DemandText(m_nDemand), m_nRoomTemp, m_nHeatSetpoint,
          m_nCoolSetpoint, m_nSlabSetpoint, marks);
}
