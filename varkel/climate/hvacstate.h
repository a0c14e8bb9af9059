#pragma once
#include <cstdint>
#include <memory>

#include "varkel/climate/temp.h"

class CHVACSystem;

// What the core knows of a thermostat: its HVAC state (0 off, 1 heat, 2 emergency heat, 3 cool,
// 4 auto, 5 lost, 6 vent, 7 comfort, 8 standby, 9 night, 10 protection), its program state (0
// follows the schedule, 1 permanent hold, 2 temporary hold until the next period, 3 timed hold),
// the room temperature, the set points and the relays, as the driver last registered them, and
// the timed hold's clock.
class CHVACState {
public:
    enum { kFollowSchedule = 0, kPermanentHold = 1, kTemporaryHold = 2, kTimedHold = 3 };

    virtual ~CHVACState() = default;
    // A state object of the class that matches the thermostat's kind, for CHVACSystem::GetState
    // to fill: a CHVACState_CoolHeat for heat-and-cool thermostats, a CHVACState_SingleSP for
    // those with one set point.
    static std::unique_ptr<CHVACState> Factory(const CHVACSystem& system);

    int hvacState = 5;
    int programState = kFollowSchedule;
    CTemp roomTemp;
    CTemp heatSetpoint;
    CTemp coolSetpoint;
    int heatRelayOn = 0;
    int coolRelayOn = 0;
    int fanRelayOn = 0;
    int eheatRelayOn = 0;
    int fanState = 0;

    // The timed hold: seconds left on the process clock (0 once it ran out), and its start.
    int SecondsRemainingTempHold() const;
    void ResetTimerTempHold(int seconds);

private:
    std::uint32_t m_nHoldStart = 0;
    int m_nHoldSeconds = 0;
};

// The state of a thermostat with a heat and a cool set point.
class CHVACState_CoolHeat : public CHVACState {};

// The state of a thermostat with one set point.
class CHVACState_SingleSP : public CHVACState {
public:
    CTemp setpoint;
};

// The state of a thermostat that also humidifies and dehumidifies: the set points of both, in
// percent relative humidity, and the humidity it measures (0: none reported).
class CHVACState_HumidStat : public CHVACState_CoolHeat {
public:
    int humidSetpoint = 0;
    int dehumidSetpoint = 0;
    int humidity = 0;
};
