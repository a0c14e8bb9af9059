#pragma once
#include "varkel/climate/temp.h"

// What the core knows of a thermostat: its HVAC state (0 off, 1 heat, 2 emergency heat, 3 cool,
// 4 auto, 5 lost, 6 vent), its program state (0 follows the schedule, 1 hold), the room
// temperature, the set points and the relays, as the driver last registered them.
class CHVACState {
public:
    int hvacState = 5;
    int programState = 0;
    CTemp roomTemp;
    CTemp heatSetpoint;
    CTemp coolSetpoint;
    int heatRelayOn = 0;
    int coolRelayOn = 0;
};
