/*
 * Polls a condition against a deadline on the steady clock, which changes to the system time don't
 * move.
 */
#include "tests/support/waituntil.h"

#include <chrono>
#include <thread>

namespace qmtest {

bool WaitUntil(const std::function<bool()>& done, int ceilingMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    // The condition is tested before the clock, so it runs at least once, even with a ceiling of
    // 0, and success found after the deadline still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool SpinUntil(const std::function<bool()>& done, int ceilingMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    while (!done())
        if (std::chrono::steady_clock::now() >= end) return false;
    return true;
}

}  // namespace qmtest
