/*
 * Carries one zone's values between the core and the bus rows that the interface caches. Readings
 * come in through the Register methods, UpdateActivity and OnZoneFlags and are passed on to the
 * core. Core changes go the other way: the base class accepts them, a clone of the cached row is
 * altered and queued, and the cached row is then brought into line. The override, hold, out and
 * off flags drive the state machine, whose actions report to the core by a path that queues
 * nothing. Week schedules go out as one block per day.
 */
#include "drivers/carrierdrv/thermostatczii.h"

#include <memory>
#include <mutex>

#include "drivers/carrierdrv/CZII_DataBlock.h"
#include "drivers/carrierdrv/interfaceczii_com.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

// Goes with the numbers below into AssertWrap and CQMCriticalLock to mark the place of a call. The
// numbers are fixed values, not __LINE__, so moving code does not change them.
constexpr const char* kSource = "CZII_TStat";
constexpr int kRefusedStateLine = 319;
constexpr int kRefusedFanLine = 404;
constexpr int kHeatSetpointLine = 465;
constexpr int kCoolSetpointLine = 542;
constexpr int kNotCoolHeatGroupLine = 657;
constexpr int kNotCoolHeatProgramLine = 851;
constexpr int kNotCoolHeatPeriodLine = 871;
constexpr int kStatusLine = 918;
constexpr int kNoProgramTodayLine = 1154;
// The core's meaning of this client setting; the driver only sets it.
constexpr int kBridgeClientWord = 8;
// WriteSchedule packs its bytes at the literal offsets 4, 8 and 12, which hold only for four
// periods; the two must change together.
constexpr int kPeriods = 4;

// The core's HVAC state of a bus mode.
int CoreState(int mode) {
    // Heat and emergency heat both become 1, and BusMode turns 1 into kHeat, so emergency heat
    // does not survive a round trip. kNoMode takes the default and reads as lost.
    switch (mode) {
        case CThermostatCZII::kHeat:
        case CThermostatCZII::kEmergencyHeat: return 1;
        case CThermostatCZII::kCool: return 3;
        case CThermostatCZII::kAuto: return 4;
        case CThermostatCZII::kOff: return 0;
        default: return CHVACSystem::kLost;
    }
}

// The bus mode of a core HVAC state; -1 for one the bus has not.
int BusMode(int state) {
    switch (state) {
        case 0: return CThermostatCZII::kOff;
        case 1: return CThermostatCZII::kHeat;
        case 3: return CThermostatCZII::kCool;
        case 4: return CThermostatCZII::kAuto;
        default: return -1;
    }
}

// The texts of the four known states are padded to nine characters to keep the columns of
// TraceStatus in line.
const char* ProgramShortText(int state) {
    switch (state) {
        case CHVACState::kFollowSchedule: return "RunProg  ";
        case CHVACState::kPermanentHold: return "PermHold ";
        case CHVACState::kTemporaryHold: return "TempHold ";
        case CHVACState::kTimedHold: return "TimedHold";
        default: return "";
    }
}

int Degrees(const CTemp& temp) { return temp.T(CTemp::kFahrenheit, 0); }

// A copy of one of the interface's last rows, to change for a write; null while there is no valid
// row yet.
template <typename Row>
std::unique_ptr<Row> WritableCopy(const Row* cached) {
    if (!cached || !cached->IsValid()) return nullptr;
    std::unique_ptr<Row> copy(static_cast<Row*>(cached->Clone()));
    // The clone is tested as well as its source; one that came out invalid is freed here and the
    // caller sees null, as for a missing row.
    return copy->IsValid() ? std::move(copy) : nullptr;
}

}  // namespace

