/*
 * Keeps the core's picture of a thermostat and steps it through its schedule. Reports come in
 * through the Register methods, which record the call and pass the value to Change or store it;
 * commands go out through SetHVACState, SetFanState and HVACCommand, which at this level only
 * record and answer. RunSchedule compares the period in force with the last one seen to end holds
 * and apply periods. m_stateLock guards the state and m_scheduleLock the week maps, and notices
 * and commands are sent after the method has released them.
 */
#include "varkel/climate/hvacsystem.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/tickdifference.h"
#include "platform/clock.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"
#include "varkel/climate/hvacmodes.h"
#include "varkel/climate/hvacschedulerecord.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kHighestState = 6;
// Hold lengths are in seconds, so the longest is four hours.
constexpr int kShortestHold = 15;
constexpr int kLongestHold = 14400;
constexpr std::int16_t kMsgSchedulesChanged = 2004;
constexpr std::int16_t kMsgScheduleNotice = 2001;

bool ReadTemp(CQMFile* file, CTemp* temp) {
    std::int32_t scale = 0, value = 0;
    if (!file->ReadInt(scale) || !file->ReadInt(value)) return false;
    // Reached only after both numbers were read, so a failed read leaves the caller's temperature
    // as it was.
    temp->SetT(scale, value, 0);
    return true;
}

bool WriteTemp(CQMFile* file, const CTemp& temp) {
    // Writes whole degrees in the temperature's own scale, so the scale has to come first for
    // ReadTemp to rebuild it.
    return file->WriteInt(temp.Scale()) && file->WriteInt(temp.T(temp.Scale(), 0));
}

}  // namespace

int CHVACState::SecondsRemainingTempHold() const {
    // Whole seconds count as elapsed: for a hold of 3600 seconds begun 600,500 ms ago, 600 have
    // passed and 3000 are left. A clock that was never set has a length of 0 and so reads as run
    // out.
    const int elapsed = static_cast<int>(TickDifference(platform::TickCount(), m_nHoldStart) / 1000);
    return std::max(0, m_nHoldSeconds - elapsed);
}

void CHVACState::ResetTimerTempHold(int seconds) {
    m_nHoldStart = platform::TickCount();
    m_nHoldSeconds = seconds;
}

std::unique_ptr<CHVACState> CHVACState::Factory(const CHVACSystem& system) {
    // The class is tested before the kind, so a humidity thermostat gets its own state object
    // whatever Kind answers.
    if (dynamic_cast<const CHVACSystem_HumidStat*>(&system)) return std::make_unique<CHVACState_HumidStat>();
    if (system.Kind() == 2) return std::make_unique<CHVACState_SingleSP>();
    return std::make_unique<CHVACState_CoolHeat>();
}

CHVACSystem::CHVACSystem(CSystemComponentDef* def, int climateType)
    : CSystemComponent(def), CTraceProducer(def ? def->TypeName() : CQMString()), m_nClimateType(climateType) {}

CHVACState CHVACSystem::GetState() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_state;
}

void CHVACSystem::GetState(CHVACState* state) const {
    if (!state) return;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        // Assigning through the base copies only the common fields and leaves those of a derived
        // state, such as a single set point, to GetMoreState. That call comes after the lock is
        // released because m_stateLock is not recursive: an override that locked it again would
        // deadlock.
        static_cast<CHVACState&>(*state) = m_state;
    }
    GetMoreState(state);
}

void CHVACSystem::SetState(const CHVACState& state) {
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_state = state;
    }
    // Sent outside the lock, so a sink that answers the notice by calling GetState does not block
    // on it.
    NotifyChanged();
}

int CHVACSystem::SetHVACState(int state) {
    CCallLog::Record("SetHVACState(%d, %d)", ID(), state);
    // Only tells whether the number is in range. The stored hvacState does not move here; it
    // follows when RegisterHVACState reports the new mode.
    return state >= 0 && state <= kHighestState ? 1 : 0;
}

int CHVACSystem::SetFanState(int state) {
    CCallLog::Record("SetFanState(%d, %d)", ID(), state);
    // These are the ids that OfferedFanModes can list; 2 is not among them.
    return state == 0 || state == 1 || state == 3 || state == 4 ? 1 : 0;
}

int CHVACSystem::HVACCommand(int command) {
    CCallLog::Record("HVACCommand(%d, %d)", ID(), command);
    return 1;
}

