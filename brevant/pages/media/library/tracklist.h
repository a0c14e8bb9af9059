#pragma once
#include "brevant/pages/media/kit/audiolb.h"

// Tracks of the current source: all of them by initial, or those of an album, an artist or a
// playlist. The list keeps its view so that a refresh asks for the same again; a playlist's
// tracks come back at the scroll position they had, so an edit does not lose the user's place.
class CTrackList : public CAudioListBox {
public:
    enum Mode { kNone = -1, kByAlbum = 0, kByArtist = 1, kByPlaylist = 2, kAll = 3, kByAlbumKey = 4 };
    // Button modes with buttons of their own.
    static constexpr int kPicking = 1;
    static constexpr int kPlaylistEditing = 2;

    CTrackList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
               int furtherCommand, int buttonMode);

    void RequestByAlbum(int a, int b);
    void RequestByArtist(int artist);
    void RequestByPlaylist(int playlist);
    void RequestAll();
    void RequestByAlbumKey(int key);
    int GetMode() const { return m_nMode; }

    void Refresh() override;
    void OnListReply(CQMMSG* record) override;

private:
    void Request(int mode, int a, int b);

    int m_nMode = kNone;
    int m_nA = -1;
    int m_nB = -1;
    int m_nSavedScroll = 0;
};
