/*
 * Carries the core's requests to one thermostat as lines queued on its network interface, and
 * filters what the thermostat reports back. The mode, fan and set point setters ask the base class
 * first, skip a value already held, then register the new value and queue the line without waiting
 * for a reply. Mode, program and schedule commands also restart one shared command tick and note
 * the state they expect. The interface's parser comes back through TakesReportedMode and
 * RegisterProgramState, which measure a report against that tick and that expectation.
 */
#include "drivers/rcsdrv/rcststat.h"

#include <cstdio>
#include <memory>

#include "common/tickdifference.h"
#include "drivers/rcsdrv/rcsinterface.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = "rcs";
constexpr int kProgramStateLine = 135;
constexpr int kCoolStateLine = 207;
constexpr int kHeatStateLine = 250;
// The TR16 has no run/hold control: its hold command and condition are not offered.
constexpr int kHoldCommand = 1403;
constexpr int kHoldCondition = 3503;

}  // namespace

// The tick starts at construction with no program state expected, so program reports are dropped
// for the first 6500 ms; mode reports pass, since no mode is expected either.
CRCSTStat::CRCSTStat(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1), m_nCommandTick(platform::TickCount()) {
    if (ComponentType() == kTR40) SetHVACFlags(HVACFlags() | kAutoOffered);
}

CRCSTStat::~CRCSTStat() = default;

void CRCSTStat::NameTrace() {
    // The fixed text, an int of up to 11 characters and the terminator take at most 23 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "RCS TStat(%d)", DeviceNetID());
    CTraceServer::Instance().UnregisterProducer(this);
    SetProducerName(CQMString(name));
    CTraceServer::Instance().RegisterProducer(this, CQMString(name));
}

int CRCSTStat::ReadData(CQMFile* file, int version) {
    // The bridge client's data comes before the base class's, the same order WriteData uses; the
    // two must change together. The trace is named only afterwards, when the address has been
    // read.
    if (!ReadClientData(file, version) || !CHVACSystem_CoolHeat::ReadData(file, version)) return 0;
    NameTrace();
    return 1;
}

int CRCSTStat::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_CoolHeat::WriteData(file, version) ? 1 : 0;
}

// A thermostat installed anew (no saved data) is named by its address too.
void CRCSTStat::OnComponentInit() { NameTrace(); }

