/*
 * Keeps the two humidity set points and the measured humidity under a lock of their own, beside
 * the base's state. Commands and reports are separate paths: a command is only logged and
 * range-checked here, while a Register call stores the value through Change. Readers get the
 * stored values one at a time, or together through GetMoreState.
 */
#include "varkel/climate/hvacsystem_humidstat.h"

#include "varkel/runtime/calllog.h"

namespace {

bool Percent(int value) { return value >= 0 && value <= 100; }

}  // namespace

int CHVACSystem_HumidStat::HumidSP() const {
    std::lock_guard<std::mutex> lock(m_humidLock);
    return m_nHumidSP;
}

int CHVACSystem_HumidStat::DehumidSP() const {
    std::lock_guard<std::mutex> lock(m_humidLock);
    return m_nDehumidSP;
}

int CHVACSystem_HumidStat::Humidity() const {
    std::lock_guard<std::mutex> lock(m_humidLock);
    return m_nHumidity;
}

int CHVACSystem_HumidStat::HumidSetpoint(int percent) {
    CCallLog::Record("HumidSetpoint(%d, %d)", ID(), percent);
    // 0 and 100 are accepted, -1 and 101 answer 0. HumidSP() stays as it was until
    // RegisterHumidSetpoint stores a value.
    return Percent(percent) ? 1 : 0;
}

int CHVACSystem_HumidStat::DehumidSetpoint(int percent) {
    CCallLog::Record("DehumidSetpoint(%d, %d)", ID(), percent);
    return Percent(percent) ? 1 : 0;
}

void CHVACSystem_HumidStat::Change(int CHVACSystem_HumidStat::*field, int value) {
    bool changed;
    {
        std::lock_guard<std::mutex> lock(m_humidLock);
        changed = this->*field != value;
        this->*field = value;
    }
    // Told after the lock is released: the mutex is not recursive, so a sink calling HumidSP()
    // from the notification would otherwise lock it twice on one thread.
    if (changed) NotifyChanged();
}

void CHVACSystem_HumidStat::RegisterHumidity(int percent) {
    CCallLog::Record("RegisterHumidity(%d, %d)", ID(), percent);
    Change(&CHVACSystem_HumidStat::m_nHumidity, percent);
}

void CHVACSystem_HumidStat::RegisterHumidSetpoint(int percent) {
    CCallLog::Record("RegisterHumidSetpoint(%d, %d)", ID(), percent);
    Change(&CHVACSystem_HumidStat::m_nHumidSP, percent);
}

void CHVACSystem_HumidStat::RegisterDehumidSetpoint(int percent) {
    CCallLog::Record("RegisterDehumidSetpoint(%d, %d)", ID(), percent);
    Change(&CHVACSystem_HumidStat::m_nDehumidSP, percent);
}

void CHVACSystem_HumidStat::GetMoreState(CHVACState* state) const {
    // A state object of another type gives null here and is left untouched.
    auto* humid = dynamic_cast<CHVACState_HumidStat*>(state);
    if (!humid) return;
    std::lock_guard<std::mutex> lock(m_humidLock);
    humid->humidSetpoint = m_nHumidSP;
    humid->dehumidSetpoint = m_nDehumidSP;
    humid->humidity = m_nHumidity;
}
