#pragma once
#include <map>
#include <mutex>

class CIrrigationSystem;

// The house's irrigation as a whole: the rain sensor state each controller reports. Any thread.
class CIrrigationServer {
public:
    static CIrrigationServer* Instance();

    void RegisterRain(int state, CIrrigationSystem* system);
    // The rain state the controller with that component id reported last; 0 when none.
    int Rain(int componentId) const;

private:
    mutable std::mutex m_mutex;
    std::map<int, int> m_rain;
};
