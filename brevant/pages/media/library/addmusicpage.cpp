/*
 * Runs three linked lists, where a choice in one decides what the next one requests. The
 * constructor requests the artists; their done command selects the first artist and requests its
 * albums, whose done command selects the first album and requests its tracks. Later taps enter the
 * same chain through ArtistChosen and AlbumChosen. Lists report back through SendCommand, which
 * also turns the add and play commands into picks for the owner.
 */
#include "brevant/pages/media/library/addmusicpage.h"

#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/librarypanes.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/dividerwnd.h"

namespace {
constexpr int kAddButtonOnly = 1;
namespace command {
// Each list is handed its tapped, done and play ids. The add ids are not passed to the
// constructors, and SendCommand treats add and play alike.
enum : int {
    kArtistTapped = 1000, kArtistAdd = 1001, kArtistPlay = 1002, kAlbumTapped = 1003, kAlbumAdd = 1004,
    kAlbumPlay = 1005, kTrackTapped = 1006, kTrackAdd = 1007, kTrackPlay = 1008, kArtistsDone = 2000,
    kAlbumsDone = 2001, kTracksDone = 2002
};
}  // namespace command
// Indexes into m_firstReply, which notes whether a list's first reply since building or Refresh
// has been dealt with.
enum FirstReply { kArtistsReplied = 0, kTracksReplied = 1 };

}  // namespace

CAddMusicPage::CAddMusicPage(CQMWindow* parent, CPlaylistsPage* owner, CAudioZoneData* zone, const CQMRect& rect)
    : CLibraryPage(parent, zone, rect, nullptr), m_pOwner(owner) {
    // No levels of its own: the popup's title says what the page is for.
    for (CQMWindow* window : {static_cast<CQMWindow*>(GetHeader()), static_cast<CQMWindow*>(GetDivider())}) {
        window->SetKeepHidden(1);
        window->Show(0, 1);
    }
    CQMRect left;
    CQMRect right;
    librarypanes::Split(GetClientRect(), librarypanes::kHalf, &left, &right);
    CQMRect bottom = right;
    // The lower half is worked out before right is halved, and it takes the odd pixel: a height of
    // 401 gives 200 above and 201 below, with no gap.
    bottom.y += right.height / 2;
    bottom.height -= right.height / 2;
    right.height /= 2;
    m_pArtists = new CArtistList(this, left, zone, command::kArtistTapped, command::kArtistsDone, command::kArtistPlay,
                                 kAddButtonOnly);
    m_pAlbums = new CAlbumList(this, right, zone, command::kAlbumTapped, command::kAlbumsDone, command::kAlbumPlay,
                               kAddButtonOnly, 0);
    m_pTracks = new CTrackList(this, bottom, zone, command::kTrackTapped, command::kTracksDone, command::kTrackPlay,
                               kAddButtonOnly);
    AddChild(m_pArtists);
    AddChild(m_pAlbums);
    AddChild(m_pTracks);
    m_pArtists->RequestAll();
}

CAddMusicPage::~CAddMusicPage() = default;

// Starts the chain again from the artists. With the flags cleared, the next artist reply selects
// row 0 and goes through ArtistChosen, which also resets m_bAlbumChosen.
void CAddMusicPage::Refresh(int repaint) {
    for (CAudioListBox* list : {static_cast<CAudioListBox*>(m_pArtists), static_cast<CAudioListBox*>(m_pAlbums),
                                static_cast<CAudioListBox*>(m_pTracks)})
        list->RemoveAll(repaint);
    m_pArtists->RequestAll();
    for (int& flag : m_firstReply) flag = 0;
}

void CAddMusicPage::ArtistChosen() {
    const CLBAudioItem* artist = m_pArtists->GetLoadedSelection();
    // Without a loaded selection the albums and tracks stay as they are.
    if (!artist) return;
    // Cleared before the request so that the coming album reply selects the first album. The
    // tracks are emptied because they belong to the artist chosen before.
    m_bAlbumChosen = 0;
    m_pAlbums->RequestByArtist(artist->GetEntryID());
    m_pTracks->RemoveAll(1);
}

void CAddMusicPage::AlbumChosen() {
    // An empty album list means the artist has no albums, so its tracks are requested by artist
    // instead.
    if (m_pAlbums->GetCount() == 0) {
        if (const CLBAudioItem* artist = m_pArtists->GetLoadedSelection()) m_pTracks->RequestByArtist(artist->GetEntryID());
        return;
    }
    const CLBAudioItem* album = m_pAlbums->GetLoadedSelection();
    if (album) m_pTracks->RequestByAlbum(album->GetEntryID(), album->GetSecondID());
}

void CAddMusicPage::Pick(int kind, int a, int b, int index) {
    // Without an owner the pick is dropped.
    if (m_pOwner) m_pOwner->AddToPlaylist(kind, a, b, index);
}

CQMWindow* CAddMusicPage::SendCommand(int id) {
    // These are the selections as the command arrives. The done cases change the selection
    // afterwards, so ArtistChosen and AlbumChosen fetch it afresh instead of using these pointers.
    const CLBAudioItem* artist = m_pArtists->GetLoadedSelection();
    const CLBAudioItem* album = m_pAlbums->GetLoadedSelection();
    const CLBAudioItem* track = m_pTracks->GetLoadedSelection();
    switch (id) {
        case command::kArtistTapped: ArtistChosen(); break;
        case command::kAlbumTapped: AlbumChosen(); break;
        case command::kArtistAdd:
        case command::kArtistPlay:
            if (artist) Pick(kArtistKind, 0, 0, artist->index);
            break;
        case command::kAlbumAdd:
        case command::kAlbumPlay:
            if (album) Pick(kAlbumKind, album->GetEntryID(), 0, album->index);
            break;
        case command::kTrackAdd:
        case command::kTrackPlay:
            if (track && album && artist) Pick(kTrackKind, artist->GetEntryID(), album->GetSecondID(), track->index);
            break;
        case command::kArtistsDone:
            // Later artist replies leave the selection alone, so they do not pull the user back to
            // the first row.
            if (m_firstReply[kArtistsReplied]) break;
            m_firstReply[kArtistsReplied] = 1;
            m_pArtists->SelectIndex(0, IsShown());
            ArtistChosen();
            break;
        case command::kAlbumsDone:
            // Runs once per chosen artist: ArtistChosen clears the flag, the first album reply
            // selects row 0 and requests tracks, and further replies for that artist change
            // nothing. AlbumChosen is called for an empty list too, which is how the tracks of an
            // artist without albums get requested.
            if (!m_bAlbumChosen) {
                m_pAlbums->SelectIndex(0, IsShown());
                AlbumChosen();
            }
            m_bAlbumChosen = 1;
            break;
        case command::kTracksDone:
            // Unlike the album flag, this one is not cleared when another artist is chosen, just
            // by Refresh.
            if (m_firstReply[kTracksReplied]) break;
            m_firstReply[kTracksReplied] = 1;
            m_pTracks->SelectIndex(0, IsShown());
            break;
        default: break;
    }
    return this;
}
