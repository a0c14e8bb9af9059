/*
 * Stands between the core and one thermostat on the bus. A command from the core restarts a timer,
 * registers the new value here and queues a message; a report comes in through ApplyReport, which
 * drops it while that timer is young. Registering a set point or the fan runs CheckProgramHold,
 * which compares the live set points with the schedule's current period and proposes a program
 * state. That state waits as pending until OnComponentIdle registers it, so short-lived mismatches
 * settle first. The table of pending schedule entries is shared with the interface, which clears
 * an entry once the thermostat has confirmed it.
 */
#include "drivers/honeywelldrv/enviracom.h"

#include <cstdio>
#include <memory>

#include "drivers/honeywelldrv/enviracominterface.h"
#include "platform/clock.h"
#include "varkel/climate/hvacschedule.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "enviracom";
constexpr int kSetpointKindLine = 710;
constexpr int kStateKindLine = 720;
constexpr int kTableReadLine = 602;
constexpr int kTableWriteLine = 619;
// The set points stay this far apart.
constexpr int kDeadband = 4;
constexpr int kHeatMode = 1;
constexpr int kCoolMode = 3;
constexpr int kAutoMode = 4;

// Today in the week map's days (Monday 0), and the minute of the day.
int Today() { return (platform::LocalTime().wDayOfWeek + 6) % 7; }
int MinuteNow() {
    const platform::SystemTime now = platform::LocalTime();
    // 13:05 gives 785, the scale in which PeriodAt is asked.
    return now.wHour * 60 + now.wMinute;
}

}  // namespace

