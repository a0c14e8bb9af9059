#pragma once

#include "common/qmstring.h"

// What follows an audio system's now-playing state inside the controller (a remote's now-playing
// screen): the three lines of what plays, its progress and play state, and all of it cleared.
// The system calls it on its registered sinks.
class CPlaylistSink {
public:
    CPlaylistSink() = default;
    CPlaylistSink(const CPlaylistSink&) = delete;
    CPlaylistSink& operator=(const CPlaylistSink&) = delete;
    virtual ~CPlaylistSink() = default;

    virtual void OnLine1(const CQMString&) {}
    virtual void OnLine2(const CQMString&) {}
    virtual void OnLine3(const CQMString&) {}
    // Percent of the track played.
    virtual void OnProgress(int) {}
    virtual void OnPlayState(int) {}
    virtual void OnClear() {}
};
