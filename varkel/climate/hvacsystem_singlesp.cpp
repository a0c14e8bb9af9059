/*
 * Runs a thermostat with a single set point, whose operating modes share one number range with the
 * HVAC states. Commands are logged and answered without changing the stored set point;
 * RegisterSetpoint changes it and tells the sinks. The set point and its increment share one lock.
 */
#include "varkel/climate/hvacsystem_singlesp.h"

#include "varkel/runtime/calllog.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/system/system.h"

CTemp CHVACSystem_SingleSP::SetpointValue() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_setpoint;
}

int CHVACSystem_SingleSP::SetHVACState(int state) {
    CCallLog::Record("SetHVACState(%d, %d)", ID(), state);
    // Accepts 0 to 10, the base's states and the operating modes alike; 11 or -1 answers 0.
    return state >= 0 && state <= kProtection ? 1 : 0;
}

int CHVACSystem_SingleSP::Setpoint(const CTemp& temp) {
    CCallLog::Record("Setpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    return 1;
}

void CHVACSystem_SingleSP::RegisterSetpoint(const CTemp& temp) {
    CCallLog::Record("RegisterSetpoint(%d, %d%c)", ID(), temp.T(temp.Scale(), 0), temp.Scale() == CTemp::kCelsius ? 'C' : 'F');
    // Handed to the history on every report, even one that repeats the stored set point and so
    // tells no sink.
    KeepInHistory(historychannels::kSetpoint, temp);
    bool changed;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        changed = !(m_setpoint == temp);
        m_setpoint = temp;
    }
    // The lock is released first, because a sink that reads SetpointValue() in answer takes it
    // again.
    if (changed) NotifyChanged();
}

void CHVACSystem_SingleSP::RegisterOperMode(int comfort, int night, int protection) {
    CCallLog::Record("RegisterOperMode(%d, %d, %d, %d)", ID(), comfort, night, protection);
    // The first nonzero flag wins: (0, 1, 1) registers kNight, 9, and (0, 0, 0) registers
    // kStandby, 8.
    RegisterHVACState(comfort ? kComfort : night ? kNight : protection ? kProtection : kStandby);
}

void CHVACSystem_SingleSP::ApplyPeriod(const CHVACSetpoint& period) {
    if (!Setpoint(period.Setpoint())) CSystem::Report("thermostat %d: the schedule's set point not taken (no link?)", ID());
    CHVACSystem::ApplyPeriod(period);
}

void CHVACSystem_SingleSP::GetMoreState(CHVACState* state) const {
    if (auto* single = dynamic_cast<CHVACState_SingleSP*>(state)) single->setpoint = SetpointValue();
}

double CHVACSystem_SingleSP::SetpointIncrement() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_dIncrement;
}

void CHVACSystem_SingleSP::SetSetpointIncrementValue_Cfg(double increment, int notify) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_dIncrement = increment;
    }
    if (notify)
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