CEnviracom::CEnviracom(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {
    // The table has no initializer in the class, so this gives it its first values: the whole week
    // has still to be uploaded.
    SetAllEntriesPending();
    // No local change yet: the first reports count.
    for (CQMTimer* timer : {&m_setpointTimer, &m_fanTimer, &m_modeTimer}) timer->SetElapsed(static_cast<std::int32_t>(kStaleReportMs));
}

CEnviracom::~CEnviracom() = default;

void CEnviracom::NameTrace() {
    char name[32];
    std::snprintf(name, sizeof name, "Enviracom TStat(%d)", DeviceNetID());
    // Taken off the trace server before the name changes, then registered again under the new one.
    CTraceServer::Instance().UnregisterProducer(this);
    SetProducerName(CQMString(name));
    CTraceServer::Instance().RegisterProducer(this, CQMString(name));
}

int CEnviracom::ReadData(CQMFile* file, int version) {
    // The client's part comes before the system's, in the order WriteData puts them; changing one
    // means changing the other. The name is made after both have been read.
    if (!ReadClientData(file, version) || !CHVACSystem_CoolHeat::ReadData(file, version)) return 0;
    NameTrace();
    return 1;
}

int CEnviracom::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

// A thermostat installed anew (no saved data) is named by its id too.
void CEnviracom::OnComponentInit() { NameTrace(); }

CEnviracomInterface* CEnviracom::Interface() const {
    CBridge* bridge = Bridge();
    // Null without a bridge, or when the bridge's device is of another type, so callers test the
    // result before they use it.
    return bridge ? dynamic_cast<CEnviracomInterface*>(bridge->DeviceInterface()) : nullptr;
}

CTemp CEnviracom::Degrees(int value) const { return CTemp(CTemp::kFahrenheit, value, 0); }

void CEnviracom::SetReportFlag(int flag, bool on) {
    // Each branch is one atomic operation, so flags changed by the comm thread and by the idle
    // pass do not overwrite one another.
    if (on) m_nReportFlags |= flag;
    else m_nReportFlags &= ~flag;
}

int CEnviracom::CurrentProgramState() const {
    // While OnPostModeChanged applies a period, heat is registered before cool and the pair
    // briefly differs from the program. Answering with a temporary hold keeps CheckProgramHold
    // from starting the default hold in between, and marks the outgoing messages as a hold.
    if (m_bApplying) return CHVACState::kTemporaryHold;
    // Read once, since the idle pass may set it back to -1 between the test and the use.
    const int pending = m_nPendingProgramState;
    return pending >= 0 ? pending : GetState().programState;
}

void CEnviracom::SetPendingProgramState(int state) {
    // A repeat of the same state does not restart the wait; otherwise reports coming more often
    // than once a second would put off the registration for good.
    if (m_nPendingProgramState.exchange(state) != state) m_pendingProgramTimer.Restart();
}

// The schedule table.

int CEnviracom::EntryPending(int day, int period) const {
    // An entry outside the table asserts and counts as not pending, so QueueSchedule would not
    // send it.
    if (day < 0 || day >= kDays || period < 0 || period >= kPeriods) {
        AssertWrap(kSource, kTableReadLine);
        return 0;
    }
    return m_pending[static_cast<std::size_t>(day)][static_cast<std::size_t>(period)];
}

void CEnviracom::SetEntryPending(int day, int period, int pending) {
    // The test must come before the casts below: -1 as a size_t would index far outside the array.
    if (day < 0 || day >= kDays || period < 0 || period >= kPeriods) {
        AssertWrap(kSource, kTableWriteLine);
        return;
    }
    m_pending[static_cast<std::size_t>(day)][static_cast<std::size_t>(period)] = pending ? 1 : 0;
}

void CEnviracom::SetAllEntriesPending() {
    for (auto& day : m_pending)
        for (auto& entry : day) entry = 1;
}

// Registration.

void CEnviracom::RegisterFanState(int fan) {
    // Read before the base registers the new value, or the comparison below would find no change.
    const int before = GetState().fanState;
    // A fan switched on means its relay is on, so that is shown without waiting for a relay
    // report.
    if (fan == 1) RegisterFanRelayOn(1);
    CHVACSystem_CoolHeat::RegisterFanState(fan);
    CheckProgramHold();
    if (fan != before) {
        Trace("Fan State Changed... Checking");
        // Makes PollZone ask for the fan again. After a report ApplyReport sets the flag right
        // back, so it stays clear when the change came from SetFanState, and the thermostat's own
        // answer then confirms it.
        SetReportFlag(CEnviracomInterface::kReportFan, false);
    }
}

void CEnviracom::RegisterRoomTemp(const CTemp& temp) {
    CHVACSystem_CoolHeat::RegisterRoomTemp(temp);
    // PollZone asks for the temperature when this timer passes 300000 ms, so each reading puts
    // that query off by five minutes.
    m_roomTempTimer.Restart();
}

void CEnviracom::RegisterHeatSetpoint(const CTemp& temp) {
    // Registered first, because CheckProgramHold reads the set points back from the state.
    CHVACSystem_CoolHeat::RegisterHeatSetpoint(temp);
    CheckProgramHold();
}

void CEnviracom::RegisterCoolSetpoint(const CTemp& temp) {
    CHVACSystem_CoolHeat::RegisterCoolSetpoint(temp);
    CheckProgramHold();
}

// Going up or down, the link leaves the state unknown, so the thermostat counts as lost until it
// reports a mode again.
void CEnviracom::Connected(int) { RegisterHVACState(kLost); }

// Registers one reported value and then sets the flag of its kind. A dropped report returns before
// that, so a flag still clear stays clear and PollZone keeps asking.
void CEnviracom::ApplyReport(int kind, int value) {
    CEnviracomInterface* bus = Interface();
    switch (kind) {
        case CEnviracomInterface::kReportRoomTemp: RegisterRoomTemp(Degrees(value)); break;
        case CEnviracomInterface::kReportHeat:
        case CEnviracomInterface::kReportCool:
            // A report older than the user's change must not undo it.
            if ((bus && bus->HasQueued(DeviceNetID(), CEnviracomInterface::kSetpoints)) || Stale(m_setpointTimer)) return;
            if (kind == CEnviracomInterface::kReportHeat) RegisterHeatSetpoint(Degrees(value));
            else RegisterCoolSetpoint(Degrees(value));
            break;
        case CEnviracomInterface::kReportFan:
            // Within 5 s of SetFanState the report may still carry the old switch position.
            if (Stale(m_fanTimer)) return;
            RegisterFanState(value);
            break;
        case CEnviracomInterface::kReportMode:
            if (Stale(m_modeTimer)) return;
            // A lost thermostat comes back when it has reported a room temperature since the loss.
            // A mode alone is not enough, since under simple zoning it may come from the switch
            // shared by every zone.
            if (GetState().hvacState == kLost && value != kLost && !(m_nReportFlags & CEnviracomInterface::kReportRoomTemp)) return;
            RegisterHVACState(value);
            // Forgets what was reported and that the schedule was sent, so PollZone asks for
            // everything and uploads again. The mode's own flag is set once more at the end of
            // this method, which is why PollZone also tests for kLost.
            if (value == kLost) m_nReportFlags = 0;
            break;
        case CEnviracomInterface::kReportZoning:
            // Changes this one bit and keeps the rest: 0x40 becomes 0x41 for a nonzero value and
            // 0x40 again for zero.
            m_nOptionFlags = value ? (m_nOptionFlags | kOptionZoneManager) : (m_nOptionFlags & ~kOptionZoneManager);
            break;
        case CEnviracomInterface::kReportRelays:
            m_nRelayBits = value;
            // Bit 1 is heat, 2 cool and 4 the fan, so 5 means heat and fan. A fan switched on
            // counts as running even when its bit is clear.
            RegisterFanRelayOn((value & 4) || GetState().fanState == 1 ? 1 : 0);
            RegisterHeatRelayOn(value & 1 ? 1 : 0);
            RegisterCoolRelayOn(value & 2 ? 1 : 0);
            break;
        case CEnviracomInterface::kReportProgram:
            // These two states are taken as reported. Other values become a temporary hold, unless
            // a timed or temporary hold is already known: a timed hold must not lose its countdown
            // to a less exact report.
            if (value == CHVACState::kFollowSchedule || value == CHVACState::kPermanentHold) SetPendingProgramState(value);
            else if (CurrentProgramState() != CHVACState::kTimedHold && CurrentProgramState() != CHVACState::kTemporaryHold)
                SetPendingProgramState(CHVACState::kTemporaryHold);
            break;
        default: return;
    }
    SetReportFlag(kind, true);
}

// The core's commands.

int CEnviracom::HeatSetpoint(const CTemp& temp) {
    // Restarted before anything else, so a report that arrives during the command is already held
    // back. Heat and cool share the timer, because a change of one may move the other.
    m_setpointTimer.Restart();
    CEnviracomInterface* bus = Interface();
    if (!bus) return 0;
    CHVACSystem_CoolHeat::HeatSetpoint(temp);
    const int heat = temp.T(CTemp::kFahrenheit, 0);
    const int cool = CoolSP().T(CTemp::kFahrenheit, 0);
    // With cool at 78, heat 72 leaves a gap of 6 and goes out alone. With cool at 74 the gap is 2,
    // so cool is raised to 76 and both are sent.
    if (cool - heat >= kDeadband) {
        RegisterHeatSetpoint(temp);
        return bus->SendThermostatCommand(this, CEnviracomInterface::kReportHeat, heat);
    }
    // Cool moves away first and heat follows, so raising heat does not close the registered gap.
    RegisterCoolSetpoint(Degrees(heat + kDeadband));
    RegisterHeatSetpoint(temp);
    bus->SendSetpoints(this, heat, heat + kDeadband);
    return 1;
}

int CEnviracom::CoolSetpoint(const CTemp& temp) {
    m_setpointTimer.Restart();
    CEnviracomInterface* bus = Interface();
    if (!bus) return 0;
    CHVACSystem_CoolHeat::CoolSetpoint(temp);
    const int cool = temp.T(CTemp::kFahrenheit, 0);
    const int heat = HeatSP().T(CTemp::kFahrenheit, 0);
    // The mirror of HeatSetpoint: with heat at 68, cool 70 leaves a gap of 2, so heat is lowered
    // to 66.
    if (cool - heat >= kDeadband) {
        RegisterCoolSetpoint(temp);
        return bus->SendThermostatCommand(this, CEnviracomInterface::kReportCool, cool);
    }
    RegisterHeatSetpoint(Degrees(cool - kDeadband));
    RegisterCoolSetpoint(temp);
    bus->SendSetpoints(this, cool - kDeadband, cool);
    return 1;
}

int CEnviracom::SetHVACState(int mode) {
    // Under simple zoning SendThermostatCommand passes the mode to all thermostats as a report.
    // This one drops it because its timer has just restarted, and registers the mode itself below
    // once the message is queued.
    m_modeTimer.Restart();
    if (!CHVACSystem_CoolHeat::SetHVACState(mode)) return 0;
    CEnviracomInterface* bus = Interface();
    if (!bus || !bus->SendThermostatCommand(this, CEnviracomInterface::kReportMode, mode)) return 0;
    RegisterHVACState(mode);
    return 1;
}

int CEnviracom::SetFanState(int fan) {
    m_fanTimer.Restart();
    if (!CHVACSystem_CoolHeat::SetFanState(fan)) return 0;
    CEnviracomInterface* bus = Interface();
    if (!bus) return 0;
    // Registered when the message was queued; without a comm thread the old fan state stays on
    // show.
    if (bus->SendThermostatCommand(this, CEnviracomInterface::kReportFan, fan)) RegisterFanState(fan);
    return 1;
}

// The core has set the new program state before it hands the command on (and applies the period
// in force itself when the program resumes): the thermostat is told of a change.
int CEnviracom::HVACCommand(int command) {
    // The last known state is swapped for the current one. OnComponentIdle keeps the known state
    // up to date too, so a state learned from the thermostat is not sent back to it as a change.
    const int before = m_nKnownProgramState.exchange(GetState().programState);
    if (!CHVACSystem_CoolHeat::HVACCommand(command)) return 0;
    CEnviracomInterface* bus = Interface();
    if (!bus) return 0;
    const int now = GetState().programState;
    if (now != before) bus->SendThermostatCommand(this, CEnviracomInterface::kReportProgram, now);
    return 1;
}

// Schedules.

void CEnviracom::ActiveScheduleChanged(int group) {
    // ResendSchedule takes this lock again on the same thread, so it has to be recursive.
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    const CHVACSchedule* schedule = ActiveSchedule();
    if (!schedule || !schedule->Group(group)) return;
    // Must come before the resend, because QueueSchedule skips entries that are not pending.
    SetAllEntriesPending();
    if (CEnviracomInterface* bus = Interface()) bus->ResendSchedule(this);
}

void CEnviracom::OnModeChanged(int mode) {
    {
        std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
        const CHVACSchedule* active = ActiveSchedule();
        const auto* next = dynamic_cast<const CHVACSchedule*>(WeekMapByModeIndex(mode));
        CEnviracomInterface* bus = Interface();
        if (active && next && next != active && bus) {
            SetAllEntriesPending();
            // The base hears of the new mode further down, so its schedule is handed over directly
            // instead of being fetched through ActiveSchedule.
            bus->QueueSchedule(this, *next);
            // Shown as a hold until CheckProgramHold finds the set points equal to the new
            // program's.
            SetPendingProgramState(CHVACState::kTemporaryHold);
        }
    }
    CHVACSystem_CoolHeat::OnModeChanged(mode);
}

bool CEnviracom::ProgramSetpointNow(CHVACSetpoint_CoolHeat* setpoint, bool* wrongKind) const {
    *wrongKind = false;
    // Held until the set point has been copied out, so the caller keeps no pointer into a schedule
    // that may change.
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    const CHVACSchedule* schedule = ActiveSchedule();
    const int today = Today();
    const CHVACProgram* program = schedule ? schedule->ProgramByDay(today) : nullptr;
    if (!program || program->NSetpoints() == 0) return false;
    int period = program->PeriodAt(MinuteNow());
    if (period < 0) {
        // Before today's first period yesterday's last still holds, as the core runs schedules.
        program = schedule->ProgramByDay((today + CEnviracom::kDays - 1) % CEnviracom::kDays);
        if (!program || program->NSetpoints() == 0) return false;
        period = program->NSetpoints() - 1;
    }
    const auto* coolHeat = dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(period));
    // The one case that sets wrongKind, so CheckProgramHold can assert here and stay quiet when
    // there is just no program.
    if (!coolHeat) {
        *wrongKind = true;
        return false;
    }
    *setpoint = *coolHeat;
    return true;
}

