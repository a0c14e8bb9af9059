#pragma once
#include <string>
#include <vector>

#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_singlesp.h"

namespace qmtest {

// Thermostats for the remotes' and the keypads' climate pages: they write down the set points
// asked, in hundredths ("heat 7300"), and take nothing on their own.
class RecordingCoolHeat : public CHVACSystem_CoolHeat {
public:
    RecordingCoolHeat() : CHVACSystem_CoolHeat(nullptr, 1) {}
    int HeatSetpoint(const CTemp& t) override { return Ask("heat", t); }
    int CoolSetpoint(const CTemp& t) override { return Ask("cool", t); }
    const CHVACUnit* GetHeatUnit() const override { return noHeat ? nullptr : CHVACSystem_CoolHeat::GetHeatUnit(); }
    const CHVACUnit* GetCoolUnit() const override { return noCool ? nullptr : CHVACSystem_CoolHeat::GetCoolUnit(); }
    int Ask(const char* what, const CTemp& t) {
        asks.push_back(std::string(what) + " " + std::to_string(t.T(t.Scale(), 2)));
        return 1;
    }
    bool noHeat = false;
    bool noCool = false;
    std::vector<std::string> asks;
};

class RecordingSingleSP : public CHVACSystem_SingleSP {
public:
    RecordingSingleSP() : CHVACSystem_SingleSP(nullptr, 1) {}
    int Setpoint(const CTemp& t) override {
        asks.push_back("single " + std::to_string(t.T(t.Scale(), 2)));
        return 1;
    }
    std::vector<std::string> asks;
};

}  // namespace qmtest
