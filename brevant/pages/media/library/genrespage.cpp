#include "brevant/pages/media/library/genrespage.h"

#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/library/genrelist.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/librarypanes.h"
#include "brevant/pages/media/kit/librarypopup.h"

namespace {
constexpr int kAlbumColumns = 2;
constexpr int kAlbumButtons = 3;  // add and play, no track button
constexpr int kGenrePlayButton = 2;
constexpr int kArtForAll = 0x20000000;
namespace command {
enum : int {
    kAlbumTapped = 1003, kAlbumAdd = 1004, kAlbumPlay = 1005, kGenreTapped = 1011, kGenrePlay = 1017,
    kAlbumsDone = 2001, kGenresDone = 2004
};
}  // namespace command
enum Kind { kGenreKind = 13, kGenreAlbumKind = 14 };
enum FirstReply { kGenresReplied = 0, kAlbumsReplied = 1 };
}  // namespace

CGenresPage::CGenresPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CLibraryPage(parent, zone, rect, previous) {
    CQMRect left;
    CQMRect right;
    librarypanes::Split(librarypanes::ListArea(this), librarypanes::kGenrePercent, &left, &right);
    m_pGenres = new CGenreList(this, left, zone, command::kGenreTapped, command::kGenrePlay, command::kGenresDone,
                               kGenrePlayButton);
    // Covers only from a source that has them for every album: the rows of one without would
    // wait for art that never comes.
    const int art = zone && (zone->GetSourceFlags() & kArtForAll) ? 1 : 0;
    m_pAlbums = new CAlbumList(this, right, zone, command::kAlbumTapped, command::kAlbumsDone, command::kAlbumPlay,
                               kAlbumButtons, art);
    m_pAlbums->SetColumns(kAlbumColumns);
    AddChild(m_pGenres);
    AddChild(m_pAlbums);
    m_pGenres->RequestAll();
}

CGenresPage::~CGenresPage() = default;

void CGenresPage::Refresh(int repaint) {
    m_pGenres->RemoveAll(repaint);
    m_pAlbums->RemoveAll(repaint);
    m_pGenres->RequestAll();
    for (int& flag : m_firstReply) flag = 0;
}

void CGenresPage::AskForAlbums() {
    const auto* genre = static_cast<const CLBAudioItem*>(m_pGenres->GetSelectedItem());
    if (genre && genre->IsLoaded()) m_pAlbums->RequestByGenre(genre->GetEntryID());
}

void CGenresPage::OnReselect() {
    CLibraryPage::OnReselect();
    OpenLibraryPopup(this);
}

CQMWindow* CGenresPage::SendCommand(int id) {
    const auto* genre = static_cast<const CLBAudioItem*>(m_pGenres->GetSelectedItem());
    const auto* album = static_cast<const CLBAudioItem*>(m_pAlbums->GetSelectedItem());
    switch (id) {
        case command::kGenreTapped: AskForAlbums(); break;
        case command::kAlbumAdd:
        case command::kAlbumPlay:
            if (album && album->IsLoaded() && GetZone())
                GetZone()->SendLibraryQuery(kGenreAlbumKind, album->GetEntryID(), 0, album->index, id == command::kAlbumPlay);
            break;
        case command::kGenrePlay:
            if (genre && GetZone()) GetZone()->SendLibraryQuery(kGenreKind, genre->GetEntryID(), 0, genre->index, 1);
            break;
        case command::kGenresDone:
            if (m_firstReply[kGenresReplied]) break;
            m_firstReply[kGenresReplied] = 1;
            m_pGenres->SelectIndex(0, 1);
            AskForAlbums();
            break;
        case command::kAlbumsDone:
            if (m_firstReply[kAlbumsReplied]) break;
            m_firstReply[kAlbumsReplied] = 1;
            m_pAlbums->SelectIndex(0, 1);
            break;
        default: break;
    }
    return this;
}
