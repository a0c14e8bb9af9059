#pragma once
#include <cstdint>
#include <string>

// What one frame of the server says about a zone, as the v.6 zone player reads it: the kind of
// report, the zone byte it names (-1 for a report of no zone), its number and its text.
struct CRequestZoneReport {
    enum Kind {
        kNone,
        kPlaylistName,
        kShuffle,
        kRepeat,
        kTransport,
        kElapsed,
        kLength,
        kCurrentTrack,
        kCurrentArtist,
        kCurrentAlbum,
        kQueuePosition,
        kQueueLength,
        kScreenTitle,
        kSelectedArtist,
        kSelectedAlbum,
        kSelectedPlaylist,
        kPower,
        kArtPath,
        kSongId,
        kTrackChanged,
    };
    Kind kind = kNone;
    int zone = -1;
    int value = 0;   // the state, seconds, position, count, volume or song id
    int power = 0;   // the power state of a power report
    std::string text;
};

// The report a frame holds; kNone for a frame the player ignores or one too short for its fields.
CRequestZoneReport ReadZoneReport(const std::uint8_t* frame, int length);
// The media id after "id&value0=" in a now-playing art path (0 when there is none).
int ArtPathMediaId(const std::string& path);
