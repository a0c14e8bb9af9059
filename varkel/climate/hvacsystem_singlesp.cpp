#include "varkel/climate/hvacsystem_singlesp.h"

#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

CTemp CHVACSystem_SingleSP::SetpointValue() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_setpoint;
}

int CHVACSystem_SingleSP::SetHVACState(int state) {
    CCallLog::Record("SetHVACState(%d, %d)", ID(), state);
    return state >= 0 && state <= kProtection ? 1 : 0;
}

int CHVACSystem_SingleSP::Setpoint(const CTemp& temp) {
    CCallLog::Record("Setpoint(%d, %d)", ID(), temp.T(temp.Scale(), 0));
    return 1;
}

int CHVACSystem_SingleSP::SetFanState(int state) {
    CCallLog::Record("SetFanState(%d, %d)", ID(), state);
    return state == 0 || state == 1 ? 1 : 0;
}

int CHVACSystem_SingleSP::FanState() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nFanState;
}

void CHVACSystem_SingleSP::RegisterSetpoint(const CTemp& temp) {
    CCallLog::Record("RegisterSetpoint(%d, %d%c)", ID(), temp.T(temp.Scale(), 0), temp.Scale() == CTemp::kCelsius ? 'C' : 'F');
    std::lock_guard<std::mutex> lock(m_lock);
    m_setpoint = temp;
}

void CHVACSystem_SingleSP::RegisterOperMode(int comfort, int night, int protection) {
    CCallLog::Record("RegisterOperMode(%d, %d, %d, %d)", ID(), comfort, night, protection);
}

void CHVACSystem_SingleSP::RegisterFanState(int state) {
    CCallLog::Record("RegisterFanState(%d, %d)", ID(), state);
    std::lock_guard<std::mutex> lock(m_lock);
    m_nFanState = state;
}

void CHVACSystem_SingleSP::RegisterFanRelayOn(int on) { CCallLog::Record("RegisterFanRelayOn(%d, %d)", ID(), on); }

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