// Writes the current choice, the number of options, and then each option as a name and its value.
// The values are the ones SetHeatingChoice takes, so the two must change together.
int CHVACSystem::LoadHeatingChoice(CQMMSG* msg) const {
    if (!msg) return 0;
    msg->PutInt(HVACFlags() & kEmergencyHeat ? 1 : 0);
    msg->PutInt(2);
    msg->PutString(CQMString("Conventional"));
    msg->PutInt(0);
    msg->PutString(CQMString("Heat Pump (Emergency Heat)"));
    msg->PutInt(1);
    return 1;
}

void CHVACSystem::SetHeatingChoice(int choice) {
    // Any choice other than 1 clears the bit, and the other flags stay. The bit also decides
    // whether OfferedHVACModes lists emergency heat.
    SetHVACFlags(choice == 1 ? HVACFlags() | kEmergencyHeat : HVACFlags() & ~kEmergencyHeat);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CHVACSystem::NotifyChanged() {
    CQMMSG notice(0, kMsgStatusChanged);
    notice.PutInt(ID());
    SendToSinks(notice);
    NotifyObjectSinks(kMsgStatusChanged, 0);
}

// Stores one field, chosen by member pointer, and tells the sinks only if its value changed, so a
// driver that reports the same reading again causes no further notices. Comparing and storing
// under one lock keeps another report from slipping in between.
template <typename T>
void CHVACSystem::Change(T CHVACState::*field, const T& value) {
    bool changed;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        changed = !(m_state.*field == value);
        m_state.*field = value;
    }
    if (changed) NotifyChanged();
}

// Temperatures are kept in degrees Celsius, whatever scale the thermostat reports in.
void CHVACSystem::KeepInHistory(int channel, const CTemp& temp) const {
    // An invalid temperature leaves no history point, though the Register methods still put it in
    // the state. The value is taken in hundredths and divided back, so 68 °F is kept as 20.0.
    if (temp.IsValid()) CHistoryLog::Instance().RecordValue(ID(), channel, temp.T(CTemp::kCelsius, 2) / 100.0);
}

void CHVACSystem::KeepInHistory(int channel, int state) const { CHistoryLog::Instance().RecordValue(ID(), channel, state); }

void CHVACSystem::RegisterHVACState(int state) {
    CCallLog::Record("RegisterHVACState(%d, %d)", ID(), state);
    // History is written before Change and does not depend on it, so a repeated state is handed to
    // the history log too.
    KeepInHistory(historychannels::kHVACState, state);
    Change(&CHVACState::hvacState, state);
}

void CHVACSystem::RegisterProgramState(int state) {
    CCallLog::Record("RegisterProgramState(%d, %d)", ID(), state);
    Change(&CHVACState::programState, state);
}

void CHVACSystem::RecordTemp(const char* call, const CTemp& temp) {
    CCallLog::Record("%s(%d, %d%c)", call, ID(), temp.T(temp.Scale(), 0), temp.Scale() == CTemp::kCelsius ? 'C' : 'F');
}

void CHVACSystem::RegisterRoomTemp(const CTemp& temp) {
    RecordTemp("RegisterRoomTemp", temp);
    KeepInHistory(historychannels::kRoomTemp, temp);
    Change(&CHVACState::roomTemp, temp);
}

void CHVACSystem::RegisterHeatSetpoint(const CTemp& temp) {
    RecordTemp("RegisterHeatSetpoint", temp);
    KeepInHistory(historychannels::kHeatSetpoint, temp);
    Change(&CHVACState::heatSetpoint, temp);
}

void CHVACSystem::RegisterCoolSetpoint(const CTemp& temp) {
    RecordTemp("RegisterCoolSetpoint", temp);
    KeepInHistory(historychannels::kCoolSetpoint, temp);
    Change(&CHVACState::coolSetpoint, temp);
}

void CHVACSystem::RegisterHeatRelayOn(int on) {
    CCallLog::Record("RegisterHeatRelayOn(%d, %d)", ID(), on);
    // History gets 0 or 1, while the state keeps the number as reported; a report of 2 after 1
    // therefore counts as a change for the sinks.
    KeepInHistory(historychannels::kHeatRelay, on ? 1 : 0);
    Change(&CHVACState::heatRelayOn, on);
}

void CHVACSystem::RegisterCoolRelayOn(int on) {
    CCallLog::Record("RegisterCoolRelayOn(%d, %d)", ID(), on);
    KeepInHistory(historychannels::kCoolRelay, on ? 1 : 0);
    Change(&CHVACState::coolRelayOn, on);
}

void CHVACSystem::RegisterFanState(int state) {
    CCallLog::Record("RegisterFanState(%d, %d)", ID(), state);
    Change(&CHVACState::fanState, state);
}