CThermostatCZII::CThermostatCZII(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {
    SetHVACFlags(HVACFlags() | kAutoOffered);
    m_nClientSetting1 = kBridgeClientWord;
    // Start comes last, when the flags, the client setting and the fields of this class are in
    // place.
    Start();
}

// Stop is called here, while the fields of this class still exist; by the time the base
// destructors run they are gone.
CThermostatCZII::~CThermostatCZII() { Stop(); }

// Null when there is no manager or it is of another type, so each caller tests the result before
// using it.
CInterfaceCZII_COM* CThermostatCZII::Interface() const { return dynamic_cast<CInterfaceCZII_COM*>(Manager()); }

int CThermostatCZII::ReadData(CQMFile* file, int version) {
    // The client's data comes before the core's, in the same order as in WriteData; changing one
    // side alone would misread saved data. If the first part fails, the second is not tried.
    return ReadClientData(file, version) && CHVACSystem_CoolHeat::ReadData(file, version) ? 1 : 0;
}

int CThermostatCZII::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

void CThermostatCZII::Install() {
    CHVACSystem_CoolHeat::Install();
    CSystem* system = CSystem::Instance();
    // One week map per system mode, or a single one without a system. The maps must exist before
    // OnLayoutChanged, which loops over them.
    SetNWeekMaps(system ? system->NSystemModes() : 1);
    // The core has no layout notice of its own for components: the week maps take the master's
    // layout as they are made.
    OnLayoutChanged();
}

void CThermostatCZII::OnLayoutChanged() {
    {
        std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
        for (int i = 0; i < NWeekMaps(); ++i) {
            CWeekMap* map = WeekMapByModeIndex(i);
            if (!map) continue;
            map->m_nPeriodsPerDay = kPeriods;
            // Each map serves one mode, by its bit: map 0 gets mask 1, map 2 gets mask 4.
            map->m_nModeMask = 1 << i;
            // New days start from the first day's program rather than from nothing.
            const std::unique_ptr<CHVACProgram> first = map->Group(0) ? map->Group(0)->Clone() : nullptr;
            // The old group count, read before SetNGroups changes it, tells which groups are new.
            // With one group before, groups 1 and up are filled from the clone of group 0; with a
            // full week already there, nothing is copied and existing days keep their programs.
            const int had = map->NGroups();
            map->SetNGroups(CWeekMap::kDays);
            for (int day = 0; day < CWeekMap::kDays; ++day) map->SetGroupWithDay(day, day);
            map->Update();
            for (int group = had; first && group < CWeekMap::kDays; ++group)
                for (int p = 0; p < kPeriods; ++p) {
                    auto* to = dynamic_cast<CHVACSetpoint_CoolHeat*>(map->Group(group)->Setpoint(p));
                    const auto* from = dynamic_cast<const CHVACSetpoint_CoolHeat*>(first->Setpoint(p));
                    if (to && from) *to = *from;
                }
        }
    }
    // The schedule lock is released by now, so the system is notified without this method holding
    // it.
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyConfigChanged();
        system->NotifyWrite();
    }
}

void CThermostatCZII::OnPostSystemInit() {
    CHVACSystem_CoolHeat::OnPostSystemInit();
    // Brings the override and hold flags into line with the core's program state. As long as no
    // valid operating row has been read, WriteOverrideHold returns without changing anything.
    ApplyProgramState(GetState().programState);
}

void CThermostatCZII::OnModeChanged(int mode) {
    {
        std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
        const CHVACSchedule* active = ActiveSchedule();
        CWeekMap* map = WeekMapByModeIndex(mode);
        if (!active || !map) return;
        // The new mode's schedule is compared with the one active before the base class handles
        // the change. When both modes share the same schedule, nothing is rewritten.
        if (const auto* schedule = dynamic_cast<const CHVACSchedule*>(map); schedule && schedule != active) WriteSchedule(*schedule);
    }
    CHVACSystem_CoolHeat::OnModeChanged(mode);
}

void CThermostatCZII::ActiveScheduleChanged(int group) {
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    const CHVACSchedule* active = ActiveSchedule();
    if (!active) return;
    if (!dynamic_cast<const CHVACProgram_CoolHeat*>(active->Group(group))) AssertWrap(kSource, kNotCoolHeatGroupLine);
    // The whole week goes out, whichever group changed; WriteSchedule checks the type of every
    // day's program itself.
    WriteSchedule(*active);
}

// The core's way in: it stores the state and then writes the flags to the bus. A zone that is off
// or has no mode, or that is already in this state, is left alone.
void CThermostatCZII::RegisterProgramState(int state) {
    if (!ZoneHasMode() || state == GetState().programState) return;
    CHVACSystem_CoolHeat::RegisterProgramState(state);
    ApplyProgramState(state);
}

