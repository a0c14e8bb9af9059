#pragma once
#include "brevant/pages/media/kit/librarypage.h"

class CAlbumList;
class CGenreList;

// The genres of the current source on the left, the chosen genre's albums with their covers on
// the right; the first genre is chosen once its rows are in. Row buttons play a genre or play or
// queue an album.
class CGenresPage : public CLibraryPage {
public:
    CGenresPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CGenresPage() override;

    CQMWindow* SendCommand(int id) override;
    // Tapping the menu entry of the page shown opens the page's popup.
    void OnReselect() override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;

    CGenreList* GetGenreList() const { return m_pGenres; }
    CAlbumList* GetAlbumList() const { return m_pAlbums; }

private:
    void AskForAlbums();

    CGenreList* m_pGenres = nullptr;  // children
    CAlbumList* m_pAlbums = nullptr;
};
