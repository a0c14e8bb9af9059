#pragma once
#include <cstdint>

// Counts per second of the performance counter, read once at start-up.
extern std::int64_t g_nPerfFrequency;
void InitPerfFrequency();

// A stopwatch on the performance counter. Only the low 32 bits of the counter take part, so a
// reading is right for spans below 2^31 counts.
struct CPerfTimer {
    void Start();
    std::uint32_t ElapsedMs() const;
    // Microseconds, over the whole 64-bit counter.
    std::int64_t ElapsedUs() const;

    std::int32_t base = 0;
    std::uint32_t microseconds = 0;
    std::int64_t startCount = 0;
    bool started = false;
};
