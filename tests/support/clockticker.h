#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

// Moves the fake clock on by step every real millisecond while it lives, for a call that waits on
// threads which pause on the clock (a time-out, a core that stops). Only the test moves the fake
// clock, so such a call would never end on its own. The call has the stuck-wait bound of real
// time: past it the test stops with a report naming what (the call) instead of hanging.
class ClockTicker {
public:
    ClockTicker(platform::FakeClock& clock, std::uint32_t step, const char* what = "ClockTicker")
        : m_guard(what), m_ticks([this, &clock, step] {
              m_guard.Check();
              clock.Advance(step);
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }) {}

private:
    const platform::WaitGuard m_guard;
    PollingThread m_ticks;
};

}  // namespace qmtest
