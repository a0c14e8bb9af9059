#pragma once
#include <mutex>

#include "varkel/climate/hvacsystem_coolheat.h"

// A heat-and-cool thermostat that also humidifies and dehumidifies: its two humidity set points
// and the humidity it measures, in percent, are kept beside the base's state.
class CHVACSystem_HumidStat : public CHVACSystem_CoolHeat {
public:
    using CHVACSystem_CoolHeat::CHVACSystem_CoolHeat;

    int HumidSP() const;
    int DehumidSP() const;
    int Humidity() const;
    // The core's changes; the base accepts a percentage and the driver sends it.
    virtual int HumidSetpoint(int percent);
    virtual int DehumidSetpoint(int percent);

    // What the thermostat reported.
    void RegisterHumidity(int percent);
    void RegisterHumidSetpoint(int percent);
    void RegisterDehumidSetpoint(int percent);

protected:
    void GetMoreState(CHVACState* state) const override;

private:
    void Change(int CHVACSystem_HumidStat::*field, int value);

    mutable std::mutex m_humidLock;
    int m_nHumidSP = 0;
    int m_nDehumidSP = 0;
    int m_nHumidity = 0;
};
