#include "varkel/climate/hvacserver.h"

#include <atomic>

namespace {
std::atomic<int> g_nTemperatureFormat{0};
}  // namespace

int CHVACServer::TemperatureFormat() { return g_nTemperatureFormat; }

void CHVACServer::SetTemperatureFormat(int format) { g_nTemperatureFormat = format; }

CSinkServer& CHVACServer::ScheduleSinks() {
    static CSinkServer sinks;
    return sinks;
}
