#pragma once
#include <cstdint>

// A millisecond stopwatch on the process clock; the tick counter's wrap does not disturb it.
class CQMTimer {
public:
    CQMTimer();
    void Restart();
    std::uint32_t Elapsed() const;
    // The drivers' name for the same milliseconds.
    std::uint32_t QMTickCount() const { return Elapsed(); }
    // Makes the timer show ms as if it had been running that long; a negative ms makes it show
    // 0 until that much time has passed, and count from there.
    void SetElapsed(std::int32_t ms);

private:
    std::uint32_t m_start;
    std::uint32_t m_nAheadMs = 0;
};
