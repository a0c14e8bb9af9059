// What the ComfortZone II interface does with the rows the master answers: the states' replies
// and the status rows' handlers.
#include <mutex>

#include "drivers/carrierdrv/interfacecziistates.h"
#include "drivers/carrierdrv/thermostatczii.h"
#include "platform/clock.h"
#include "varkel/house/numericinput.h"
#include "varkel/io/ioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "CZII_Interface_COM";
constexpr int kNotCoolHeatPeriodLine = 938;
// Indexed by the core's day, with Monday as 0, not by the master's day number.
constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kPeriodNames[] = {"Wake ", "Day  ", "Eve  ", "Sleep"};

template <typename Row>
const Row* As(const CDataBlockCZII& block) {
    // Gives null when the block is of another class. The row handlers return on null, and the
    // discovery uses it to tell the answers apart.
    return dynamic_cast<const Row*>(&block);
}

// Whole Fahrenheit degrees, the unit of both the cool-above-heat test and the schedule trace.
int Degrees(const CTemp& temp) { return temp.T(CTemp::kFahrenheit, 0); }

}  // namespace

// The link is idle also while the send gap holds the next read back: a cycle still queued is not
// queued again, or the queue would grow by a cycle every status query.
int CInterfaceCZII_COM::CSt_Idle::OnIdle() {
    if (!m_pInterface->StatusReadsQueued()) m_pInterface->QueueStatusCycle();
    return 1;
}

void CInterfaceCZII_COM::CSt_StatusQuery::OnReply(const CMessageCZII& message) {
    const CDataBlockCZII& row = message.Block();
    // An invalid row is dropped without a retry; the next status cycle reads it again.
    if (row.IsValid()) {
        switch (row.Id()) {
            case CDataBlockCZII::kError: m_pInterface->ReportError(As<CDataBlockCZII_Error>(row)); break;
            case CDataBlockCZII::kHumidity: m_pInterface->OnHumidityRow(As<CDataBlockCZII_Humidity>(row)); break;
            case CDataBlockCZII::kOperating: m_pInterface->OnOperatingRow(As<CDataBlockCZII_Operating>(row)); break;
            case CDataBlockCZII::kSetpoint: m_pInterface->OnSetpointRow(As<CDataBlockCZII_Setpoint>(row)); break;
            case CDataBlockCZII::kTime: m_pInterface->OnTimeRow(As<CDataBlockCZII_Time>(row)); break;
            case CDataBlockCZII::kTemperature: m_pInterface->OnTemperatureRow(As<CDataBlockCZII_Temperature>(row)); break;
            case CDataBlockCZII::kSchedule: m_pInterface->OnScheduleRow(As<CDataBlockCZII_Schedule>(row)); break;
            default: break;
        }
    }
    // Fired for every reply, even an invalid or unhandled one. Otherwise the link would stay not
    // ready until the timeout, although the master had answered.
    m_pInterface->FireTransition(czii::kStatusIdle);
}

void CInterfaceCZII_COM::CSt_Config::OnReply(const CMessageCZII& message) {
    const Command* last = m_pInterface->LastCommand();
    // A rejection is a null block with the reject function. Any other reply ends the write without
    // a further check, and a rejected error read is not followed up.
    if (message.Block().Id() == CDataBlockCZII::kNull && message.Function() == CMessageCZII::kReject && last && !last->IsErrorRead()) {
        // Counts 0 and 1 send the write again, count 2 asks the master for its error instead, so a
        // write goes out at most three times, as with timeouts.
        if (last->RetryCount() > 1)
            m_pInterface->QueueErrorRead();
        else
            m_pInterface->RetryLastCommand();
    }
    // What was queued above can leave only after this move, since commands go out in idle alone.
    m_pInterface->FireTransition(czii::kConfigIdle);
}

