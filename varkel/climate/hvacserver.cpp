/*
 * Holds the climate values shared by the whole house in file-level variables behind static
 * methods. Single settings are atomics, while the outside readings share one mutex because a
 * temperature is an object that must be read whole. Nothing here notifies watchers; ScheduleSinks
 * only hands out the list that others send to.
 */
#include "varkel/climate/hvacserver.h"

#include <atomic>
#include <mutex>

#include "varkel/house/house.h"
#include "varkel/runtime/calllog.h"

namespace {
std::atomic<int> g_nTemperatureFormat{0};
constexpr int kDefaultTempMode = 1;
constexpr int kDefaultTempTime = 60;
std::atomic<int> g_nDefaultTempMode{kDefaultTempMode};
std::atomic<int> g_nDefaultTempTime{kDefaultTempTime};
std::atomic<int> g_designated[2]{0, 0};
std::mutex g_outsideLock;
CTemp g_lastOutside;
int g_lastOutsideHumidity = 0;
}  // namespace

int CHVACServer::TemperatureFormat() { return g_nTemperatureFormat; }

void CHVACServer::SetTemperatureFormat(int format) { g_nTemperatureFormat = format; }

int CHVACServer::DefaultTempMode() { return g_nDefaultTempMode; }

void CHVACServer::SetDefaultTempMode(int mode) { g_nDefaultTempMode = mode; }

int CHVACServer::DefaultTempTime() { return g_nDefaultTempTime; }

void CHVACServer::SetDefaultTempTime(int minutes) { g_nDefaultTempTime = minutes; }

// An index other than 0 or 1 gives 0, the same answer as for no designated thermostat.
int CHVACServer::DesignatedThermostatID(int which) { return which == 0 || which == 1 ? g_designated[which].load() : 0; }

void CHVACServer::SetDesignatedThermostatIDs(int first, int second) {
    g_designated[0] = first;
    g_designated[1] = second;
}

void CHVACServer::TakeHouse(const CHouse& house) {
    // A setting missing from the house file goes back to its default instead of keeping the value
    // of a house taken earlier.
    SetDefaultTempMode(house.defaultTempMode.value_or(kDefaultTempMode));
    SetDefaultTempTime(house.defaultTempTime.value_or(kDefaultTempTime));
}

CSinkServer& CHVACServer::ScheduleSinks() {
    // Created on the first call, so it is ready whichever thermostat asks first.
    static CSinkServer sinks;
    return sinks;
}

void CHVACServer::RegisterOutsideTemp(const CTemp& temp, int componentId) {
    CCallLog::Record("RegisterOutsideTemp(%d, %d)", componentId, temp.T(temp.Scale(), 0));
    std::lock_guard<std::mutex> lock(g_outsideLock);
    g_lastOutside = temp;
}

void CHVACServer::ClearOutside() {
    std::lock_guard<std::mutex> lock(g_outsideLock);
    g_lastOutside = CTemp();
    g_lastOutsideHumidity = 0;
}

CTemp CHVACServer::LastOutsideTemp() {
    std::lock_guard<std::mutex> lock(g_outsideLock);
    return g_lastOutside;
}

int CHVACServer::OutsideTempF() {
    // Works on one copy, so the validity test and the conversion see the same reading even if a
    // sensor reports in between.
    const CTemp temp = LastOutsideTemp();
    return temp.IsValid() ? temp.T(CTemp::kFahrenheit, 0) : kNoOutsideTemp;
}

void CHVACServer::RegisterOutsideHumidity(int humidity, int componentId) {
    CCallLog::Record("RegisterOutsideHumidity(%d, %d)", componentId, humidity);
    std::lock_guard<std::mutex> lock(g_outsideLock);
    g_lastOutsideHumidity = humidity;
}

int CHVACServer::LastOutsideHumidity() {
    std::lock_guard<std::mutex> lock(g_outsideLock);
    return g_lastOutsideHumidity;
}
