#pragma once
#include "varkel/audio/audiotrack.h"
#include "varkel/runtime/qmcritical.h"

// The playable file of one track, made by the plug-in that registered the track's file type
// (CreateAudioFile). The play list asks it how far it is and whether it is done.
class CAudioFile {
public:
    CAudioFile(int fileType, const QMT_TRACK& track, int flag = 0) : m_nFileType(fileType), m_nFlag(flag), m_track(track) {}
    virtual ~CAudioFile() = default;
    CAudioFile(const CAudioFile&) = delete;
    CAudioFile& operator=(const CAudioFile&) = delete;

    int FileType() const { return m_nFileType; }
    int Flag() const { return m_nFlag; }
    const QMT_TRACK& Track() const { return m_track; }
    int TrackNum() const { return m_track.nTrackNum; }
    const CQMString& FullPath() const { return m_track.PathName(); }
    virtual int TotalSeconds() { return m_track.nLength; }
    virtual int PlayPercent() { return 0; }
    // The track played to its end.
    virtual int Done() { return 0; }
    // The bytes of a file the core streams to a player: up to count into bytes, 0 at the end.
    virtual int ReadBytes(void*, int) { return 0; }
    CQMCritical& Critical() { return m_critical; }

private:
    const int m_nFileType;
    const int m_nFlag;
    const QMT_TRACK m_track;
    CQMCritical m_critical;
};
