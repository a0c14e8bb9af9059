// The simulated pool: one step a minute of water and air, the day's routine and the heaters, and
// the 90 days of history made at installation.
#include "drivers/pooldrv/vpoolcontroller.h"
#include "platform/random.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/qmthread.h"

namespace {

// The rate is the share of the remaining gap closed in one step, so water slows as it nears the
// target and does not pass it.
struct CHeater {
    double target, rate;
};
// Towards what each heating state warms the water, and how fast: solar, heater, both.
constexpr CHeater kPoolHeaters[] = {{100, 0.001}, {110, 0.002}, {120, 0.002}};
// The spa reacts ten times as fast as the pool, to its heaters and to the air.
constexpr CHeater kSpaHeaters[] = {{100, 0.01}, {110, 0.02}, {120, 0.02}};
constexpr double kPoolAirRate = 0.00002;
constexpr double kSpaAirRate = 0.0002;

// Air acts first, then the heater on the result. Spa water at 70 with air at 72 and state 2 goes
// to 70.0004, then to about 70.8. State 0 leaves only the air.
double Warmed(double water, double air, double airRate, int heating, const CHeater (&heaters)[3]) {
    water += (air - water) * airRate;
    if (heating >= 1 && heating <= 3) water += (heaters[heating - 1].target - water) * heaters[heating - 1].rate;
    return water;
}

bool Summer(const CQMTime& now) { return now.Month() >= 4 && now.Month() <= 10; }

// Uniform between the bounds, from the library's 15-bit random number.
int Random(int low, int high) { return static_cast<int>(low + (high - low) * (platform::Rand() / 32767.0)); }

// The heating state a body's mode gives while its water is below the set point.
int HeatingFor(bool running, int mode, int setpoint, double water) {
    // Heating ends half a degree early: with a set point of 82 it is on at 81.4 and off from 81.5.
    if (!running || setpoint - 0.5 <= water) return 0;
    return mode == 1 || mode == 2 ? 1 : mode == 3 ? 2 : 0;
}

}  // namespace

// The order counts: the waters move by the heating states of the previous step, then the routine
// may change set points and running bodies, and UpdateHeating comes last to see all of it.
void CVirtualPoolController::SimulationStep(const CQMTime& now, bool history) {
    const CQMTime* at = history ? &now : nullptr;
    const int outside = CHVACServer::OutsideTempF();
    // Without an outside temperature the last air value stays, and registering it again does
    // nothing.
    const int air = outside != CHVACServer::kNoOutsideTemp ? outside : StatusInt(kAirTemp);
    Register(kAirTemp, air, 1, at);
    m_pool = Warmed(m_pool, air, kPoolAirRate, StatusInt(kPoolHeating), kPoolHeaters);
    // The table gets whole degrees, cut off, while m_pool keeps the fraction. A solar step at 70
    // adds just 0.03, which would be lost if the table's value were carried on.
    Register(kPoolTemp, static_cast<int>(m_pool), 1, at);
    m_spa = Warmed(m_spa, air, kSpaAirRate, StatusInt(kSpaHeating), kSpaHeaters);
    Register(kSpaTemp, static_cast<int>(m_spa), 1, at);
    DailyRoutine(now, at);
    UpdateHeating(at);
}

bool CVirtualPoolController::FirstOfHour(const CQMTime& now, int hour, int& day) {
    if (now.Hour() != hour || now.Day() == day) return false;
    // Marks the day, so 19:00 answers true, 19:01 false, and 19:00 on the next day true again.
    day = now.Day();
    return true;
}