void CInterfaceCZII_COM::CSt_DiscoverTStats::OnReply(const CMessageCZII& message) {
    const CDataBlockCZII& row = message.Block();
    // The class of the row decides the outcome: an access row makes thermostats, an error row
    // gives the reason for the failure, and anything else counts as unexpected.
    if (const auto* access = As<CDataBlockCZII_Access>(row)) {
        // Zones are numbered without gaps from 1: a count of 3 tries zones 1, 2 and 3, and those
        // that already have a client are kept.
        if (access->IsValid())
            for (int zone = 1; zone <= access->ZoneCount(); ++zone) m_pInterface->AddZoneThermostat(zone);
        else
            m_pInterface->ReportDiscoveryError(0, "Datablock received is invalid");
    } else if (const auto* error = As<CDataBlockCZII_Error>(row)) {
        if (error->IsValid())
            m_pInterface->ReportDiscoveryError(error->ErrorCode(), error->ErrorText());
        else
            m_pInterface->ReportDiscoveryError(0, "Invalid error report received");
    } else {
        m_pInterface->ReportDiscoveryError(0, "Unexpected report received");
    }
    // Reached on success and failure alike, so that whoever waits for the discovery is released. A
    // failure has cleared the success flag by now, which is why the reports come first.
    m_pInterface->EndDiscovery();
    m_pInterface->FireTransition(czii::kDiscoverTStatsIdle);
}

template <typename Row>
Row* CInterfaceCZII_COM::Cache(std::atomic<Row*>* cached, const Row& row) {
    // Later rows are assigned into the first copy instead of replacing it, so a pointer that a
    // thermostat got from the interface stays valid until the interface is destroyed.
    if (Row* kept = cached->load()) {
        kept->Assign(row);
        return kept;
    }
    auto* copy = static_cast<Row*>(row.Clone());
    // Published only once the copy is complete: another thread sees either null or a whole row.
    cached->store(copy);
    return copy;
}

void CInterfaceCZII_COM::ReportError(const CDataBlockCZII_Error* row) {
    // Code 0 is passed over in silence, so only a row that carries an error leaves a trace.
    if (row && row->ErrorCode() != 0 && TraceOn()) Trace("Carrier ERROR (%d): %s", row->ErrorCode(), row->ErrorText());
}

void CInterfaceCZII_COM::OnTemperatureRow(const CDataBlockCZII_Temperature* row) {
    if (!row) return;
    const CDataBlockCZII_Temperature::Temperatures rooms = row->ZoneTemperatures();
    // Zones count from 1 and the array from 0, so zone 1 takes element 0.
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (CThermostatCZII* thermostat = ThermostatOfZone(zone)) thermostat->RegisterZoneTemperature(rooms[static_cast<std::size_t>(zone - 1)]);
    // The input is absent until Install() has made it. The change is passed on only when Set()
    // returns non-zero.
    if (CNumericInput* outdoor = InputByUserData(kOutdoorInput); outdoor && outdoor->Set(row->OutdoorTemperature()))
        CIOServer::RegisterNumericChange(outdoor->ID());
}

void CInterfaceCZII_COM::OnSetpointRow(const CDataBlockCZII_Setpoint* row) {
    if (!row) return;
    // Cached before the thermostats are told, so one that asks for SetpointRow() in response
    // already finds the new values.
    const CDataBlockCZII_Setpoint* cached = Cache(&m_pSetpointRow, *row);
    const CDataBlockCZII_Setpoint::Setpoints cool = cached->CoolSetpoints();
    const CDataBlockCZII_Setpoint::Setpoints heat = cached->HeatSetpoints();
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (CThermostatCZII* thermostat = ThermostatOfZone(zone))
            thermostat->RegisterZoneSetpoints(cool[static_cast<std::size_t>(zone - 1)], heat[static_cast<std::size_t>(zone - 1)]);
}

void CInterfaceCZII_COM::OnOperatingRow(const CDataBlockCZII_Operating* row) {
    if (!row) return;
    const CDataBlockCZII_Operating* cached = Cache(&m_pOperatingRow, *row);
    // These four values hold for the whole system and go unchanged to each thermostat; only the
    // override, hold, out and off flags below are picked by zone.
    const int mode = cached->Mode();
    const int byte3 = cached->ModeByte3();
    const int heat = cached->HeatDemand();
    const int cool = cached->CoolDemand();
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone) {
        CThermostatCZII* thermostat = ThermostatOfZone(zone);
        if (!thermostat) continue;
        thermostat->SetSystemMode(mode);
        thermostat->UpdateActivity(byte3, heat, cool);
        thermostat->OnZoneFlags(cached->OverrideBit(zone), cached->HoldBit(zone), cached->OutBit(zone), cached->OffBit(zone));
    }
}

