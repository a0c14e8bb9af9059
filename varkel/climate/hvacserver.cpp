#include "varkel/climate/hvacserver.h"

#include <atomic>

namespace {
std::atomic<int> g_nTemperatureFormat{0};
std::atomic<int> g_nDefaultTempMode{1};
std::atomic<int> g_nDefaultTempTime{60};
}  // namespace

int CHVACServer::TemperatureFormat() { return g_nTemperatureFormat; }

void CHVACServer::SetTemperatureFormat(int format) { g_nTemperatureFormat = format; }

int CHVACServer::DefaultTempMode() { return g_nDefaultTempMode; }

void CHVACServer::SetDefaultTempMode(int mode) { g_nDefaultTempMode = mode; }

int CHVACServer::DefaultTempTime() { return g_nDefaultTempTime; }

void CHVACServer::SetDefaultTempTime(int minutes) { g_nDefaultTempTime = minutes; }

CSinkServer& CHVACServer::ScheduleSinks() {
    static CSinkServer sinks;
    return sinks;
}
