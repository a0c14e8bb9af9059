#pragma once
#include <string>

#include "varkel/house/house.h"
#include "varkel/system/system.h"

// The benchmarks' house of one Denon receiver on the serial line of its simulator, built by the
// core with the Denon plug-in; false when any of it failed. The house is left in house.
inline bool BuildDenonHouse(CSystem& system, const std::string& devicePath, CHouse& house) {
    std::string error;
    return system.LoadPlugIn(QM_DENON_PLUGIN) &&
           ParseHouse(R"({ "ports": { "COM1": ")" + devicePath + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10095, "link": "Denon" } ] })", &house, &error) &&
           system.BuildHouse(house);
}
