#pragma once
#include <chrono>

namespace platform {

// A wait measured on the process clock, from its start in real time. Under a fake clock, a wait
// that has gone on for the stuck-wait bound of real time is one the test never ends (it neither
// set what is waited for nor moved the clock past the wait's end): Check stops the process with a
// report naming the wait, so the test fails instead of hanging. Waits call it in each of their
// real slices; under the real clock it does nothing.
class WaitGuard {
public:
    explicit WaitGuard(const char* what) : m_what(what), m_start(std::chrono::steady_clock::now()) {}
    void Check() const;

private:
    const char* m_what;
    std::chrono::steady_clock::time_point m_start;
};

// The bound (a minute unless a test sets another); the last setting holds for the process.
void SetStuckWaitBound(std::chrono::milliseconds bound);

// A slice of a wait for something besides the clock (bytes on a line, another process's event) in
// which the clock stood still. On the thread that drives a fake clock, the clock moves on by ms, as
// that thread's sleeps do; on any other thread, a short real pause: the wait then ends when what it
// waits for comes or when the test has moved the clock past its end, never moving it itself.
void PauseInWait(std::uint32_t ms);

}  // namespace platform
