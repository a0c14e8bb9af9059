#pragma once
#include <cstdint>

// Keeps a failing download of the panel program from running again on every pass: after a
// failure the loop waits 5 s before the next attempt, twice as long after each further failure,
// at most 5 minutes; a success ends the wait.
class DownloadBackoff {
public:
    static constexpr std::uint32_t kFirstWaitMs = 5000;
    static constexpr std::uint32_t kLongestWaitMs = 300000;

    bool Due() const;
    void Record(int succeeded);

private:
    std::uint32_t m_dwWaitMs = 0;  // 0: no failure since the last success
    std::uint32_t m_dwFailedAt = 0;
};