// The core has set the program state already; the zone's flags follow it.
int CThermostatCZII::HVACCommand(int command) {
    if (!CHVACSystem_CoolHeat::HVACCommand(command)) return 0;
    // RegisterProgramState would stop at its test for an unchanged state here, so the flags are
    // applied directly.
    if (ZoneHasMode()) ApplyProgramState(GetState().programState);
    return 1;
}

// The state machine's way in. It calls the base class rather than this class's
// RegisterProgramState, which would write the flags just read from the bus back to it.
void CThermostatCZII::SetProgramStateFromBus(int state) {
    if (!ZoneHasMode() || state == GetState().programState) return;
    CHVACSystem_CoolHeat::RegisterProgramState(state);
}

// Turns a program state into override and hold. A permanent hold keeps the override as it stands,
// giving state 4 without one and 6 with one when the zone is neither out nor off. Temporary and
// timed holds give the same flags, override 1 and hold 0, so the bus cannot tell them apart.
void CThermostatCZII::ApplyProgramState(int state) {
    switch (state) {
        case CHVACState::kFollowSchedule: WriteOverrideHold(0, 0); break;
        case CHVACState::kPermanentHold: WriteOverrideHold(m_nOverride, 1); break;
        case CHVACState::kTemporaryHold:
        case CHVACState::kTimedHold: WriteOverrideHold(1, 0); break;
        default: WriteOverrideHold(0, 0); break;
    }
}

void CThermostatCZII::WriteOverrideHold(int override, int hold) {
    CInterfaceCZII_COM* bus = Interface();
    // Without a change of either flag nothing is queued, so repeated calls with the same values
    // add no bus traffic.
    if (!bus || (override == m_nOverride && hold == m_nHold)) return;
    CDataBlockCZII_Operating* cached = bus->OperatingRow();
    if (!cached || !cached->IsValid()) return;
    if (std::unique_ptr<CDataBlockCZII_Operating> copy = WritableCopy(cached)) {
        m_nOverride = override;
        m_nHold = hold;
        // The fields are set first, and out and off keep their values: override 0 and hold 1 in a
        // zone that is neither out nor off give 0 × 2 + 1 × 4 = 4.
        GotoState(StateCode(override, hold, m_nOut, m_nOff));
        copy->SetOverrideBit(Zone(), override);
        copy->SetHoldBit(Zone(), hold);
        // release() gives up ownership of the copy, so it must not be used after this call.
        bus->QueueBlockCommand(CMessageCZII::kWrite, copy.release(), CInterfaceCZII_COM::kConfig, 0);
    }
    // The next write clones this row. Left with the old bits, it would send them back to the bus
    // if another change came before the row was read again.
    cached->SetOverrideBit(Zone(), m_nOverride);
    cached->SetHoldBit(Zone(), m_nHold);
}

void CThermostatCZII::RegisterZoneTemperature(int degrees) {
    // Kept as a plain number beside the core's CTemp, for the comparison in UpdateActivity and for
    // the trace.
    m_nRoomTemp = degrees;
    RegisterRoomTemp(CTemp(CTemp::kFahrenheit, degrees, 0));
}

void CThermostatCZII::RegisterZoneSetpoints(int cool, int heat) {
    m_nCoolSetpoint = cool;
    RegisterCoolSetpoint(CTemp(CTemp::kFahrenheit, cool, 0));
    m_nHeatSetpoint = heat;
    RegisterHeatSetpoint(CTemp(CTemp::kFahrenheit, heat, 0));
}

// Compares the stored temperature and set points, so those have to be registered first for a
// current result. Demand alone is not enough: with heat demand, a room at 70 and a heat set point
// of 68, the zone counts as idle. Equal values count as idle too. If both tests hold, the activity
// shows cooling, while both relays are registered as on.
void CThermostatCZII::UpdateActivity(int, int heatDemand, int coolDemand) {
    const int heating = heatDemand && m_nRoomTemp < m_nHeatSetpoint ? 1 : 0;
    const int cooling = coolDemand && m_nRoomTemp > m_nCoolSetpoint ? 1 : 0;
    m_nActivity = cooling ? kCooling : heating ? kHeating : kIdling;
    RegisterHeatRelayOn(heating);
    RegisterCoolRelayOn(cooling);
}

