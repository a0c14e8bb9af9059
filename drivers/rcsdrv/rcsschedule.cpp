// The clock and week schedule download of a TR40/TR60: the date, weekday and time, then four
// events for each day, Sunday first.
#include <memory>

#include "drivers/rcsdrv/rcsinterface.h"
#include "drivers/rcsdrv/rcststat.h"
#include "platform/clock.h"
#include "varkel/climate/hvacschedule.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "rcsi";
constexpr int kNoThermostatLine = 891;
constexpr int kNoScheduleLine = 897;
constexpr int kStateLine = 906;
constexpr int kNoProgramLine = 960;
constexpr int kSetpointLine = 1003;
constexpr int kEvents = 4;
constexpr int kUnusedEventStepMinutes = 15;
constexpr int kMinutesPerDay = 24 * 60;
// The core's day (Monday 0) of each RCS day 1 to 7 (Sunday first).
constexpr int kCoreDays[] = {6, 0, 1, 2, 3, 4, 5};

}  // namespace

void CRCSInterface::WriteSchedule(CRCSTStat* thermostat, const CHVACSchedule* schedule) {
    if (!thermostat) {
        AssertWrap(kSource, kNoThermostatLine);
        return;
    }
    if (!schedule) {
        AssertWrap(kSource, kNoScheduleLine);
        return;
    }
    std::unique_ptr<CHVACState> state = CHVACState::Factory(*thermostat);
    if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
        AssertWrap(kSource, kStateLine);
        return;
    }
    thermostat->GetState(state.get());
    const int address = thermostat->DeviceNetID();
    // A running schedule is stopped while it is rewritten.
    const bool running = state->programState == CHVACState::kFollowSchedule;
    if (running) SetRunMode(thermostat, 0);
    const platform::SystemTime now = platform::LocalTime();
    Queue(address, 0, 0, "A=%d,O=00,DATE=%02d/%02d/%02d\r", address, now.wMonth, now.wDay, now.wYear);
    Queue(address, 0, 0, "A=%d,O=00,DOW=%d\r", address, now.wDayOfWeek + 1);
    Queue(address, 0, 0, "A=%d,O=00,TIME=%02d:%02d:%02d\r", address, now.wHour, now.wMinute, now.wSecond);
    for (int day = 1; day <= 7; ++day) {
        const CHVACProgram* program = schedule->ProgramByDay(kCoreDays[day - 1]);
        if (!program) {
            AssertWrap(kSource, kNoProgramLine);
            return;
        }
        int minutes = 0;
        for (int event = 1; event <= kEvents; ++event) {
            int heat = 0, cool = 0;
            if (event <= program->NSetpoints()) {
                const auto* setpoint = dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(event - 1));
                if (!setpoint) {
                    AssertWrap(kSource, kSetpointLine);
                    continue;
                }
                minutes = setpoint->StartTime();
                heat = setpoint->HeatSetpoint().T(CTemp::kFahrenheit, 0);
                cool = setpoint->CoolSetpoint().T(CTemp::kFahrenheit, 0);
            } else {
                // An event the day does not use follows the last one, and changes nothing.
                minutes = (minutes + kUnusedEventStepMinutes) % kMinutesPerDay;
            }
            Queue(address, 0, kScheduleLinePauseMs, "A=%d,O=00,SE%d/%d=%02d%02d%02d%02d\r", address, day, event, minutes / 60,
                  minutes % 60, heat, cool);
        }
    }
    if (running) SetRunMode(thermostat, 1);
}
