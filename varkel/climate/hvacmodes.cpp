/*
 * Builds the mode lists from the thermostat's kind, units and flags, and answers whether a mode is
 * offered by searching a freshly built list.
 */
#include "varkel/climate/hvacmodes.h"

#include <algorithm>

#include "varkel/climate/hvacsystem.h"

std::vector<CHVACModeName> OfferedHVACModes(const CHVACSystem& system, AutoModeRule rule) {
    if (system.Kind() == 2) return {{7, "Comfort"}, {8, "Standby"}, {9, "Night"}, {10, "Protection"}};
    // Either unit may be absent, so each pointer is tested before its unit is asked anything.
    const CHVACUnit *heatUnit = system.GetHeatUnit(), *coolUnit = system.GetCoolUnit();
    const bool heat = heatUnit && heatUnit->HasHeat(), cool = coolUnit && coolUnit->HasCool();
    const int flags = system.HVACFlags();
    std::vector<CHVACModeName> modes{{0, "Off"}};
    if (heat) modes.push_back({1, "Heat"});
    if (heat && (flags & CHVACSystem::kEmergencyHeat)) modes.push_back({2, "Emg.Heat"});
    if (cool) modes.push_back({3, "Cool"});
    const bool units = rule == AutoModeRule::kFlagOnly || (heat && cool);
    if (units && (flags & CHVACSystem::kAutoOffered)) modes.push_back({4, "Auto"});
    return modes;
}

std::vector<CHVACModeName> OfferedFanModes(const CHVACSystem& system) {
    // With an empty list OffersFanMode refuses every id, so a schedule sends such a thermostat no
    // fan command.
    if (system.VentUnitID() == CHVACSystem::kNoUnit) return {};
    if (system.HVACFlags() & CHVACSystem::kThreeFanSpeeds) return {{0, "Auto"}, {4, "Low"}, {1, "Medium"}, {3, "High"}};
    return {{0, "Auto"}, {1, system.Kind() == 2 ? "Manual" : "Continuous"}};
}

namespace {
bool Holds(const std::vector<CHVACModeName>& modes, int id) {
    return std::any_of(modes.begin(), modes.end(), [id](const CHVACModeName& mode) { return mode.id == id; });
}
}  // namespace

// The default rule applies here: with the auto flag but only one unit, mode 4 is refused, although
// a kFlagOnly list would contain it.
bool OffersHVACMode(const CHVACSystem& system, int mode) { return Holds(OfferedHVACModes(system), mode); }

bool OffersFanMode(const CHVACSystem& system, int fan) { return Holds(OfferedFanModes(system), fan); }