void CThermostatCZII::OnZoneFlags(int override, int hold, int out, int off) {
    // A zone that is neither out nor off, now or before, follows the system mode. For one that
    // leaves or comes back, the transition's action sets the mode instead.
    if (!out && !off && !m_nOut && !m_nOff) RegisterSystemMode();
    if ((m_nOut || m_nOff) && !out && !off && (override || hold)) {
        // The zone comes back with its override and hold cleared on the bus.
        m_nOut = out;
        m_nOff = off;
        // Out and off are stored before this call because WriteOverrideHold builds the state code
        // from them. Override and hold still have their old values, which it needs to see a
        // change. From 111 the zone so goes straight to 000, whose action restores the system
        // mode.
        WriteOverrideHold(0, 0);
        return;
    }
    m_nOverride = override;
    m_nHold = hold;
    m_nOut = out;
    m_nOff = off;
    GotoState(StateCode(override, hold, out, off));
}

void CThermostatCZII::RegisterFan(int on) { RegisterFanState(on ? 1 : 0); }

void CThermostatCZII::RegisterMode(int mode) {
    // Only a change reaches the core. Going from kHeat to kEmergencyHeat counts as one, although
    // the core is given 1 both times.
    if (mode == m_nZoneMode) return;
    m_nZoneMode = mode;
    RegisterHVACState(CoreState(mode));
}

// Returns 1 without a write when the core is already in the state, and 0 when the base class
// refuses, there is no interface, the bus lacks the mode or no valid row has been read.
int CThermostatCZII::SetHVACState(int state) {
    CInterfaceCZII_COM* bus = Interface();
    if (!CHVACSystem_CoolHeat::SetHVACState(state) || !bus) return 0;
    if (state == GetState().hvacState) return 1;
    const int mode = BusMode(state);
    if (mode < 0) {
        AssertWrap(kSource, kRefusedStateLine);
        return 0;
    }
    // Nothing reaches the bus before the first status cycle read the operating row.
    CDataBlockCZII_Operating* cached = bus->OperatingRow();
    std::unique_ptr<CDataBlockCZII_Operating> copy = WritableCopy(cached);
    if (!copy) return 0;
    const int zone = Zone();
    // The mode setting takes no zone: it is one value for the row, while the bits below belong to
    // this zone alone.
    copy->SetModeSetting(mode);
    m_nOverride = m_nHold = m_nOut = m_nOff = 0;
    copy->SetOverrideBit(zone, 0);
    copy->SetHoldBit(zone, 0);
    copy->SetOutBit(zone, 0);
    copy->SetOffBit(zone, 0);
    // Leaving an out state can run the action that registers m_nSystemMode, which this method does
    // not change. RegisterMode(mode) therefore has to come afterwards, or the old mode could
    // replace the new one.
    GotoState(0);
    bus->QueueBlockCommand(CMessageCZII::kWrite, copy.release(), CInterfaceCZII_COM::kConfig, 0);
    RegisterMode(mode);
    // A copy exists only if the cached row was valid, so the pointer cannot be null here. The row
    // takes the mode as well as the setting, so its readers see the new mode before the next poll.
    cached->SetModeSetting(mode);
    cached->SetMode(mode);
    cached->SetOverrideBit(zone, m_nOverride);
    cached->SetHoldBit(zone, m_nHold);
    cached->SetOutBit(zone, m_nOut);
    cached->SetOffBit(zone, m_nOff);
    return 1;
}

int CThermostatCZII::SetFanState(int state) {
    CInterfaceCZII_COM* bus = Interface();
    if (!CHVACSystem_CoolHeat::SetFanState(state) || !bus) return 0;
    if (state == GetState().fanState) return 1;
    // Only 0 and 1 go to the bus; another state is reported and refused before a row is touched.
    if (state != 0 && state != 1) {
        AssertWrap(kSource, kRefusedFanLine);
        return 0;
    }
    // Nothing reaches the bus before the first status cycle read the humidity row.
    CDataBlockCZII_Humidity* cached = bus->HumidityRow();
    std::unique_ptr<CDataBlockCZII_Humidity> copy = WritableCopy(cached);
    if (!copy) return 0;
    copy->SetFanOn(state);
    bus->QueueBlockCommand(CMessageCZII::kWrite, copy.release(), CInterfaceCZII_COM::kConfig, 0);
    RegisterFan(state);
    // Keeps the cached row in step with what was queued, so a later clone does not carry the old
    // fan setting.
    cached->SetFanOn(state);
    return 1;
}

