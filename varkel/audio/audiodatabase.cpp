/*
 * Keeps artists, albums, tracks and genres in four vectors that refer to each other by index: an
 * artist lists its albums, an album its artist and its tracks. Entries are only appended until
 * RemoveAll clears them, which is why an index keeps its meaning. Public methods take m_lock,
 * directly or through the method they call, and the mutex is not recursive. The methods ending in
 * Locked expect it to be held already and must not call the public ones.
 */
#include "varkel/audio/audiodatabase.h"

namespace {

template <typename T>
bool CopyAt(const std::vector<T>& items, int i, T* out) {
    // On failure the caller's entry is left as it was.
    if (i < 0 || i >= static_cast<int>(items.size()) || !out) return false;
    *out = items[static_cast<std::size_t>(i)];
    return true;
}

bool InRange(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

}  // namespace

// The count may be out of date once the lock is released. A loop over it should heed the result of
// Artist, which is false if RemoveAll came in between.
int CAudioDatabase::NArtists() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_artists.size());
}

int CAudioDatabase::NAlbums() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_albums.size());
}

int CAudioDatabase::NTracks() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_tracks.size());
}

bool CAudioDatabase::Artist(int i, CArtist* artist) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return CopyAt(m_artists, i, artist);
}

bool CAudioDatabase::Album(int i, CAlbum* album) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return CopyAt(m_albums, i, album);
}

CAudioDatabase::CArtist CAudioDatabase::X_Artist(int i) const {
    // The result of Artist can be ignored because a failed copy leaves this default entry, with no
    // name, types or albums. No lock is taken here, since Artist takes it and a second lock on the
    // same thread would deadlock.
    CArtist artist;
    Artist(i, &artist);
    return artist;
}

CAudioDatabase::CAlbum CAudioDatabase::X_Album(int i) const {
    CAlbum album;
    Album(i, &album);
    return album;
}

bool CAudioDatabase::Track(int i, QMT_TRACK* track) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return CopyAt(m_tracks, i, track);
}

