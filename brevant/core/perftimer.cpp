#include "brevant/core/perftimer.h"

#include "platform/clock.h"

std::int64_t g_nPerfFrequency = 0;

void InitPerfFrequency() { g_nPerfFrequency = platform::PerfFrequency(); }

void CPerfTimer::Start() {
    base = 0;
    if (!started) microseconds = 0;
    started = true;
    startCount = platform::PerfCounter();
}

std::uint32_t CPerfTimer::ElapsedMs() const {
    if (g_nPerfFrequency <= 0) return static_cast<std::uint32_t>(base) + microseconds / 1000;
    auto now = static_cast<std::uint32_t>(platform::PerfCounter());
    auto d = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(startCount));
    std::int64_t ms = static_cast<std::int64_t>(d) * 1000 / g_nPerfFrequency;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(base) + microseconds / 1000 + ms);
}

std::int64_t CPerfTimer::ElapsedUs() const {
    const std::int64_t fixed = static_cast<std::int64_t>(base) * 1000 + microseconds;
    if (g_nPerfFrequency <= 0) return fixed;
    return (platform::PerfCounter() - startCount) * 1000000 / g_nPerfFrequency + fixed;
}
