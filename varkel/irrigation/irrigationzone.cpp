/*
 * Holds a zone's countdown and the run times set for it. The countdown is a length in milliseconds
 * plus a timer restarted with it, and the remaining time is worked out on demand. One mutex guards
 * the length, the timer and the run time map; the manual time is an atomic outside it.
 */
#include "varkel/irrigation/irrigationzone.h"

#include "common/qmfile.h"

namespace {

// A zone's run time is at most a day; a saved count past this is damage.
constexpr int kMaxSavedRunTimes = 1024;

}  // namespace

void CIrrigationZone::SetSecondsRemaining(int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Length and timer change under one lock, so a reader cannot pair a new length with an old
    // start. Zero or less means untimed.
    m_nRunMs = seconds > 0 ? static_cast<std::uint32_t>(seconds) * 1000u : 0;
    m_runTimer.Restart();
}

int CIrrigationZone::SecondsRemaining() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t elapsed = m_runTimer.Elapsed();
    // Returning here also keeps the unsigned subtraction below from wrapping.
    if (m_nRunMs == 0 || elapsed >= m_nRunMs) return 0;
    // Adding 999 rounds up: with 10000 ms set and 2500 elapsed, 7500 + 999 = 8499 gives 8 seconds,
    // and the last millisecond still counts as 1.
    return static_cast<int>((m_nRunMs - elapsed + 999) / 1000);
}

bool CIrrigationZone::RunOut() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The test for 0 keeps an untimed zone from counting as run out.
    return m_nRunMs != 0 && m_runTimer.Elapsed() >= m_nRunMs;
}

int CIrrigationZone::RunTime(int startTimeId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto at = m_runTimes.find(startTimeId);
    return at == m_runTimes.end() ? 0 : at->second;
}

void CIrrigationZone::SetRunTime(int startTimeId, int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero or less removes the entry, so the map holds positive times only and RunTime's 0 means
    // none.
    if (seconds > 0) m_runTimes[startTimeId] = seconds;
    else m_runTimes.erase(startTimeId);
}

int CIrrigationZone::Read(CQMFile* file) {
    std::int32_t manual = 0, count = 0;
    if (!file->ReadInt(manual) || !file->ReadInt(count) || count < 0 || count > kMaxSavedRunTimes) return 0;
    // Filled before any member changes, so a failed read keeps the old settings.
    std::map<int, int> runTimes;
    for (int i = 0; i < count; ++i) {
        std::int32_t startTime = 0, seconds = 0;
        if (!file->ReadInt(startTime) || !file->ReadInt(seconds)) return 0;
        // Keeps SetRunTime's rule: saved pairs (5, 600) and (6, 0) leave only start time 5. A
        // repeated id takes the last value.
        if (seconds > 0) runTimes[startTime] = seconds;
    }
    m_nManualSeconds = manual;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_runTimes = std::move(runTimes);
    return 1;
}

int CIrrigationZone::Write(CQMFile* file) const {
    // Held to the end, so the count written matches the pairs that follow.
    std::lock_guard<std::mutex> lock(m_mutex);
    bool ok = file->WriteInt(m_nManualSeconds) && file->WriteInt(static_cast<std::int32_t>(m_runTimes.size()));
    for (const auto& [startTime, seconds] : m_runTimes) ok = ok && file->WriteInt(startTime) && file->WriteInt(seconds);
    return ok ? 1 : 0;
}
