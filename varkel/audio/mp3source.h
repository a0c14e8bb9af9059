#pragma once
#include <mutex>
#include <string>

class CSystemComponent;

// The music source of a media system: its mode and album picture as the panels see them. The
// driver reports changes; the core tells the panels (here: the call log).
class CMP3Source {
public:
    explicit CMP3Source(CSystemComponent& owner) : m_owner(owner) {}

    void NotifyState(int mode);
    // The album picture may have changed: the panels ask for it again.
    void NotifyArtwork();
    // The album playing now needs a picture: the core asks the media system for it.
    void NotifyNeedArtwork(const std::string& artist, const std::string& album, int a, int b, int albumId);
    int GetMode() const;

    // The picture state of the album playing: whether one was fetched, and for which album.
    void ResetArtwork(int albumId);
    int ArtworkAlbum() const;
    int HasArtwork() const;

private:
    CSystemComponent& m_owner;
    mutable std::mutex m_lock;
    int m_nMode = 3002;
    int m_nArtworkAlbum = -1;
    int m_bHasArtwork = 0;
};