void CVirtualPoolController::DailyRoutine(const CQMTime& now, const CQMTime* at) {
    const bool summer = Summer(now);
    // FirstOfHour stands first so that the day is marked in winter too. The second draw is made
    // only if the first fails: about 10% of summer evenings go to the pool and 9% to the spa.
    if (FirstOfHour(now, 19, m_nDay19) && summer) {
        // Now and then an evening swim, or an evening in the spa.
        if (platform::Rand() < 32768 / 10) {
            Register(kPoolHeatSP, Random(80, 100), 1, at);
            Register(kPoolRunning, 1, 1, at);
            Register(kSpaRunning, 0, 1, at);
        } else if (platform::Rand() < 32768 / 10) {
            Register(kSpaHeatSP, Random(80, 100), 1, at);
            Register(kPoolRunning, 0, 1, at);
            Register(kSpaRunning, 1, 1, at);
            Register(kSpaHeatMode, kHeaterOnly, 1, at);
        }
    }
    // The pool runs from 7 to 10, the spa from 10 to 11, then neither. Whatever the evening
    // switched on lasts until these morning changes. Both bodies are set each time, because
    // Register does not make them take turns as ActivateCircuitEx does.
    if (FirstOfHour(now, 7, m_nDay7)) {
        Register(kPoolRunning, 1, 1, at);
        Register(kSpaRunning, 0, 1, at);
        Register(kPoolHeatSP, summer ? 85 : 60, 1, at);
        Register(kPoolHeatMode, kHeaterOnly, 1, at);
    }
    if (FirstOfHour(now, 10, m_nDay10)) {
        Register(kPoolRunning, 0, 1, at);
        Register(kSpaRunning, 1, 1, at);
        Register(kSpaHeatSP, summer ? 90 : 60, 1, at);
        Register(kSpaHeatMode, kHeaterOnly, 1, at);
    }
    if (FirstOfHour(now, 11, m_nDay11)) {
        Register(kPoolRunning, 0, 1, at);
        Register(kSpaRunning, 0, 1, at);
    }
}

// Cheap to call often, as Register drops unchanged states; only a switch of a heater reaches the
// log.
void CVirtualPoolController::UpdateHeating(const CQMTime* at) {
    Register(kPoolHeating, HeatingFor(StatusInt(kPoolRunning), StatusInt(kPoolHeatMode), StatusInt(kPoolHeatSP), m_pool), 1, at);
    Register(kSpaHeating, HeatingFor(StatusInt(kSpaRunning), StatusInt(kSpaHeatMode), StatusInt(kSpaHeatSP), m_spa), 1, at);
}

void CVirtualPoolController::OnComponentIdle() {
    bool historyExists = false;
    {
        CQMCriticalLock lock(m_threadLock, "vpoolsimulation", __LINE__);
        // Joined only once finished, so the idle loop hardly waits. m_bFinished stays set, which
        // keeps StartHistory from making the history twice.
        if (m_pHistory && m_bFinished) {
            QMJoinThread(m_pHistory);
            m_pHistory = nullptr;
        }
        historyExists = m_pHistory != nullptr;
    }
    // Live steps wait for the history thread to be gone: both use m_pool, m_spa and the day marks,
    // which no lock guards.
    if (!historyExists) {
        if (m_stepTimer.Elapsed() >= kStepMs) {
            m_stepTimer.Restart();
            SimulationStep(CQMTime(), false);
        }
        if (m_heatingTimer.Elapsed() >= kHeatingMs) {
            m_heatingTimer.Restart();
            UpdateHeating(nullptr);
        }
    }
    CPoolController::OnComponentIdle();
}

bool CVirtualPoolController::HistoryRunning() const { return m_bRunning; }

bool CVirtualPoolController::HistoryFinished() const { return m_bFinished; }

void CVirtualPoolController::StartHistory() {
    CQMCriticalLock lock(m_threadLock, "vpoolsimulation", __LINE__);
    if (m_pHistory || m_bFinished) return;
    // Reset before the thread exists, or a new run after a stop would end at its first check.
    m_bStop = false;
    m_pHistory = QMCreateThread(&CVirtualPoolController::HistoryThread, this, "InitHistory");
}

void CVirtualPoolController::StopHistory() {
    CQMCriticalLock lock(m_threadLock, "vpoolsimulation", __LINE__);
    if (!m_pHistory) return;
    // Asked to stop, the thread ends after the step it is in: it is never cut off while it holds
    // the event log's lock.
    m_bStop = true;
    // Joined with m_threadLock held, so nothing the history thread runs may take that lock, or
    // both would wait forever.
    QMJoinThread(m_pHistory);
    m_pHistory = nullptr;
}

int CVirtualPoolController::HistoryThread(void* self) {
    static_cast<CVirtualPoolController*>(self)->RunHistory();
    return 0;
}

void CVirtualPoolController::RunHistory() {
    CQMTime simulated;
    simulated.AddDays(-kHistoryDays);
    m_bRunning = true;
    // The present is read anew on each pass, so minutes that go by during the 129,600 or so steps
    // are simulated too.
    while (simulated < CQMTime()) {
        if (m_bStop) {
            m_bRunning = false;
            return;
        }
        SimulationStep(simulated, true);
        simulated.AddMinutes(1);
    }
    m_bRunning = false;
    // Set last, since OnComponentIdle takes it as leave to join.
    m_bFinished = true;
}
