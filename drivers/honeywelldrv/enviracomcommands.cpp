// What the interface queues for its thermostats: their commands, polls, schedule entries and the
// clock.
#include <algorithm>

#include "drivers/honeywelldrv/enviracom.h"
#include "drivers/honeywelldrv/enviracominterface.h"
#include "drivers/honeywelldrv/enviracomvalues.h"
#include "platform/clock.h"
#include "platform/timezone.h"
#include "varkel/climate/hvacschedule.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kSetpointKindLine = 585;
// Schedule entry start times carry these marks.
constexpr int kEntryMark = 0x4000;
// Marks the end of the table; it goes on the last period of the last group.
constexpr int kLastEntryMark = 0x8000;

const char* KindName(int kind) {
    switch (kind) {
        case CEnviracomInterface::kReportHeat: return "HeatSP";
        case CEnviracomInterface::kReportCool: return "CoolSP";
        case CEnviracomInterface::kReportFan: return "FanState";
        case CEnviracomInterface::kReportMode: return "HVACState";
        case CEnviracomInterface::kReportProgram: return "PrgState";
        default: return "";
    }
}

// The fan code of a schedule entry: 1 automatic, 3 on, 0 as it is.
int ScheduleFanCode(int fan) { return fan == 0 ? 1 : fan == 1 ? 3 : 0; }

// Today in the week map's days (Monday 0).
int Today() { return (platform::LocalTime().wDayOfWeek + 6) % 7; }

}  // namespace

// Returns 1 once a message is queued, which does not mean that the thermostat has answered. No
// thermostat, no comm thread or an unknown kind gives 0.
int CEnviracomInterface::SendThermostatCommand(CEnviracom* thermostat, int kind, int value) {
    if (!thermostat) return 0;
    if (TraceOn()) Trace("STAT: %s STATE: %s VAL: %d", NarrowText(thermostat->Name()).c_str(), KindName(kind), value);
    if (!CommThread()) return 0;
    const int instance = thermostat->DeviceNetID();
    std::unique_ptr<CEnviracomMessage> message;
    switch (kind) {
        case kReportHeat:
        case kReportCool:
        case kReportProgram:
            // A newer command replaces a waiting one of its kind, so stepping heat from 70 to 73
            // need not send each degree. The kind is compared and not the class, because heat,
            // cool and program commands share one class.
            Remove(m_commands, instance, [&](const CEnviracomMessage& m) { return m.CommandKind() == kind; });
            message = std::make_unique<CEnviracomMessage>(kSetpoints, instance, 'C', 8);
            // The message has room for both set points; the one that is not being changed is
            // marked not available, so the command carries no value for it.
            message->SetWord(0, kind == kReportHeat ? enviracom::FromFahrenheit(value) : enviracom::kNotAvailable);
            message->SetWord(3, kind == kReportCool ? enviracom::FromFahrenheit(value) : enviracom::kNotAvailable);
            // Every set point message also carries the program state, so a heat or cool command
            // repeats the current one; while a period is being applied that is a temporary hold.
            message->SetByte(2, enviracom::WireProgramState(kind == kReportProgram ? value : thermostat->CurrentProgramState()));
            message->SetCommandKind(kind);
            break;
        case kReportFan:
            message = std::make_unique<CEnviracomMessage>(kFan, instance, 'C', 2);
            message->SetByte(0, enviracom::FanValue(value));
            break;
        case kReportMode:
            message = std::make_unique<CEnviracomMessage>(kSystemSwitch, instance, 'C', 3);
            message->SetByte(0, enviracom::WireMode(value));
            // The other thermostats learn the new mode here and need not wait for an answer from
            // the bus.
            if (m_nZoningOption == 0) {
                // One system switch serves every zone.
                DispatchReport(0, kReportMode, value);
                // Replaces the message made above: instance 0 addresses the whole system instead
                // of one zone.
                message = std::make_unique<CEnviracomMessage>(kSystemSwitch, 0, 'C', 3);
                message->SetByte(0, enviracom::WireMode(value));
            }
            break;
        default: return 0;
    }
    Append(m_commands, std::move(message));
    return 1;
}

