/*
 * Turns a schedule period into the heat and cool set-point commands, which a driver overrides to
 * send; the base versions log, mark the set points valid again and accept.
 */
#include "varkel/climate/hvacsystem_coolheat.h"

#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

int CHVACSystem_CoolHeat::HeatSetpoint(const CTemp& temp) {
    CCallLog::Record("HeatSetpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    SetSetpointValid(true);
    return 1;
}

int CHVACSystem_CoolHeat::CoolSetpoint(const CTemp& temp) {
    CCallLog::Record("CoolSetpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    SetSetpointValid(true);
    return 1;
}

void CHVACSystem_CoolHeat::ApplyPeriod(const CHVACSetpoint& period) {
    if (const auto* coolHeat = dynamic_cast<const CHVACSetpoint_CoolHeat*>(&period)) {
        // A refused heat set point ends the test, so the cool one is not tried; the base's part
        // below still runs.
        if (!HeatSetpoint(coolHeat->HeatSetpoint()) || !CoolSetpoint(coolHeat->CoolSetpoint()))
            CSystem::Report("thermostat %d: the schedule's set points not taken (no link?)", ID());
    }
    CHVACSystem::ApplyPeriod(period);
}