void CEnviracom::OnPostModeChanged() {
    if (GetState().programState == CHVACState::kPermanentHold) return;
    CHVACSetpoint_CoolHeat setpoint;
    bool wrongKind = false;
    if (!ProgramSetpointNow(&setpoint, &wrongKind)) return;
    m_bApplying = 1;
    // Each call keeps the dead band, and cool has the last word: a period of 70 and 72 ends as
    // heat 68 and cool 72.
    HeatSetpoint(setpoint.HeatSetpoint());
    CoolSetpoint(setpoint.CoolSetpoint());
    if (setpoint.FanState() != 2 && setpoint.FanState() != CHVACSetpoint::kLeaveFan) SetFanState(setpoint.FanState());
    m_bApplying = 0;
}

// Returns 1 when the comparison was made and 0 when there was nothing to compare or a permanent
// hold stands.
int CEnviracom::CheckProgramHold() {
    const int current = CurrentProgramState();
    if (current == CHVACState::kPermanentHold) return 0;
    CHVACSetpoint_CoolHeat program;
    bool wrongKind = false;
    if (!ProgramSetpointNow(&program, &wrongKind)) {
        if (wrongKind) AssertWrap(kSource, kSetpointKindLine);
        return 0;
    }
    std::unique_ptr<CHVACState> state = CHVACState::Factory(*this);
    if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
        AssertWrap(kSource, kStateKindLine);
        return 0;
    }
    GetState(state.get());
    const int mode = state->hvacState;
    // A set point counts in the modes that use it. In heat mode with a program of 70 and 78, live
    // values of 70 and 75 still follow the schedule. In modes other than heat, cool and auto
    // neither counts.
    const bool heatDiffers = !(state->heatSetpoint == program.HeatSetpoint()) && (mode == kHeatMode || mode == kAutoMode);
    const bool coolDiffers = !(state->coolSetpoint == program.CoolSetpoint()) && (mode == kCoolMode || mode == kAutoMode);
    if (!heatDiffers && !coolDiffers) {
        if (current != CHVACState::kFollowSchedule) SetPendingProgramState(CHVACState::kFollowSchedule);
    } else if (current == CHVACState::kFollowSchedule) {
        // Only a thermostat that was following the schedule enters the default hold; a hold
        // already in force keeps its kind and its time.
        const int hold = CHVACServer::DefaultTempMode();
        if (hold == CHVACState::kTimedHold) SetTempHoldTime(CHVACServer::DefaultTempTime() * 60);
        SetPendingProgramState(hold);
    }
    return 1;
}

