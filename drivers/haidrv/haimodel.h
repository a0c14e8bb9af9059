#pragma once
#include <utility>
#include <vector>

// The figures of an Omni model that choose poll ranges and setup layouts; all 0 for a model the
// driver does not know.
struct HAIModel {
    int number = 0;
    int zones = 0;
    int firstStatusPoint = 0;
    int lastStatusPoint = 0;
    int areas = 0;
    int thermostats = 0;
};
const HAIModel& HAIModelFigures(int model);

// A model code of the system information reply: its trace name and the model it is run as.
struct HAIModelCode {
    int code;
    const char* name;
    int model;
};
// Null for a code the driver does not know.
const HAIModelCode* HAIFindModelCode(int code);

// The first and last numbers of each request for zones 1 to zones in chunks of at most 32.
std::vector<std::pair<int, int>> HAIZoneStatusRanges(int zones);
// The same for thermostats in chunks of at most 16.
std::vector<std::pair<int, int>> HAIThermostatRanges(int thermostats);
