#pragma once
#include "common/qmstring.h"

// One track of an audio database: its type word (the bits of the file types it is, which choose
// the plug-in that makes its audio file), its texts, length in seconds, number on its album, the
// share it came from and its genre's index (-1: none).
struct QMT_TRACK {
    int nType = 0;
    int nLength = 0;
    int nTrackNum = 0;
    int nShareID = 0;
    int nGenre = -1;
    CQMString path;
    CQMString name;
    CQMString tag;

    const CQMString& PathName() const { return path; }
    const CQMString& Name() const { return name; }
    // The text the share's server knows the track by.
    const CQMString& DBTag() const { return tag; }
};
