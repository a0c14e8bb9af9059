#pragma once
#include <atomic>
#include <cstdint>

#include "common/qmtime.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CQMThread;

// A pool controller without hardware: a fixed set of circuits, every command answered at once, a
// simulated pool and spa with a daily routine, and every status change written to the event log.
// At installation it makes 90 days of that history on a thread of its own.
class CVirtualPoolController : public CPoolController {
public:
    static constexpr int kType = 12000;
    static constexpr int kStatusCount = 28;
    static constexpr int kHistoryDays = 90;
    static constexpr std::uint32_t kStepMs = 60000;
    static constexpr std::uint32_t kHeatingMs = 250;

    explicit CVirtualPoolController(CSystemComponentDef* def);
    ~CVirtualPoolController() override;

    void Install() override;
    void OnComponentIdle() override;
    void OnSystemStop() override;

    int ActivateCircuit(CPoolCircuit* circuit) override { return ActivateCircuitEx(circuit, 1); }
    int DeactivateCircuit(CPoolCircuit* circuit) override { return DeactivateCircuitEx(circuit, 1); }
    // Exclusive: the spa and the pool take turns. Cascade: the pool takes its cleaner along.
    virtual int ActivateCircuitEx(CPoolCircuit* circuit, int exclusive);
    virtual int DeactivateCircuitEx(CPoolCircuit* circuit, int cascade);
    int SetHeatSP(int body, int setpoint) override;
    int SetHeatMode(int body, int mode) override;
    int FeatureFlags() override;
    int GetErrors(CQMMSG* msg) override;
    int GetColorSet(CQMMSG* msg) override;
    int DoLightsCommand(int show) override;
    CQMString CircuitName(CPoolCircuit* circuit) override;
    int NCircuitNames() override;
    int GetCircuitNames(CQMMSG* msg, int first, int count) override;
    // A change is logged with the present time.
    void RegisterStatus(int id, int value, int notify) override;

    bool HistoryRunning() const;
    bool HistoryFinished() const;
    double PoolWater() const { return m_pool; }
    double SpaWater() const { return m_spa; }

    // One simulated minute at that time: temperatures, the day's routine, the heating states;
    // history steps log their changes with that time.
    void SimulationStep(const CQMTime& now, bool history);
    void UpdateHeating(const CQMTime* at);

private:
    // A change of the status table, logged at that time (null: the present).
    void Register(int id, int value, int notify, const CQMTime* at);
    void DailyRoutine(const CQMTime& now, const CQMTime* at);
    bool FirstOfHour(const CQMTime& now, int hour, int& day);
    void InstallCircuits();
    void StartHistory();
    void StopHistory();
    static int HistoryThread(void* self);
    void RunHistory();

    double m_pool = 70.0;
    double m_spa = 70.0;
    int m_nDay19 = -1;
    int m_nDay7 = -1;
    int m_nDay10 = -1;
    int m_nDay11 = -1;
    CQMTimer m_stepTimer;
    CQMTimer m_heatingTimer;
    mutable CQMCritical m_threadLock;  // the history thread's handle and its end
    CQMThread* m_pHistory = nullptr;
    std::atomic<bool> m_bRunning = false;
    std::atomic<bool> m_bFinished = false;
    std::atomic<bool> m_bStop = false;
};
