/*
 * Keeps the last rain state for each component id in one map behind a mutex, shared by the reports
 * and the queries.
 */
#include "varkel/irrigation/irrigationserver.h"

#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/runtime/calllog.h"

CIrrigationServer* CIrrigationServer::Instance() {
    static CIrrigationServer server;
    return &server;
}

void CIrrigationServer::RegisterRain(int state, CIrrigationSystem* system) {
    if (!system) return;
    {
        // The lock ends with this block, so the call log is written without holding it.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rain[system->ID()] = state;
    }
    CCallLog::Record("RegisterRain(%d, %d)", system->ID(), state);
}

int CIrrigationServer::Rain(int componentId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A lookup with find adds no entry for a controller that has not reported.
    const auto at = m_rain.find(componentId);
    return at == m_rain.end() ? 0 : at->second;
}
