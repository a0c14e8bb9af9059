#pragma once
#include <memory>
#include <vector>

#include "common/qmstring.h"

class CAudioServer;

// One entry of a library playlist: the artist, album and track indices of the audio server's
// database. A driver's item adds what its server knows the track by, to find it again.
class CPlaylistItem {
public:
    CPlaylistItem(int artist, int album, int track) : m_nArtist(artist), m_nAlbum(album), m_nTrack(track) {}
    virtual ~CPlaylistItem() = default;

    int Artist() const { return m_nArtist; }
    int Album() const { return m_nAlbum; }
    int Track() const { return m_nTrack; }
    void SetIndices(int artist, int album, int track);

private:
    int m_nArtist;
    int m_nAlbum;
    int m_nTrack;
};

// A playlist of the house's music library, which a share's scan builds and the audio server
// keeps. Its items' indices go stale when the library is read again: ResolveItems finds them anew.
class CPlaylist {
public:
    virtual ~CPlaylist() = default;

    const CQMString& Name() const { return m_name; }
    void Name(const CQMString& name) { m_name = name; }
    // Takes the item; 0 for none.
    int AddItem(CPlaylistItem* item);
    int NItems() const { return static_cast<int>(m_items.size()); }
    CPlaylistItem* Item(int i) const;
    // Stores the playlist with the server's library (the call log notes it); nonzero on success.
    int Write(CAudioServer* server);
    // Sets each item's indices in the server's library again; the base's items hold nothing to
    // find them by, so it keeps them. Nonzero on success.
    virtual int ResolveItems(CAudioServer*) { return 1; }

private:
    CQMString m_name;
    std::vector<std::unique_ptr<CPlaylistItem>> m_items;
};
