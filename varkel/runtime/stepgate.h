#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Runs a thread in steps: the thread parks at every pause (QMSleep) and moves on only when the
// stepper lets it, so a test decides when a link thread makes its next pass.
class CStepGate {
public:
    // Makes the calling thread's pauses park at this gate.
    void Attach();

    // Worker side: wait here until the next Step (or Release).
    void Park();
    // Worker side: the thread body has returned.
    void Finish();

    // Stepper side: let the worker run until it parks again or ends; false when it did not within
    // realMs of real time.
    bool Step(std::uint32_t realMs);
    // From now on Park returns at once (shut-down).
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bParked = false;
    bool m_bGo = false;
    bool m_bReleased = false;
    bool m_bFinished = false;
    std::uint64_t m_nParks = 0;
};
