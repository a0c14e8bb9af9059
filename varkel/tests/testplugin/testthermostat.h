#pragma once
#include <string>

#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/climate/hvacsystem_singlesp.h"

// Thermostats of the test plug-in with no device behind them: the core's commands are taken and
// logged (the bases' call log); the test registers what a device would report. The setting
// "own schedule" "1" makes one keep its schedule itself.
class CTestThermostat : public CHVACSystem_CoolHeat {
public:
    static constexpr int kType = 92001;
    CTestThermostat(CSystemComponentDef* def) : CHVACSystem_CoolHeat(def, 1) {}
    int KeepsOwnSchedule() const override { return m_bOwnSchedule; }
    int SetSetting(const std::string& name, const std::string& text) override;

private:
    int m_bOwnSchedule = 0;
};

class CTestSingleThermostat : public CHVACSystem_SingleSP {
public:
    static constexpr int kType = 92002;
    CTestSingleThermostat(CSystemComponentDef* def) : CHVACSystem_SingleSP(def, 1) {}
};

class CTestHumidStat : public CHVACSystem_HumidStat {
public:
    static constexpr int kType = 92003;
    CTestHumidStat(CSystemComponentDef* def) : CHVACSystem_HumidStat(def, 1) {}
};
