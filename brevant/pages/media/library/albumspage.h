#pragma once
#include "brevant/pages/media/kit/librarypage.h"

class CAlbumArtList;
class CAlbumList;
class CAlphaJumpWnd;
class CLBAudioItem;
class CTrackList;

// All albums of the current source, with the A-Z jump control, down to an album's tracks. A
// source with art for every album shows them with their covers; its albums' levels carry the
// cover in the header. Row buttons play or queue what their row stands for.
class CAlbumsPage : public CLibraryPage {
public:
    enum Level { kLevelAllAlbums = 2, kLevelAlbumTracks = 12 };

    CAlbumsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CAlbumsPage() override;

    CQMWindow* SendCommand(int id) override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;
    void Layout() override;
    void ShowLevel(int level);

    // One of the two album lists exists.
    CAlbumList* GetAlbumList() const { return m_pAlbums; }
    CAlbumArtList* GetAlbumArtList() const { return m_pArt; }
    CTrackList* GetTrackList() const { return m_pTracks; }
    CAlphaJumpWnd* GetJumpControl() const { return m_pJump; }

private:
    CQMWindow* AlbumWindow() const;
    // The selected album's key (its second id) and the index a query names it by: from the
    // plain list's loaded row or the art list's answered album; false without one.
    bool SelectedAlbum(int* key, int* index) const;
    void AskForTracks();
    void OpenAlbum();

    int m_nIndex;  // the first level's place in the header
    CAlbumList* m_pAlbums = nullptr;  // children
    CAlbumArtList* m_pArt = nullptr;
    CTrackList* m_pTracks = nullptr;
    CAlphaJumpWnd* m_pJump = nullptr;
};
