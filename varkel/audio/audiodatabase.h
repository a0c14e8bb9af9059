#pragma once
#include <mutex>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/audiotrack.h"

// A music library by artist, album and track, as the shares' scans fill it: the audio server has
// one for the house and each share one of its own. Artists and albums keep the mask of the track
// types they hold, so that a listing can leave out what a player cannot play. Indices stay valid
// until RemoveAll.
class CAudioDatabase {
public:
    struct CArtist {
        CQMString name;
        int nTypes = 0;
        std::vector<int> albums;
    };
    struct CAlbum {
        CQMString name;
        int nArtist = -1;
        CQMString tag;
        int nTypes = 0;
        std::vector<int> tracks;
    };

    int NArtists() const;
    int NAlbums() const;
    int NTracks() const;
    // Copies of the entries, or false for an index out of range.
    bool Artist(int i, CArtist* artist) const;
    bool Album(int i, CAlbum* album) const;
    bool Track(int i, QMT_TRACK* track) const;
    // The same, an empty entry for an index out of range.
    CArtist X_Artist(int i) const;
    CAlbum X_Album(int i) const;

    // Index of the artist (names compared without case), or -1; AddArtist finds one first.
    int FindArtist(const CQMString& name) const;
    int AddArtist(const CQMString& name);
    // The artist's album of that name, or -1; AddAlbum finds one first (its tag is the server's).
    int FindAlbum(int artist, const CQMString& name) const;
    int AddAlbum(int artist, const CQMString& name, const CQMString& tag);
    // A track on an album; -1 when the album is unknown. The album's and artist's type masks gain
    // the track's type.
    int AddTrack(int album, const QMT_TRACK& track);
    // The track with its artist and album, found or added here by name (a share's entry copied
    // into the house's database).
    int AddTrackCopy(const CQMString& artist, const CQMString& album, const CQMString& albumTag, const QMT_TRACK& track);
    void AddTrackType(int artist, int album, int type);
    // The album's track with that path (compared without case), or -1: a track read again is
    // found, not added twice.
    int FindAlbumTrack(int album, const CQMString& path) const;
    // A length learnt after the track was added; false for an index out of range.
    bool SetTrackLength(int track, int seconds);
    // Genres by name: the index of the one named, added when new.
    int FindAddGenreIndex(const CQMString& name);
    int AddGenre(const CQMString& name);
    int NGenres() const;
    void RemoveAll();

private:
    int FindArtistLocked(const CQMString& name) const;
    int FindAlbumLocked(int artist, const CQMString& name) const;
    int AddAlbumLocked(int artist, const CQMString& name, const CQMString& tag);
    int AddTrackLocked(int album, const QMT_TRACK& track);

    mutable std::mutex m_lock;
    std::vector<CArtist> m_artists;
    std::vector<CAlbum> m_albums;
    std::vector<QMT_TRACK> m_tracks;
    std::vector<CQMString> m_genres;
};