void CHVACSystem::RegisterFanRelayOn(int on) {
    CCallLog::Record("RegisterFanRelayOn(%d, %d)", ID(), on);
    KeepInHistory(historychannels::kFanRelay, on ? 1 : 0);
    Change(&CHVACState::fanRelayOn, on);
}

void CHVACSystem::RegisterEHeatRelayOn(int on) {
    CCallLog::Record("RegisterEHeatRelayOn(%d, %d)", ID(), on);
    Change(&CHVACState::eheatRelayOn, on);
}

void CHVACSystem::RegisterOutsideTempSensor(const CTemp& temp) {
    RecordTemp("RegisterOutsideTempSensor", temp);
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        // Kept apart from m_state and stored without a comparison, so each report sends a notice,
        // even an unchanged one.
        m_outsideTemp = temp;
    }
    NotifyChanged();
}

CTemp CHVACSystem::OutsideTemp() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_outsideTemp;
}

// Moves the thermostat between its schedule and the holds. An unknown state is refused before
// anything is recorded or changed. The state is stored and announced first, then the driver is
// told, and on a return to the schedule the current period is applied at once instead of at the
// next period change.
int CHVACSystem::SetProgramState(int state) {
    if (state < CHVACState::kFollowSchedule || state > CHVACState::kTimedHold) return 0;
    CCallLog::Record("SetProgramState(%d, %d)", ID(), state);
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_state.programState = state;
        // Started under the same lock as the state change; otherwise RunSchedule could see a timed
        // hold with no seconds left and end it immediately.
        if (state == CHVACState::kTimedHold) m_state.ResetTimerTempHold(m_nHoldSeconds);
    }
    NotifyChanged();
    // A driver with a program of its own follows the core's.
    HVACCommand(state);
    if (state == CHVACState::kFollowSchedule) ApplyPeriodInForce();
    return 1;
}

int CHVACSystem::TempHoldTime() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_nHoldSeconds;
}

void CHVACSystem::SetTempHoldTime(int seconds) {
    // Out-of-range lengths are moved to the nearest limit: 5 becomes 15 and 20000 becomes 14400.
    seconds = std::clamp(seconds, kShortestHold, kLongestHold);
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_nHoldSeconds = seconds;
        // A timed hold already running starts again with the full new length; the time already
        // passed is not deducted.
        if (m_state.programState == CHVACState::kTimedHold) m_state.ResetTimerTempHold(seconds);
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    NotifyChanged();
}

void CHVACSystem::ResetTimerTempHold(int seconds) {
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        // Restarts only the running clock. The configured hold length and the program state stay
        // as they are, and the seconds are not limited here.
        m_state.ResetTimerTempHold(seconds);
    }
    NotifyChanged();
}

// Gives the first week map, or null until schedules are kept. The pointer leads into the owner's
// storage and the lock ends with this call, so a caller that uses it should hold m_scheduleLock
// itself, as PeriodInForce does; ReplaceWeekMap destroys the old map. The recursive mutex allows
// that nesting.
CHVACSchedule* CHVACSystem::ActiveSchedule() const {
    std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
    return m_bSchedulesKept ? dynamic_cast<CHVACSchedule*>(WeekMapByModeIndex(0)) : nullptr;
}

void CHVACSystem::KeepSchedules() {
    std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
    // One week map per house mode.
    CSystem* system = CSystem::Instance();
    // Taking the largest of the three never removes a map that exists, and leaves at least one
    // even without a system.
    SetNWeekMaps(std::max({NWeekMaps(), 1, system ? system->NSystemModes() : 1}));
    // Has to be set before PeriodInForce is asked, since ActiveSchedule gives null until then and
    // no current period would be remembered.
    m_bSchedulesKept = true;
    // The period in force now is the thermostat's own business until the next one starts.
    m_lastPeriod = PeriodInForce(nullptr);
    m_bPeriodSeen = true;
}

void CHVACSystem::ScheduleChanged() {
    CQMMSG changed(0, kMsgSchedulesChanged);
    changed.PutInt(ID());
    CHVACServer::ScheduleSinks().SendToSinks(changed);
    CQMMSG notice(0, kMsgScheduleNotice);
    for (std::int32_t value : {ID(), 0, 0}) notice.PutInt(value);
    CHVACServer::ScheduleSinks().SendToSinks(notice);
}

