#pragma once
#include "varkel/audio/audiofile.h"
#include "varkel/runtime/qmtimer.h"

// An Xperinet track as the play list holds it: the device plays the music itself, so the file
// carries no audio, only the track's identity and a play-time clock that the audio player
// starts, pauses, resumes and marks done as the device reports.
class CXperinetTrack : public CAudioFile {
public:
    static constexpr int kType = 128;

    explicit CXperinetTrack(const QMT_TRACK& track);

    int PlayPercent() override;
    int Done() override;
    const CQMString& DBTag() const { return m_dbTag; }
    int LengthSeconds() const { return m_nLengthSeconds; }
    int TrackNumber() const { return m_nTrackNumber; }

    void StartTiming();
    void PauseTiming();
    void ResumeTiming();
    void SetTrackDone(int value);

private:
    CQMString m_dbTag;
    CQMTimer m_clock;
    int m_nSavedElapsed = 0;
    int m_bRunning = 0;
    int m_bDone = 0;
    const int m_nLengthSeconds;
    const int m_nTrackNumber;
};
