#pragma once
#include "varkel/climate/hvacsystem.h"

// A thermostat with a heat and a cool set point.
class CHVACSystem_CoolHeat : public CHVACSystem {
public:
    using CHVACSystem::CHVACSystem;

    // The set points the core holds (the thermostat's last reports).
    CTemp HeatSP() const { return GetState().heatSetpoint; }
    CTemp CoolSP() const { return GetState().coolSetpoint; }
    // The core's set-point changes; the base accepts them and the driver sends them.
    virtual int HeatSetpoint(const CTemp& temp);
    virtual int CoolSetpoint(const CTemp& temp);
};