// Finds the day and period index that hold at the local time and, if asked, hands out a copy of
// the period. The pair identifies the period for RunSchedule, so the same index on the next day
// counts as a new one. Without a kept schedule or any period there is no answer, and the caller's
// pointer is left alone.
std::optional<std::pair<int, int>> CHVACSystem::PeriodInForce(std::unique_ptr<CHVACSetpoint>* period) const {
    std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
    const CHVACSchedule* schedule = ActiveSchedule();
    if (!schedule) return std::nullopt;
    const platform::SystemTime now = platform::LocalTime();
    // The clock counts from Sunday and the week map from Monday: Sunday 0 becomes 6, Monday 1
    // becomes 0.
    int day = (now.wDayOfWeek + CWeekMap::kDays - 1) % CWeekMap::kDays;
    const CHVACProgram* program = schedule->ProgramByDay(day);
    // On Monday at 5:30 with a first start at 6:00, minute 330 gives -1. The step below then goes
    // to day 6 and its last period, so with four periods the answer is (6, 3).
    int index = program ? program->PeriodAt(now.wHour * 60 + now.wMinute) : -1;
    if (index < 0) {
        // Before today's first period yesterday's last holds.
        day = (day + CWeekMap::kDays - 1) % CWeekMap::kDays;
        program = schedule->ProgramByDay(day);
        index = program ? program->NSetpoints() - 1 : -1;
    }
    if (index < 0) return std::nullopt;
    // A clone, so the caller can use the period after the lock is released and the week map has
    // been replaced.
    if (period) *period = program->Setpoint(index)->Clone();
    return std::make_pair(day, index);
}

void CHVACSystem::RunSchedule() {
    const CHVACState state = GetState();
    // Tested before KeepsOwnSchedule, so a timed hold also runs out on a thermostat that keeps its
    // own schedule.
    if (state.programState == CHVACState::kTimedHold && state.SecondsRemainingTempHold() == 0) {
        SetProgramState(CHVACState::kFollowSchedule);
        // Nothing more to do in this pass: SetProgramState has already applied the period in force
        // and remembered it.
        return;
    }
    if (KeepsOwnSchedule()) return;
    std::unique_ptr<CHVACSetpoint> period;
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
        const auto inForce = PeriodInForce(&period);
        const bool seen = m_bPeriodSeen;
        m_bPeriodSeen = true;
        if (!seen || inForce == m_lastPeriod) return;  // at start the thermostat keeps what it has
        // Remembered whatever the program state is, so a change that passes during a permanent
        // hold is not taken for a new one on a later pass.
        m_lastPeriod = inForce;
        // From here on a period is in force, so the pointer used below is set.
        if (!inForce) return;
    }
    // A temporary hold lasts until the period changes, which has just happened; returning to the
    // schedule also applies the new period.
    if (state.programState == CHVACState::kTemporaryHold) {
        SetProgramState(CHVACState::kFollowSchedule);
        return;
    }
    // A permanent hold and a timed hold that is still running match neither test, so the new
    // period passes them by. A lost thermostat is sent nothing.
    if (state.programState == CHVACState::kFollowSchedule && state.hvacState != kLost) ApplyPeriod(*period);
}

void CHVACSystem::ApplyPeriodInForce() {
    std::unique_ptr<CHVACSetpoint> period;
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
        // Remembering the period here keeps the next RunSchedule from seeing it as a change and
        // applying it a second time.
        m_lastPeriod = PeriodInForce(&period);
        m_bPeriodSeen = true;
    }
    if (period && GetState().hvacState != kLost) ApplyPeriod(*period);
}

void CHVACSystem::ApplyPeriod(const CHVACSetpoint& period) {
    // A period that leaves the fan alone holds 255, which OfferedFanModes does not list, so no
    // command is sent. The tests run from left to right: SetFanState is called only for an offered
    // mode that differs from the current one, and the report follows only if it refuses.
    if (period.FanState() != FanState() && OffersFanMode(*this, period.FanState()) && !SetFanState(period.FanState()))
        CSystem::Report("thermostat %d: the schedule's fan mode not taken (no link?)", ID());
}

