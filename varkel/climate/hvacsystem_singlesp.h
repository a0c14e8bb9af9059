#pragma once
#include "varkel/climate/hvacsystem.h"

class CQMMSG;

// A thermostat with one set point, operating modes (comfort, night, protection; none of them is
// standby), which are its HVAC state, fan control and a set-point increment that its
// configuration gives.
class CHVACSystem_SingleSP : public CHVACSystem {
public:
    using CHVACSystem::CHVACSystem;

    // The operating modes the core may set besides the base's states.
    enum { kComfort = 7, kStandby = 8, kNight = 9, kProtection = 10 };

    int Kind() const override { return 2; }
    int VentUnitID() const override { return kVentUnit; }

    CTemp SetpointValue() const;
    // The core's commands; the base accepts them and the driver sends them.
    int SetHVACState(int state) override;
    virtual int Setpoint(const CTemp& temp);

    void RegisterSetpoint(const CTemp& temp);
    // The operating mode becomes the HVAC state: comfort, night, protection, else standby.
    void RegisterOperMode(int comfort, int night, int protection);

    // Degrees per set-point step; the configuration client sets it.
    double SetpointIncrement() const;
    double SetpointStep() const override { return SetpointIncrement(); }
    void SetSetpointIncrementValue_Cfg(double increment, int notify);

    // The driver's own configuration record, as the configuration client reads and writes it.
    virtual void GetTStatSpecificData(CQMMSG*) {}
    virtual void SetTStatSpecificData(CQMMSG*) {}

protected:
    void GetMoreState(CHVACState* state) const override;
    void ApplyPeriod(const CHVACSetpoint& period) override;

private:
    // The core keeps no units of its own: any id but kNoUnit.
    static constexpr int kVentUnit = 3;

    mutable std::mutex m_lock;
    CTemp m_setpoint;
    double m_dIncrement = 0.5;
};