int CEnviracomInterface::SendSetpoints(CEnviracom* thermostat, int heat, int cool) {
    if (!thermostat || !CommThread()) return 0;
    const int instance = thermostat->DeviceNetID();
    // Matched by class, so waiting heat, cool, program and query messages for this thermostat all
    // go. The new message carries both set points and the current state, and an older one sent
    // before it would be wasted.
    Remove(m_commands, instance, [](const CEnviracomMessage& m) { return m.Class() == kSetpoints; });
    auto message = std::make_unique<CEnviracomMessage>(kSetpoints, instance, 'C', 8);
    message->SetWord(0, enviracom::FromFahrenheit(heat));
    message->SetWord(3, enviracom::FromFahrenheit(cool));
    message->SetByte(2, enviracom::WireProgramState(thermostat->CurrentProgramState()));
    Append(m_commands, std::move(message));
    return 1;
}

void CEnviracomInterface::Poll(CEnviracom* thermostat, int messageClass, int length) {
    // The caller has to pass a thermostat; PollZone tests it for both of them.
    Append(m_commands, std::make_unique<CEnviracomMessage>(messageClass, thermostat->DeviceNetID(), 'Q', length));
}

// Asks for whatever has not been reported yet, as told by the report flags, so a thermostat whose
// flags were cleared on loss is asked for everything again.
void CEnviracomInterface::PollZone(CEnviracom* thermostat) {
    if (!thermostat) return;
    const int flags = thermostat->ReportFlags();
    bool schedulesQueued;
    {
        // Held just for this look, because Poll and ResendSchedule take the same lock through
        // Append.
        CQMCriticalLock lock(m_lock, "enviracomi", __LINE__);
        schedulesQueued = !m_schedules.empty();
    }
    // A first reading is asked for at once. A refresh waits five minutes, and also until no
    // schedule entry of any zone is queued.
    if (!(flags & kReportRoomTemp) || (thermostat->RoomTempTimerMs() > CEnviracom::kRoomTempMs && !schedulesQueued)) {
        Poll(thermostat, kRoomTemp, 4);
        thermostat->RestartRoomTempTimer();
    }
    // One query brings both set points, so either missing flag is reason enough.
    if (!(flags & kReportHeat) || !(flags & kReportCool)) Poll(thermostat, kSetpoints, 8);
    if (!(flags & kReportFan)) Poll(thermostat, kFan, 2);
    // With a zone manager each zone has its own switch. Otherwise OnInterfaceIdle asks the shared
    // one through instance 0.
    if (m_nZoningOption == 1 && (!(flags & kReportMode) || thermostat->GetState().hvacState == CHVACSystem::kLost))
        Poll(thermostat, kSystemSwitch, 3);
    // ProcessCommand clears this flag when an entry fails, and the next poll then queues the
    // entries still pending, not the whole week.
    if (!(flags & CEnviracom::kScheduleSent)) {
        ResendSchedule(thermostat);
        thermostat->SetReportFlag(CEnviracom::kScheduleSent, true);
    }
}

void CEnviracomInterface::SetClock() {
    const platform::SystemTime now = platform::LocalTime();
    platform::TimeZoneInfo zone;
    const bool daylight = platform::CurrentTimeZone(zone) == platform::kTimeZoneDaylight;
    auto message = std::make_unique<CEnviracomMessage>(kClock, 0, 'C', 8);
    message->SetByte(0, 8);
    message->SetByte(1, now.wSecond | (daylight ? 0x80 : 0));
    // The top bit marks daylight time: 30 seconds becomes 30 + 128 = 158.
    message->SetByte(2, now.wMinute);
    // The hour fills the low five bits and the weekday the bits above. The weekday is the
    // system's, with Sunday 0, not the week map's: Wednesday 14:00 gives 14 + 3 * 32 = 110.
    message->SetByte(3, now.wHour + now.wDayOfWeek * 32);
    message->SetByte(4, now.wDay);
    message->SetByte(5, now.wMonth);
    message->SetWord(6, now.wYear);
    Append(m_commands, std::move(message));
}