int CThermostatCZII::HeatSetpoint(const CTemp& temp) { return ChangeSetpoint(temp, false); }

int CThermostatCZII::CoolSetpoint(const CTemp& temp) { return ChangeSetpoint(temp, true); }

int CThermostatCZII::ChangeSetpoint(const CTemp& temp, bool cool) {
    CInterfaceCZII_COM* bus = Interface();
    if (!bus) return 0;
    // Read before the base class is called, since that call may already replace the core's value
    // and hide the change.
    const CTemp old = cool ? CoolSP() : HeatSP();
    if (!(cool ? CHVACSystem_CoolHeat::CoolSetpoint(temp) : CHVACSystem_CoolHeat::HeatSetpoint(temp))) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, cool ? kCoolSetpointLine : kHeatSetpointLine);
    CDataBlockCZII_Setpoint* cached = bus->SetpointRow();
    // Still a success: the core has accepted the set point, but it is unchanged or there is no
    // valid row to send.
    if (temp == old || !cached || !cached->IsValid()) return 1;
    // The bus takes whole degrees Fahrenheit whatever the house's scale.
    const int degrees = Degrees(temp);
    const int zone = Zone();
    if (std::unique_ptr<CDataBlockCZII_Setpoint> copy = WritableCopy(cached)) {
        // Only one value of one zone changes. The rest of the row goes back as last read, other
        // zones' set points included.
        cool ? copy->SetCoolSetpoint(zone, degrees) : copy->SetHeatSetpoint(zone, degrees);
        bus->QueueBlockCommand(CMessageCZII::kWrite, copy.release(), CInterfaceCZII_COM::kConfig, 0);
    }
    // A set point other than the schedule's makes the change an override.
    if (!IsScheduledSetpoint(temp, cool)) WriteOverrideHold(1, m_nHold);
    // The core gets the temperature as it was asked for; the field and the cached row get the
    // whole degrees that went to the bus.
    if (cool) {
        m_nCoolSetpoint = degrees;
        RegisterCoolSetpoint(temp);
        cached->SetCoolSetpoint(zone, degrees);
    } else {
        m_nHeatSetpoint = degrees;
        RegisterHeatSetpoint(temp);
        cached->SetHeatSetpoint(zone, degrees);
    }
    return 1;
}

// Finds the period in force now and compares its set point. Any failure on the way returns 0,
// which ChangeSetpoint treats as a departure from the schedule.
int CThermostatCZII::IsScheduledSetpoint(const CTemp& temp, bool cool) {
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    const CHVACSchedule* schedule = ActiveSchedule();
    if (!schedule) return 0;
    const platform::SystemTime now = platform::LocalTime();
    const int minute = now.wHour * 60 + now.wMinute;
    // SystemTime counts from Sunday as 0, the core from Monday as 0: Sunday becomes (0 + 6) % 7 =
    // 6 and Monday (1 + 6) % 7 = 0.
    int day = (now.wDayOfWeek + CWeekMap::kDays - 1) % CWeekMap::kDays;
    const auto* program = dynamic_cast<const CHVACProgram_CoolHeat*>(schedule->ProgramByDay(day));
    if (!program) {
        AssertWrap(kSource, kNoProgramTodayLine);
        return 0;
    }
    // The last period that has started wins, which relies on ascending start times. With starts at
    // 360, 480, 1020 and 1320 minutes, 18:30 is minute 1110 and gives period 2; 5:00 is minute 300
    // and leaves -1.
    int period = -1;
    for (int i = 0; i < kPeriods && i < program->NSetpoints(); ++i)
        if (program->Setpoint(i)->StartTime() <= minute) period = i;
    if (period < 0) {
        // Before today's first period yesterday's last holds.
        day = (day + CWeekMap::kDays - 1) % CWeekMap::kDays;
        program = dynamic_cast<const CHVACProgram_CoolHeat*>(schedule->ProgramByDay(day));
        period = kPeriods - 1;
    }
    const auto* inForce = program ? dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(period)) : nullptr;
    if (!inForce) return 0;
    return temp == (cool ? inForce->CoolSetpoint() : inForce->HeatSetpoint()) ? 1 : 0;
}

