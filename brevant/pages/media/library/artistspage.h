#pragma once
#include "brevant/pages/media/kit/librarypage.h"

class CAlbumList;
class CAlphaJumpWnd;
class CArtistList;
class CLBAudioItem;
class CTrackList;

// All artists of the current source, with the A-Z jump control, down to an artist's tracks or
// albums and from an album to its tracks. Selecting an artist asks for its albums at once, so
// the next level is usually filled by the time the user opens it; row buttons play or queue
// what their row stands for.
class CArtistsPage : public CLibraryPage {
public:
    enum Level { kLevelAllArtists = 1, kLevelArtistTracks = 3, kLevelArtistAlbums = 4, kLevelAlbumTracks = 5 };

    CArtistsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CArtistsPage() override;

    CQMWindow* SendCommand(int id) override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;
    void Layout() override;
    void ShowLevel(int level);

    CArtistList* GetArtistList() const { return m_pArtists; }
    CTrackList* GetTrackList() const { return m_pTracks; }
    CAlbumList* GetAlbumList() const { return m_pAlbums; }
    CAlphaJumpWnd* GetJumpControl() const { return m_pJump; }

private:
    CLBAudioItem* SelectedArtist() const;
    CLBAudioItem* SelectedAlbum() const;
    CLBAudioItem* SelectedTrack() const;
    void AskForAlbums();
    // A header level under the first for the loaded artist: "Tracks by %s" or "Albums by %s".
    void OpenArtistLevel(int level, const char* key);
    void OpenAlbum();
    void Query(int kind, int a, int b, int index, int play);

    int m_nIndex;  // the first level's place in the header
    CArtistList* m_pArtists = nullptr;  // children
    CTrackList* m_pTracks = nullptr;
    CAlbumList* m_pAlbums = nullptr;
    CAlphaJumpWnd* m_pJump = nullptr;
};