std::string CEnviracom::StateText() const {
    static const char* const kModes[] = {"Off", "Heat", "Emergency Heat", "Cool", "Auto", "Not Responding"};
    const int mode = GetState().hvacState;
    // The range test guards the table, so kLost must not exceed its last index.
    std::string text = mode >= 0 && mode <= kLost ? kModes[mode] : "Unknown";
    if (Interface() && (m_nReportFlags & kSynchronizing)) text += "\n(Sychronizing)";
    return text;
}

void CEnviracom::OnComponentIdle() {
    const int pending = m_nPendingProgramState;
    // The heat and cool of one report are registered one after the other, so the first may look
    // like a hold and the second undo it. Waiting a second lets the last proposal win.
    if (pending >= 0 && m_pendingProgramTimer.Elapsed() > kPendingProgramMs) {
        m_nKnownProgramState = pending;
        RegisterProgramState(pending);
        // A timed hold counts down from now.
        if (pending == CHVACState::kTimedHold) ResetTimerTempHold(TempHoldTime());
        // Cleared after the registration, so CurrentProgramState passes from the pending to the
        // registered state without showing the old one in between.
        m_nPendingProgramState = -1;
    }
    CEnviracomInterface* bus = Interface();
    if (!bus) return;
    bool changed = false;
    // The upload mark goes once no schedule message for this thermostat is waiting.
    if ((m_nReportFlags & kSynchronizing) && !bus->HasQueued(DeviceNetID(), CEnviracomInterface::kSchedule)) {
        SetReportFlag(kSynchronizing, false);
        changed = true;
    }
    const CHVACState state = GetState();
    if (state.programState == CHVACState::kTimedHold) {
        const int seconds = state.SecondsRemainingTempHold();
        if (seconds > 0) {
            // The panels count the hold down minute by minute.
            changed = changed || seconds / 60 != m_nHoldMinutes;
            // 150 seconds gives 2, and the panels are not told again until 119 seconds gives 1.
            m_nHoldMinutes = seconds / 60;
        } else {
            // The hold has run out. The state is registered at once, without the pending wait, and
            // the thermostat is told to resume its program.
            m_nKnownProgramState = CHVACState::kFollowSchedule;
            RegisterProgramState(CHVACState::kFollowSchedule);
            bus->SendThermostatCommand(this, CEnviracomInterface::kReportProgram, CHVACState::kFollowSchedule);
            changed = true;
        }
    }
    if (changed) NotifyChanged();
    if (m_checkTimer.Elapsed() > kCheckMs) {
        // A new period starts by the clock without any report, so the comparison has to be
        // repeated regularly.
        CheckProgramHold();
        m_checkTimer.Restart();
        const CHVACState live = GetState();
        // Checked in this slower round, so dragging a set point does not ask for a write at each
        // step.
        if (!(live.heatSetpoint == m_writtenHeat) || !(live.coolSetpoint == m_writtenCool)) {
            m_writtenHeat = live.heatSetpoint;
            m_writtenCool = live.coolSetpoint;
            if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
        }
    }
}
