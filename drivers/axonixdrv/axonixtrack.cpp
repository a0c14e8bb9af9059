/*
 * Keeps a play clock for music that a deck plays by itself: while timing runs the timer counts,
 * while paused the saved milliseconds do, and CheckDone compares them with the length. The public
 * methods that use the clock take the file's lock, which ElapsedMs relies on.
 */
#include "drivers/axonixdrv/axonixtrack.h"

namespace {
constexpr const char* kSource = "axonixtrack";
std::atomic<long> g_nextSerial{1};
}  // namespace

CAxonixTrack::CAxonixTrack(const QMT_TRACK& track)
    : CAudioFile(kType, track, 1), m_mediaId(track.DBTag()), m_nSerial(g_nextSerial++) {}

std::int64_t CAxonixTrack::ElapsedMs() const {
    return m_bTiming ? static_cast<std::int64_t>(m_playTimer.Elapsed()) : m_nElapsedMs;
}

int CAxonixTrack::PlayPercent() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    const std::int64_t length = TotalSeconds();
    if (length <= 0) return 0;
    // Short for ms * 100 / (length * 1000): 50000 ms of a 200 s track is 50000 / 2000 = 25.
    const std::int64_t percent = ElapsedMs() / (length * 10);
    return percent > 100 ? 100 : static_cast<int>(percent);
}

int CAxonixTrack::Done() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    return m_bDone;
}

void CAxonixTrack::StartTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_playTimer.Restart();
    m_bTiming = 1;
}

void CAxonixTrack::ResumeTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_playTimer.SetElapsed(m_nElapsedMs);
    m_bTiming = 1;
}

void CAxonixTrack::PauseTiming() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_nElapsedMs = static_cast<int>(m_playTimer.Elapsed());
    m_bTiming = 0;
}

int CAxonixTrack::CheckDone() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    // Sets the flag but does not clear it; a length of 0 counts as done at once.
    if (ElapsedMs() >= static_cast<std::int64_t>(TotalSeconds()) * 1000) m_bDone = 1;
    return m_bDone;
}

void CAxonixTrack::SetDone(int done) {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_bDone = done;
}
