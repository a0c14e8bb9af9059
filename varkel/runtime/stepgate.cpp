/*
 * Passes control between one worker and a stepper through flags under one mutex. Park announces
 * the worker and sleeps until Step sets m_bGo. Release ends the waits of both sides for good,
 * Finish those of the stepper.
 */
#include "varkel/runtime/stepgate.h"

#include <chrono>

#include "common/qmtime.h"

void CStepGate::Attach() {
    SetThreadPauseHook([](void* gate) { static_cast<CStepGate*>(gate)->Park(); }, this);
}

void CStepGate::Park() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bReleased) return;
    m_bParked = true;
    ++m_nParks;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_bGo || m_bReleased; });
    m_bGo = false;
    m_bParked = false;
}

void CStepGate::Finish() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFinished = true;
    m_changed.notify_all();
}

bool CStepGate::Step(std::uint32_t realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // One deadline covers both waits, so a slow first park leaves less time for the second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    auto settled = [this] { return m_bParked || m_bFinished || m_bReleased; };
    if (!m_changed.wait_until(lock, deadline, settled)) return false;
    if (m_bFinished || m_bReleased) return true;
    // m_bParked stays true until the worker wakes, so only the count shows a new park: after 3
    // parks, Step waits for the 4th.
    const std::uint64_t parks = m_nParks;
    m_bGo = true;
    m_changed.notify_all();
    return m_changed.wait_until(lock, deadline, [&] {
        return m_nParks > parks || m_bFinished || m_bReleased;
    });
}

void CStepGate::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bReleased = true;
    m_changed.notify_all();
}