CRCSInterface* CRCSTStat::RCSInterface() const {
    // Null without a bridge or when the bridge's device is of another kind, so callers test the
    // result before queuing.
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CRCSInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CRCSTStat::CommandStackEmpty() {
    CRCSInterface* bus = RCSInterface();
    return !bus || !bus->HasQueuedCommands() ? 1 : 0;
}

std::uint32_t CRCSTStat::CommandTimerMs() const { return TicksSince(m_nCommandTick); }

void CRCSTStat::RestartCommandTimer() { m_nCommandTick = platform::TickCount(); }

void CRCSTStat::SetLost() {
    CHVACState state = GetState();
    state.hvacState = kLost;
    SetState(state);
}

void CRCSTStat::Connected(int) { SetLost(); }

void CRCSTStat::NoteMissedReply() {
    // Equality makes the third miss in a row the only one that registers the loss; a fourth does
    // not repeat it. The parser resets the count when the awaited address answers.
    if (++m_nMissedReplies == kMissedRepliesLost && GetState().hvacState != kLost) RegisterHVACState(kLost);
}

void CRCSTStat::OnModeChanged(int mode) {
    Trace("On Mode Changed");
    CHVACSystem_CoolHeat::OnModeChanged(mode);
    StartScheduleWrite();
}

void CRCSTStat::ActiveScheduleChanged(int) {
    Trace("Active Schedule Changed");
    StartScheduleWrite();
}

void CRCSTStat::StartScheduleWrite() {
    if (ComponentType() != kTR40) return;
    Trace("RCS WriteSchedule");
    // Held until WriteSchedule has turned the schedule into queued lines, because the pointer is
    // used all that time.
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    const CHVACSchedule* schedule = ActiveSchedule();
    CRCSInterface* bus = RCSInterface();
    if (!schedule) {
        Trace("ActiveSchduele == NULL");
    } else if (GetState().hvacState == kLost) {
        Trace("Bad State");
    } else if (!bus) {
        Trace("Interface == NULL");
    } else {
        // WriteSchedule stops a running schedule and restarts it at the end. With the current
        // state expected, a hold reported in between is dropped for 6500 ms instead of being
        // registered as a user's hold.
        RestartCommandTimer();
        m_nExpectedProgramState = GetState().programState;
        bus->WriteSchedule(this, schedule);
    }
}

void CRCSTStat::RegisterEventServer() {
    CHVACSystem_CoolHeat::RegisterEventServer();
    if (ComponentType() != kTR16) return;
    CEventServer::DeleteCommand(ID(), kHoldCommand);
    CEventServer::DeleteCondition(ID(), kHoldCondition);
}

// The core has set the program state and hands it on: a TR40 runs its schedule or holds.
int CRCSTStat::HVACCommand(int command) {
    Trace("RCS HVACCommand");
    const int before = m_nKnownProgramState;
    if (!CHVACSystem_CoolHeat::HVACCommand(command)) return 0;
    RestartCommandTimer();
    // Until a new expectation is set below, no report matches, so even a repeated command keeps
    // program reports out for 6500 ms.
    m_nExpectedProgramState = -1;
    const int now = GetState().programState;
    m_nKnownProgramState = now;
    CRCSInterface* bus = RCSInterface();
    if (before == 5 || !bus || ComponentType() == kTR16) return 1;
    if (TraceOn()) Trace(". pgm state %d", now);
    if (now == before) return 1;
    int run = 1;
    switch (now) {
        case CHVACState::kFollowSchedule: run = 1; break;
        case CHVACState::kPermanentHold:
        case CHVACState::kTemporaryHold: run = 0; break;
        case CHVACState::kTimedHold:
            // The thermostat is only told to hold; the length of a timed hold is counted on the
            // core's side.
            ResetTimerTempHold(TempHoldTime());
            run = 0;
            break;
        default: AssertWrap(kSource, kProgramStateLine); break;
    }
    // Set before the line is queued, so that a quick reply is already judged against the new
    // state.
    m_nExpectedProgramState = now;
    Trace(". run on/off: %d", run);
    bus->SetRunMode(this, run);
    return 1;
}

int CRCSTStat::SetHVACState(int mode) {
    if (!CHVACSystem_CoolHeat::SetHVACState(mode)) return 0;
    if (mode == GetState().hvacState) return 1;
    CRCSInterface* bus = RCSInterface();
    if (!bus) return 0;
    // Registered at once because the set point methods look at the core's mode: after a change
    // from heat to cool, a cool set point sent next must not be held back as if heat were still
    // on.
    RegisterHVACState(mode);
    // The tick restarts before the expected mode is stored. In the other order, a report arriving
    // between the two could meet an old tick and clear the new expectation.
    RestartCommandTimer();
    m_nExpectedMode = mode;
    bus->SetHVACState(DeviceNetID(), mode);
    return 1;
}

bool CRCSTStat::TakesReportedMode(int mode) {
    // After a command for heat (1), a report of off (0) at 3000 ms is ignored, while at 6500 ms it
    // is taken. A matching report ends the wait early, and later modes then pass.
    if (m_nExpectedMode >= 0 && mode != m_nExpectedMode && CommandTimerMs() < kReportHoldOffMs) {
        Trace(" . mode ignored");
        return false;
    }
    m_nExpectedMode = -1;
    return true;
}

int CRCSTStat::SetFanState(int fan) {
    if (!CHVACSystem_CoolHeat::SetFanState(fan)) return 0;
    if (fan == GetState().fanState) return 1;
    CRCSInterface* bus = RCSInterface();
    if (!bus) return 0;
    RegisterFanState(fan);
    bus->SetFanState(DeviceNetID(), fan);
    return 1;
}

int CRCSTStat::CoolSetpoint(const CTemp& temp) {
    std::unique_ptr<CHVACState> state = CHVACState::Factory(*this);
    if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
        AssertWrap(kSource, kCoolStateLine);
        return 0;
    }
    // This copy is taken before the base class runs, so the comparison below uses the set point
    // held before the request.
    GetState(state.get());
    if (!CHVACSystem_CoolHeat::CoolSetpoint(temp)) return 0;
    const CHVACUnit* unit = GetCoolUnit();
    const CTemp& held = state->coolSetpoint;
    // Accepted but not sent when there is no cooling, in heat mode (1), or when nothing changes.
    // An invalid held value never counts as equal, so the first set point goes out.
    if (!unit || !unit->HasCool() || state->hvacState == 1 || (held.IsValid() && held == temp)) return 1;
    CRCSInterface* bus = RCSInterface();
    if (!bus) return 0;
    RegisterCoolSetpoint(temp);
    bus->SetCoolSP(DeviceNetID(), temp.T(CTemp::kFahrenheit, 0), ComponentType());
    return 1;
}

int CRCSTStat::HeatSetpoint(const CTemp& temp) {
    std::unique_ptr<CHVACState> state = CHVACState::Factory(*this);
    if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
        AssertWrap(kSource, kHeatStateLine);
        return 0;
    }
    GetState(state.get());
    if (!CHVACSystem_CoolHeat::HeatSetpoint(temp)) return 0;
    const CHVACUnit* unit = GetHeatUnit();
    const CTemp& held = state->heatSetpoint;
    // The mirror of the cool case, with mode 3 being cool. With 68 held, a request for 68 queues
    // nothing, while 70 is registered and queued.
    if (!unit || !unit->HasHeat() || state->hvacState == 3 || (held.IsValid() && held == temp)) return 1;
    CRCSInterface* bus = RCSInterface();
    if (!bus) return 0;
    RegisterHeatSetpoint(temp);
    bus->SetHeatSP(DeviceNetID(), temp.T(CTemp::kFahrenheit, 0), ComponentType());
    return 1;
}

// A report that contradicts a run or hold command still in flight is dropped; one that stands
// is answered with the matching schedule control, so the thermostat follows the core.
void CRCSTStat::RegisterProgramState(int state) {
    if (CommandTimerMs() < kReportHoldOffMs && state != m_nExpectedProgramState) {
        Trace(" . ingnore");
        return;
    }
    m_nExpectedProgramState = -1;
    CHVACSystem_CoolHeat::RegisterProgramState(state);
    // Remembered so that a later HVACCommand with this same state counts as a repeat and queues no
    // line.
    m_nKnownProgramState = state;
    CRCSInterface* bus = RCSInterface();
    if (ComponentType() != kTR40 || !bus) return;
    // The answer counts as a command: with no state expected, further program reports are dropped
    // for the next 6500 ms.
    RestartCommandTimer();
    Trace(" .. run on/off %d", state == CHVACState::kFollowSchedule ? 1 : 0);
    bus->SetRunModeFromState(DeviceNetID(), state == CHVACState::kFollowSchedule ? 1 : 0);
}
