#pragma once
#include <atomic>

#include "varkel/audio/audiofile.h"
#include "varkel/runtime/qmtimer.h"

// An Axonix track as the play list holds it (file type 256): the deck plays the music itself and
// reports no progress, so the file keeps its own play clock and calls itself done once its
// length has passed, which moves the play list on.
class CAxonixTrack : public CAudioFile {
public:
    static constexpr int kType = 256;

    explicit CAxonixTrack(const QMT_TRACK& track);

    int PlayPercent() override;
    int Done() override;
    const CQMString& MediaId() const { return m_mediaId; }
    // Tells this file from any other, so that a reply to a request made for it finds it only
    // while it is still the current one.
    long Serial() const { return m_nSerial; }

    void StartTiming();
    void ResumeTiming();
    void PauseTiming();
    // Done once the clock reached the length; gives the flag.
    int CheckDone();
    void SetDone(int done);

private:
    // Under the file's lock.
    std::int64_t ElapsedMs() const;

    const CQMString m_mediaId;
    const long m_nSerial;
    CQMTimer m_playTimer;
    int m_nElapsedMs = 0;
    int m_bTiming = 0;
    int m_bDone = 0;
};
