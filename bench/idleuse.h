#pragma once
#include <poll.h>

#include <chrono>
#include <functional>

#include "tests/support/processuse.h"

namespace qmbench {

// A process left alone for a span: the share of one core its threads used, and how many times a
// second they were put on a CPU.
struct IdleUse {
    double percent = 0;
    double runsPerSecond = 0;
};

// Measures the process with pid while between, run until the span is over, does what the
// measuring side must (its clients' reading).
inline IdleUse MeasureIdle(int pid, std::chrono::milliseconds span, const std::function<void()>& between) {
    const qmtest::ProcessUse before = qmtest::UseOfProcess(pid);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < span) between();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const qmtest::ProcessUse after = qmtest::UseOfProcess(pid);
    return {100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds, static_cast<double>(after.runs - before.runs) / seconds};
}

// The reference: a thread that does nothing but sleep in poll and wake as often a second; what
// that alone costs on this machine.
inline double BareWakeUpsPercent(double perSecond, std::chrono::milliseconds span) {
    if (perSecond < 1) return 0;
    const int pauseMs = static_cast<int>(1000.0 / perSecond + 0.5);
    const qmtest::ProcessUse before = qmtest::UseOfThisThread();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < span) poll(nullptr, 0, pauseMs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (qmtest::UseOfThisThread().cpuSeconds - before.cpuSeconds) / seconds;
}

}  // namespace qmbench
