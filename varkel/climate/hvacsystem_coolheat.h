#pragma once
#include "varkel/climate/hvacsystem.h"

// A thermostat with a heat and a cool set point, driving a heat and a cool unit.
class CHVACSystem_CoolHeat : public CHVACSystem {
public:
    using CHVACSystem::CHVACSystem;

    int Kind() const override { return 1; }
    const CHVACUnit* GetHeatUnit() const override { return &kHeatUnit; }
    const CHVACUnit* GetCoolUnit() const override { return &kCoolUnit; }

    // The set points the core holds (the thermostat's last reports).
    CTemp HeatSP() const { return GetState().heatSetpoint; }
    CTemp CoolSP() const { return GetState().coolSetpoint; }
    // The core's set-point changes; the base accepts them and the driver sends them.
    virtual int HeatSetpoint(const CTemp& temp);
    virtual int CoolSetpoint(const CTemp& temp);

protected:
    void ApplyPeriod(const CHVACSetpoint& period) override;

private:
    static constexpr CHVACUnit kHeatUnit{true, false};
    static constexpr CHVACUnit kCoolUnit{false, true};
};
