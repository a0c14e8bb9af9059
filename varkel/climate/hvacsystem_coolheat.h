#pragma once
#include "varkel/climate/hvacsystem.h"

// A thermostat with a heat and a cool set point, driving a heat and a cool unit.
class CHVACSystem_CoolHeat : public CHVACSystem {
public:
    using CHVACSystem::CHVACSystem;

    int Kind() const override { return 1; }
    int GetHeatUnit() const override { return kHeatUnit; }
    int GetCoolUnit() const override { return kCoolUnit; }

    // The set points the core holds (the thermostat's last reports).
    CTemp HeatSP() const { return GetState().heatSetpoint; }
    CTemp CoolSP() const { return GetState().coolSetpoint; }
    // The core's set-point changes; the base accepts them and the driver sends them.
    virtual int HeatSetpoint(const CTemp& temp);
    virtual int CoolSetpoint(const CTemp& temp);

protected:
    void ApplyPeriod(const CHVACSetpoint& period) override;

private:
    // The core keeps no units of its own: any id but kNoUnit.
    static constexpr int kHeatUnit = 1;
    static constexpr int kCoolUnit = 2;
};