void CThermostatCZII::WriteSchedule(const CHVACSchedule& schedule) {
    CInterfaceCZII_COM* bus = Interface();
    if (!bus) return;
    // The block has room for exactly four periods, so a schedule of another layout is turned away
    // before anything is queued.
    if (schedule.m_nPeriodsPerDay != kPeriods) {
        Trace("ERROR: Invalid Sched. Config must be 4 periods");
        return;
    }
    for (int day = 0; day < CWeekMap::kDays; ++day) {
        const auto* program = dynamic_cast<const CHVACProgram_CoolHeat*>(schedule.ProgramByDay(day));
        if (!program) {
            AssertWrap(kSource, kNotCoolHeatProgramLine);
            return;
        }
        if (program->NSetpoints() < kPeriods) {
            if (TraceOn()) Trace("ERROR: Invalid Sched. Program for day %d contains %d setpoints.", day, program->NSetpoints());
            return;
        }
        // Four groups of four bytes: hours, minutes, heat and cool set points, each indexed by
        // period. Period 1 starting at minute 510 with 68 and 76 degrees puts 8 in byte 1, 30 in
        // byte 5, 68 in byte 9 and 76 in byte 13.
        CDataBlockCZII_Schedule::Bytes bytes{};
        for (int i = 0; i < kPeriods; ++i) {
            const auto* period = dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(i));
            if (!period) {
                AssertWrap(kSource, kNotCoolHeatPeriodLine);
                return;
            }
            const auto at = static_cast<std::size_t>(i);
            bytes[at] = static_cast<std::uint8_t>(period->StartTime() / 60);
            bytes[4 + at] = static_cast<std::uint8_t>(period->StartTime() % 60);
            bytes[8 + at] = static_cast<std::uint8_t>(Degrees(period->HeatSetpoint()));
            bytes[12 + at] = static_cast<std::uint8_t>(Degrees(period->CoolSetpoint()));
        }
        // The master's day 1 is Sunday, the core's day 6.
        const int busDay = day == 6 ? 1 : day + 2;
        // Monday, the core's day 0, goes out as day 2 and Saturday, day 5, as day 7.
        bus->QueueBlockCommand(CMessageCZII::kWrite, new CDataBlockCZII_Schedule(Zone(), busDay, bytes), CInterfaceCZII_COM::kConfig, 0);
    }
}

// Every text has five characters and those of ActivityText nine, so that the trace columns stay
// aligned.
const char* CThermostatCZII::ModeText(int mode) {
    switch (mode) {
        case kHeat: return "Heat ";
        case kCool: return "Cool ";
        case kAuto: return "Auto ";
        case kEmergencyHeat: return "EHeat";
        case kOff: return "Off  ";
        case kNoMode: return "Bad  ";
        default: return "Unknw";
    }
}

const char* CThermostatCZII::ActivityText(int activity) {
    switch (activity) {
        case kHeating: return "Heating  ";
        case kCooling: return "Cooling  ";
        case kEmergencyHeating: return "E-Heating";
        case kIdling: return "Idling   ";
        default: return "Unknown  ";
    }
}

void CThermostatCZII::TraceStatus() {
    CQMCriticalLock lock(m_clientLock, kSource, kStatusLine);
    const int zone = Zone();
    const char* over = m_nOverride ? "Over" : "....";
    const char* hold = m_nHold ? "Hold" : "....";
    const char* out = m_nOut ? "Out" : "...";
    const char* off = m_nOff ? "Off" : "...";
    // One copy of the state serves all the tests below, so a change in between cannot mix two
    // layouts. A zone that is off shows its mode and flags, a lost one only its number.
    const CHVACState state = GetState();
    if (state.hvacState == 0) {
        Trace("#%1d .........  %s .........  ....  .... ....  %s %s %s %s", zone, ModeText(m_nZoneMode), over, hold, out, off);
    } else if (state.hvacState == kLost) {
        Trace("#%1d .........  ..... .........  ....  .... ....  .... .... ... ...", zone);
    } else {
        // The atomics are read with load() because an atomic cannot be copied into a variable
        // argument list.
        Trace("#%1d %s  %s %s  %3dF  %3dF %3dF  %s %s %s %s", zone, ProgramShortText(state.programState), ModeText(m_nZoneMode),
              ActivityText(m_nActivity), m_nRoomTemp.load(), m_nHeatSetpoint.load(), m_nCoolSetpoint.load(), over, hold, out, off);
    }
}
