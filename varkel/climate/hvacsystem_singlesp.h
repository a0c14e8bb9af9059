#pragma once
#include "varkel/climate/hvacsystem.h"

class CQMMSG;

// A thermostat with one set point, operating modes (comfort, night, protection; none of them is
// standby), a fan and a set-point increment that its configuration gives.
class CHVACSystem_SingleSP : public CHVACSystem {
public:
    using CHVACSystem::CHVACSystem;

    // The operating modes the core may set besides the base's states.
    enum { kComfort = 7, kStandby = 8, kNight = 9, kProtection = 10 };

    CTemp SetpointValue() const;
    // The core's commands; the base accepts them and the driver sends them.
    int SetHVACState(int state) override;
    virtual int Setpoint(const CTemp& temp);
    virtual int SetFanState(int state);
    int FanState() const;

    void RegisterSetpoint(const CTemp& temp);
    void RegisterOperMode(int comfort, int night, int protection);
    void RegisterFanState(int state);
    void RegisterFanRelayOn(int on);

    // Degrees per set-point step; the configuration client sets it.
    double SetpointIncrement() const;
    void SetSetpointIncrementValue_Cfg(double increment, int notify);

    // The driver's own configuration record, as the configuration client reads and writes it.
    virtual void GetTStatSpecificData(CQMMSG*) {}
    virtual void SetTStatSpecificData(CQMMSG*) {}

private:
    mutable std::mutex m_lock;
    CTemp m_setpoint;
    int m_nFanState = 0;
    double m_dIncrement = 0.5;
};