void CInterfaceCZII_COM::OnHumidityRow(const CDataBlockCZII_Humidity* row) {
    if (!row) return;
    // The row has a single fan value, so every zone thermostat is given the same one.
    const int fan = Cache(&m_pHumidityRow, *row)->FanOn();
    for (int zone = 1; zone <= CDataBlockCZII::kZones; ++zone)
        if (CThermostatCZII* thermostat = ThermostatOfZone(zone)) thermostat->RegisterFan(fan);
    if (CNumericInput* humidity = InputByUserData(kHumidityInput); humidity && humidity->Set(row->Humidity()))
        CIOServer::RegisterNumericChange(humidity->ID());
}

// The master's clock follows the controller's to the minute.
void CInterfaceCZII_COM::OnTimeRow(const CDataBlockCZII_Time* row) {
    if (!row) return;
    const platform::SystemTime now = platform::LocalTime();
    // Seconds are left out of the comparison: 10:15:05 against 10:15:50 writes nothing, while
    // 10:14:59 against 10:15:00 does. The day is shifted by one because the system counts Sunday
    // as 0 and the master as 1.
    if (row->Day() != now.wDayOfWeek + 1 || row->Hour() != now.wHour || row->Minute() != now.wMinute) WriteClock();
}

void CInterfaceCZII_COM::OnScheduleRow(const CDataBlockCZII_Schedule* row) {
    if (!row) return;
    CThermostatCZII* thermostat = ThermostatOfZone(row->Zone());
    if (!thermostat) return;
    // Held to the end of the method, because the program and its set points are read and changed
    // in place through pointers into the schedule.
    std::lock_guard<std::recursive_mutex> lock(thermostat->ScheduleLock());
    const CHVACSchedule* schedule = thermostat->ActiveSchedule();
    if (!schedule) {
        Trace("ERROR: Schedule must be enabled");
        return;
    }
    // The loop below pairs the periods by index, so the schedule needs exactly as many per day as
    // the bus row holds.
    if (schedule->m_nPeriodsPerDay != CDataBlockCZII_Schedule::kPeriods) {
        Trace("ERROR: Invalid Sched. Config must be 4 periods");
        return;
    }
    // Monday is the core's day 0; the master's day 1 is Sunday.
    const int day = row->Day() == 1 ? 6 : row->Day() - 2;
    // Sunday, 1 on the bus, becomes 6; Monday, 2, becomes 0; Saturday, 7, becomes 5.
    const CHVACProgram* program = schedule->ProgramByDay(day);
    if (!program) return;
    const CDataBlockCZII_Schedule::PeriodArray periods = row->Periods();
    bool changed = false;
    for (int i = 0; i < CDataBlockCZII_Schedule::kPeriods; ++i) {
        auto* core = dynamic_cast<CHVACSetpoint_CoolHeat*>(program->Setpoint(i));
        // A set point of another kind is reported and skipped; the day's other periods are still
        // taken.
        if (!core) {
            AssertWrap(kSource, kNotCoolHeatPeriodLine);
            continue;
        }
        const CHVACSetpoint_CoolHeat& bus = periods[static_cast<std::size_t>(i)];
        // Cooling must lie above heating in whole degrees: 74 over 70 is taken, 72 over 72 is not,
        // and the period then keeps its stored values.
        if (Degrees(bus.CoolSetpoint()) <= Degrees(bus.HeatSetpoint())) continue;
        // The bus has no fan mode for a period: only what it carries is compared and taken.
        CHVACSetpoint_CoolHeat taken = *core;
        taken.SetStartTime(bus.StartTime());
        taken.SetCoolSetpoint(bus.CoolSetpoint());
        taken.SetHeatSetpoint(bus.HeatSetpoint());
        // The candidate began as a copy of the stored period, so a difference can come only from
        // the three values just set.
        if (!core->Differs(taken)) continue;
        // Traced before the assignment, while the stored period still has its old values.
        if (TraceOn())
            Trace("#%d %s/%s schedule change: {%4d, %2d, %2d} -> {%4d, %2d, %2d}", row->Zone(), kDayNames[day], kPeriodNames[i], core->StartTime(),
                  Degrees(core->CoolSetpoint()), Degrees(core->HeatSetpoint()), taken.StartTime(), Degrees(taken.CoolSetpoint()),
                  Degrees(taken.HeatSetpoint()));
        *core = taken;
        changed = true;
    }
    // One notice covers all the changed periods of the day. A row that matches the schedule causes
    // none, so the regular status cycles do not lead to constant saving.
    if (!changed) return;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
