#include "varkel/climate/hvacsystem_coolheat.h"

#include "varkel/runtime/calllog.h"

int CHVACSystem_CoolHeat::HeatSetpoint(const CTemp& temp) {
    CCallLog::Record("HeatSetpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    return 1;
}

int CHVACSystem_CoolHeat::CoolSetpoint(const CTemp& temp) {
    CCallLog::Record("CoolSetpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    return 1;
}
