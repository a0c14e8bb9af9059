#pragma once
#include <vector>

class CHVACSystem;

// The HVAC modes and fan modes a thermostat offers, by its kind, its units and its HVACFlags:
// heat-and-cool kinds off, heat (with a heat unit), emergency heat (also with 0x02), cool (with
// a cool unit), auto (0x01 and both units, or 0x01 alone where the rule says so); single-set-point kinds comfort, standby, night and
// protection. Fans only with fan control: auto and one more speed, or with 0x20 auto, low,
// medium, high.
struct CHVACModeName {
    int id;
    const char* name;
};

enum class AutoModeRule { kFlagAndBothUnits, kFlagOnly };
std::vector<CHVACModeName> OfferedHVACModes(const CHVACSystem& system, AutoModeRule rule = AutoModeRule::kFlagAndBothUnits);
std::vector<CHVACModeName> OfferedFanModes(const CHVACSystem& system);
bool OffersHVACMode(const CHVACSystem& system, int mode);
bool OffersFanMode(const CHVACSystem& system, int fan);
