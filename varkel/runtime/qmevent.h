#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

// A Win32-style event for the drivers' worker threads: manual or automatic reset (a wait that
// sees it set clears an automatic one). Waits are measured on the process clock, so the tests'
// fake clock moves them: they look at it in short real slices.
class CQMEvent {
public:
    explicit CQMEvent(bool manualReset = false, bool initialState = false)
        : m_bManualReset(manualReset), m_bSet(initialState) {}
    CQMEvent(const CQMEvent&) = delete;
    CQMEvent& operator=(const CQMEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was set within ms milliseconds of the process clock, counted from now
    // or from an earlier tick (a wait that belongs to something that began before it).
    bool Wait(std::uint32_t ms);
    bool WaitSince(std::uint32_t since, std::uint32_t ms);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_bManualReset;
    bool m_bSet;
};
