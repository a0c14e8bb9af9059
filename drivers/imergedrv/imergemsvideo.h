#pragma once
#include <string>

// What one message to the movie players says, as they act on it: a change of the server's film
// data set (zone 20), a zone's play-queue report with its current line, the film data set's row
// count, a reset of the track database, or a zone's watched play state.
struct VideoReport {
    enum class Kind { kNone, kLibrary, kQueue, kColumns, kTrackDb, kPlayState };
    enum class Line { kNone, kFilm, kTray, kOther };
    static constexpr int kServerZone = 20;

    Kind kind = Kind::kNone;
    // The films (library), the entries (queue) or the rows (columns); hasCount without one.
    int count = 0;
    bool hasCount = false;
    // A queue report's current line: what it holds and the GUID it names.
    Line line = Line::kNone;
    std::string guid;
    // The track database's info, or the play state up to its first bar.
    std::string text;
};

// Reads a message's text (its header first, or only its items) for that zone.
VideoReport ReadVideoReport(int zone, const char* text);