int CAudioDatabase::FindArtistLocked(const CQMString& name) const {
    for (std::size_t i = 0; i < m_artists.size(); ++i)
        if (m_artists[i].name.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

int CAudioDatabase::FindArtist(const CQMString& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return FindArtistLocked(name);
}

int CAudioDatabase::AddArtist(const CQMString& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    const int found = FindArtistLocked(name);
    // The first spelling stays: adding "abba" after "ABBA" returns the old index and changes
    // nothing.
    if (found >= 0) return found;
    m_artists.push_back(CArtist{name, 0, {}});
    return static_cast<int>(m_artists.size()) - 1;
}

// Searches only the artist's own albums, so albums of the same name under two artists stay
// separate entries.
int CAudioDatabase::FindAlbumLocked(int artist, const CQMString& name) const {
    if (!InRange(artist, m_artists.size())) return -1;
    for (int album : m_artists[static_cast<std::size_t>(artist)].albums)
        if (m_albums[static_cast<std::size_t>(album)].name.CompareNoCase(name) == 0) return album;
    return -1;
}

int CAudioDatabase::FindAlbum(int artist, const CQMString& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return FindAlbumLocked(artist, name);
}

int CAudioDatabase::AddAlbumLocked(int artist, const CQMString& name, const CQMString& tag) {
    if (!InRange(artist, m_artists.size())) return -1;
    const int found = FindAlbumLocked(artist, name);
    // An album found by name keeps the tag it was first added with; the new tag is dropped.
    if (found >= 0) return found;
    m_albums.push_back(CAlbum{name, artist, tag, 0, {}});
    const int index = static_cast<int>(m_albums.size()) - 1;
    // The artist stores the index in the whole library, not a position in its own list: the
    // library's third album is stored as 2, even if it is this artist's first.
    m_artists[static_cast<std::size_t>(artist)].albums.push_back(index);
    return index;
}

int CAudioDatabase::AddAlbum(int artist, const CQMString& name, const CQMString& tag) {
    std::lock_guard<std::mutex> lock(m_lock);
    return AddAlbumLocked(artist, name, tag);
}

// Appends without looking for a duplicate; a caller that may read a track twice asks
// FindAlbumTrack first. An album of -1, as AddAlbumLocked returns on failure, is refused here too.
int CAudioDatabase::AddTrackLocked(int album, const QMT_TRACK& track) {
    if (!InRange(album, m_albums.size())) return -1;
    m_tracks.push_back(track);
    const int index = static_cast<int>(m_tracks.size()) - 1;
    CAlbum& entry = m_albums[static_cast<std::size_t>(album)];
    entry.tracks.push_back(index);
    // Masks only gain bits: tracks of types 1 and 4 give 5. The artist index needs no check, as
    // albums are added only under an existing artist.
    entry.nTypes |= track.nType;
    m_artists[static_cast<std::size_t>(entry.nArtist)].nTypes |= track.nType;
    return index;
}

int CAudioDatabase::AddTrack(int album, const QMT_TRACK& track) {
    std::lock_guard<std::mutex> lock(m_lock);
    return AddTrackLocked(album, track);
}

int CAudioDatabase::AddTrackCopy(const CQMString& artist, const CQMString& album, const CQMString& albumTag,
                                 const QMT_TRACK& track) {
    // One lock covers all three steps, so RemoveAll cannot invalidate the artist or album index
    // between them. AddArtist takes the lock itself, so its find-or-add is repeated here.
    std::lock_guard<std::mutex> lock(m_lock);
    int artistIndex = FindArtistLocked(artist);
    if (artistIndex < 0) {
        m_artists.push_back(CArtist{artist, 0, {}});
        artistIndex = static_cast<int>(m_artists.size()) - 1;
    }
    return AddTrackLocked(AddAlbumLocked(artistIndex, album, albumTag), track);
}

// The two indices are checked separately, so either may be out of range and the other is still
// updated. The album's own artist is not updated unless it is the one passed.
void CAudioDatabase::AddTrackType(int artist, int album, int type) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (InRange(artist, m_artists.size())) m_artists[static_cast<std::size_t>(artist)].nTypes |= type;
    if (InRange(album, m_albums.size())) m_albums[static_cast<std::size_t>(album)].nTypes |= type;
}

int CAudioDatabase::FindAlbumTrack(int album, const CQMString& path) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!InRange(album, m_albums.size())) return -1;
    // The result is the track's index in the whole library, as Track and SetTrackLength take it,
    // not its place on the album.
    for (int track : m_albums[static_cast<std::size_t>(album)].tracks)
        if (m_tracks[static_cast<std::size_t>(track)].path.CompareNoCase(path) == 0) return track;
    return -1;
}

bool CAudioDatabase::SetTrackLength(int track, int seconds) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!InRange(track, m_tracks.size())) return false;
    m_tracks[static_cast<std::size_t>(track)].nLength = seconds;
    return true;
}

int CAudioDatabase::FindAddGenreIndex(const CQMString& name) {
    // Held over both search and append, so two threads adding the same new genre get one entry.
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::size_t i = 0; i < m_genres.size(); ++i)
        if (m_genres[i].CompareNoCase(name) == 0) return static_cast<int>(i);
    m_genres.push_back(name);
    return static_cast<int>(m_genres.size()) - 1;
}

int CAudioDatabase::AddGenre(const CQMString& name) { return FindAddGenreIndex(name); }

int CAudioDatabase::NGenres() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_genres.size());
}

void CAudioDatabase::RemoveAll() {
    // All four go under one lock, as entries left behind would hold indices into emptied vectors.
    // Copies handed out earlier keep their old indices, which must not be used again.
    std::lock_guard<std::mutex> lock(m_lock);
    m_artists.clear();
    m_albums.clear();
    m_tracks.clear();
    m_genres.clear();
}