bool CHVACSystem::ReadSchedules(CQMFile* file) {
    std::int32_t holdSeconds = 0, kept = 0, scale = 0;
    if (!file->ReadInt(holdSeconds) || !file->ReadInt(kept)) return false;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        // A length outside the limits is replaced by the default, not moved to the nearest limit
        // as SetTempHoldTime does.
        m_nHoldSeconds = holdSeconds >= kShortestHold && holdSeconds <= kLongestHold ? holdSeconds : kDefaultHoldSeconds;
    }
    if (!kept) return true;
    CQMMSG record(0, 0);
    if (!file->ReadInt(scale) || !file->ReadMSG(record)) return false;
    std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
    SetNWeekMaps(std::max(NWeekMaps(), 1));
    std::vector<std::unique_ptr<CWeekMap>> maps;
    // Reading goes into copies, so a damaged record leaves the present maps untouched. They are
    // copied as CHVACSchedule because ActiveSchedule casts to that class and would find no
    // schedule in a plain CWeekMap.
    for (int i = 0; i < NWeekMaps(); ++i) maps.push_back(std::make_unique<CHVACSchedule>(*static_cast<CHVACSchedule*>(WeekMapByModeIndex(i))));
    record.ResetRead();
    std::string error;
    // Any scale number other than Celsius is read as Fahrenheit, and the limits are chosen to
    // match.
    const int limitScale = scale == CTemp::kCelsius ? CTemp::kCelsius : CTemp::kFahrenheit;
    // Saved values were within the limits of their scale; only damage falls outside them.
    if (!schedulerecord::ReadWeekMaps(record, limitScale, CHVACServer::MinimumSetpoint(limitScale), CHVACServer::MaximumSetpoint(limitScale),
                                      true, maps, &error)) {
        CSystem::Report("thermostat %d: its saved schedules are damaged (%s); it offers the starting program", ID(), error.c_str());
        // Still a success: the record was taken from the file whole, so whatever follows it can be
        // read from the right place.
        return true;
    }
    for (int i = 0; i < NWeekMaps(); ++i) ReplaceWeekMap(i, std::move(maps[static_cast<std::size_t>(i)]));
    m_bSchedulesKept = true;
    return true;
}

bool CHVACSystem::WriteSchedules(CQMFile* file) {
    std::lock_guard<std::recursive_mutex> lock(m_scheduleLock);
    // TempHoldTime takes m_stateLock while m_scheduleLock is held. Code that needs both must keep
    // this order, because the reverse could deadlock with a save.
    if (!file->WriteInt(TempHoldTime()) || !file->WriteInt(m_bSchedulesKept ? 1 : 0)) return false;
    if (!m_bSchedulesKept) return true;
    std::vector<const CWeekMap*> maps;
    for (int i = 0; i < NWeekMaps(); ++i) maps.push_back(WeekMapByModeIndex(i));
    CQMMSG record(0, 0);
    schedulerecord::PutWeekMaps(record, maps, CHVACServer::Scale());
    // The scale goes before the record, since ReadSchedules needs it to interpret the temperatures
    // and pick their limits.
    return file->WriteInt(CHVACServer::Scale()) && file->WriteMSG(&record);
}

int CHVACSystem::ReadData(CQMFile* file, int version) {
    std::int32_t flags = 0, program = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(flags) || !file->ReadInt(program)) return 0;
    // Starts from the present state so that fields the file does not hold, such as the room
    // temperature and the relays, keep their values.
    CHVACState state = GetState();
    if (!ReadTemp(file, &state.heatSetpoint) || !ReadTemp(file, &state.coolSetpoint)) return 0;
    // The hold's clock is not saved. A timed hold read into a fresh state has no seconds left, so
    // the next RunSchedule returns the thermostat to its schedule.
    state.programState = program;
    m_nHVACFlags = flags;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_state = state;
    }
    // Data older than kVersionSchedules end before the schedules, so nothing more is read from
    // them. If reading the schedules fails, the flags and state above have already been taken.
    return version < kVersionSchedules || ReadSchedules(file) ? 1 : 0;
}

int CHVACSystem::WriteData(CQMFile* file, int version) {
    // One snapshot supplies all the state fields, so a report arriving during the save cannot mix
    // old and new values. The order must match ReadData, and writing stops at the first failure.
    const CHVACState state = GetState();
    return CSystemComponent::WriteData(file, version) && file->WriteInt(m_nHVACFlags) &&
                   file->WriteInt(state.programState) && WriteTemp(file, state.heatSetpoint) &&
                   WriteTemp(file, state.coolSetpoint) && (version < kVersionSchedules || WriteSchedules(file))
               ? 1
               : 0;
}

int CSystem::NHVAC() {
    int count = 0;
    for (CSystemComponent* component : Components())
        if (dynamic_cast<CHVACSystem*>(component)) ++count;
    return count;
}

// Null if the id belongs to a component that is not a thermostat, or if ComponentByID gives null.
CHVACSystem* CSystem::HVACSystemByID(int id) { return dynamic_cast<CHVACSystem*>(ComponentByID(id)); }
