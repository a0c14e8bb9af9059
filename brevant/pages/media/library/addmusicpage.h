#pragma once
#include "brevant/pages/media/kit/librarypage.h"

class CAlbumList;
class CArtistList;
class CPlaylistsPage;
class CTrackList;

// What goes into a playlist: the artists on the left, the chosen artist's albums top right and
// the chosen album's tracks under them (an artist without albums lists its tracks directly).
// Each row's add button hands its artist, album or track to the owner's selected playlist.
class CAddMusicPage : public CLibraryPage {
public:
    // Kinds of a pick.
    enum Kind { kArtistKind = 1, kAlbumKind = 4, kTrackKind = 5 };

    CAddMusicPage(CQMWindow* parent, CPlaylistsPage* owner, CAudioZoneData* zone, const CQMRect& rect);
    ~CAddMusicPage() override;

    CQMWindow* SendCommand(int id) override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;

    CArtistList* GetArtistList() const { return m_pArtists; }
    CAlbumList* GetAlbumList() const { return m_pAlbums; }
    CTrackList* GetTrackList() const { return m_pTracks; }

private:
    void ArtistChosen();
    void AlbumChosen();
    void Pick(int kind, int a, int b, int index);

    CPlaylistsPage* m_pOwner;
    CArtistList* m_pArtists = nullptr;  // children
    CAlbumList* m_pAlbums = nullptr;
    CTrackList* m_pTracks = nullptr;
    int m_bAlbumChosen = 0;
};