void CEnviracomInterface::ResendSchedule(CEnviracom* thermostat) {
    if (!thermostat) return;
    // Done even when no schedule is active, so entries of an earlier one are not sent.
    Remove(m_schedules, thermostat->DeviceNetID(), [](const CEnviracomMessage&) { return true; });
    // QueueSchedule reads the schedule by reference, so the lock stays held throughout. The queue
    // lock is taken inside it; code holding the queue lock must not ask for this one.
    std::lock_guard<std::recursive_mutex> lock(thermostat->ScheduleLock());
    if (const CHVACSchedule* schedule = thermostat->ActiveSchedule()) QueueSchedule(thermostat, *schedule);
}

void CEnviracomInterface::QueueSchedule(CEnviracom* thermostat, const CWeekMap& week) {
    if (!thermostat) return;
    const int instance = thermostat->DeviceNetID();
    // Repeated here because OnModeChanged calls this method directly.
    Remove(m_schedules, instance, [](const CEnviracomMessage&) { return true; });
    const int today = Today();
    const int lastGroup = week.NGroups() - 1;
    for (int group = 0; group <= lastGroup; ++group) {
        const CHVACProgram* program = week.Group(group);
        if (!program) continue;
        // The table holds four periods a day, so six set points give a last index of 3. An empty
        // program gives -1 and queues nothing.
        const int lastPeriod = std::min(program->NSetpoints(), CEnviracom::kPeriods) - 1;
        for (int k = 0; k < CEnviracom::kDays; ++k) {
            // Within a group today comes first: on Wednesday (2) the order is 2, 3, 4, 5, 6, 0, 1.
            const int day = (today + k) % CEnviracom::kDays;
            if (week.GroupOfDay(day) != group) continue;
            for (int i = 0; i <= lastPeriod; ++i) {
                // Entries already confirmed are left out, which keeps a resend after a failure
                // short.
                if (!thermostat->EntryPending(day, i)) continue;
                const auto* setpoint = dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(i));
                if (!setpoint) {
                    AssertWrap("enviracomi", kSetpointKindLine);
                    continue;
                }
                // Set only when an entry is really queued; OnComponentIdle clears it when none is
                // left.
                thermostat->SetReportFlag(CEnviracom::kSynchronizing, true);
                auto message = std::make_unique<CEnviracomMessage>(kSchedule, instance, 'C', 8);
                // Keeps the plain day and period with the message, so ProcessCommand can update
                // the right table entry.
                message->SetSchedule(day, i);
                // Both count from 1 on the wire: Monday's first period is 1 + 16 = 0x11, Sunday's
                // fourth 7 + 64 = 0x47.
                message->SetByte(0, (day + 1) + (i + 1) * 16);
                // A start of 360 becomes 0x4168, or 0xC168 with the last mark.
                message->SetWord(1, setpoint->StartTime() | kEntryMark | (group == lastGroup && i == lastPeriod ? kLastEntryMark : 0));
                message->SetWord(3, enviracom::FromFahrenheit(setpoint->HeatSetpoint().T(CTemp::kFahrenheit, 0)));
                message->SetWord(5, enviracom::FromFahrenheit(setpoint->CoolSetpoint().T(CTemp::kFahrenheit, 0)));
                // The fan code sits two bits up: on is 3 * 4 = 12, automatic 4, and unchanged 0.
                message->SetByte(7, ScheduleFanCode(setpoint->FanState()) * 4);
                Append(m_schedules, std::move(message));
            }
        }
    }
}
