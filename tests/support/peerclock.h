#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/clock.h"

namespace qmtest {

// A fake clock for code that waits in steps for another real program (a window that appears or
// goes): each Sleep moves the clock on at once and also gives the other program a short real
// slice to run, so a wait of seconds in fake time costs a fraction of that in real time.
// It starts at the tick of the clock it covers.
class PeerClock : public platform::FakeClock {
public:
    static constexpr std::uint32_t kRealSliceMs = 20;

    PeerClock(std::uint32_t tick) { SetTick(tick); }
    void Sleep(std::uint32_t ms) override {
        Advance(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kRealSliceMs)));
    }
};

}  // namespace qmtest
