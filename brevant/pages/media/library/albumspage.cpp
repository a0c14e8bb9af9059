/*
 * Runs two levels, the albums and one album's tracks, in a single page whose child lists are shown
 * in turn. The source's flags decide at construction which album list is made, and the other
 * pointer stays null, so the methods branch on m_pArt or m_pAlbums. Commands from the lists and
 * the header arrive in SendCommand, which reads the selection through SelectedAlbum, then requests
 * tracks, changes level or sends a query to the zone. ShowLevel changes only what is visible, so
 * the tracks must be requested separately.
 */
#include "brevant/pages/media/library/albumspage.h"

#include <memory>

#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartlist.h"
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/librarylevel.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmmsg.h"

namespace {
constexpr int kRadiusMetric = 9;
constexpr int kGapMetric = 39;
constexpr int kInsetMetric = 38;
constexpr std::uint32_t kAlbumStyle = 0x91412;
constexpr std::uint32_t kSoftBands = 0xC000;
constexpr std::uint32_t kTrackStyle = 0x180002;
constexpr int kArtForAll = 0x20000000;
// Commands of the lists' rows and row buttons.
namespace command {
enum : int {
    kAlbumTapped = 1003, kAlbumAdd = 1004, kAlbumPlay = 1005, kTrackTapped = 1006, kTrackAdd = 1007,
    kTrackPlay = 1008, kAlbumTracks = 1021, kAlbumsDone = 2001, kTracksDone = 2002
};
}  // namespace command
enum Kind { kAlbumKind = 2, kAlbumKeyKind = 12 };
constexpr int kAlbumsReplied = 0;

// An album title broken over two lines becomes one line for the header: "Greatest\nHits" gives
// "Greatest Hits".
CQMString Spaced(CQMString text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == u'\n') text[i] = u' ';
    return text;
}
}  // namespace

CAlbumsPage::CAlbumsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CLibraryPage(parent, zone, rect, previous), m_nIndex(previous ? 1 : 0) {
    librarylevel::SetFirstLevel(this, m_nIndex, kLevelAllAlbums, "All Albums", "MAIN\\96PT\\MEDIALIB\\ALBUM");
    const CQMRect area = GetContentRect();
    CListWnd* albums = nullptr;
    // Without a zone there are no flags to read, and the plain list is made.
    if (zone && (zone->GetSourceFlags() & kArtForAll)) {
        m_pArt = new CAlbumArtList(this, area, command::kAlbumTracks, zone);
        albums = m_pArt;
    } else {
        m_pAlbums = new CAlbumList(this, area, zone, command::kAlbumTapped, command::kAlbumsDone, command::kAlbumPlay, 0, 0);
        m_pAlbums->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
        m_pAlbums->SetListStyle(kAlbumStyle, 1);
        if (CTheme::CurrentMetric(kGapMetric) <= CTheme::CurrentMetric(kInsetMetric))
            m_pAlbums->SetListStyle(kSoftBands, 1);
        albums = m_pAlbums;
    }
    m_pTracks = new CTrackList(this, area, zone, command::kTrackTapped, command::kTracksDone, command::kTrackPlay, 0);
    m_pTracks->SetListStyle(kTrackStyle, 1);
    m_pJump = new CAlphaJumpWnd(this, albums, area, 0);
    if (m_pArt) m_pArt->SetIndexBar(m_pJump);
    if (m_pAlbums) m_pAlbums->SetIndexBar(m_pJump);
    for (CQMWindow* child : {static_cast<CQMWindow*>(albums), static_cast<CQMWindow*>(m_pTracks),
                             static_cast<CQMWindow*>(m_pJump)})
        AddChild(child);
    librarylevel::ShowOnly({albums, m_pTracks, m_pJump}, {albums, m_pJump});
    m_nLevel = kLevelAllAlbums;
    Layout();
    // The request goes out last, when the track list and the jump control that depend on its
    // outcome exist.
    if (m_pArt) m_pArt->RequestAll();
    if (m_pAlbums) m_pAlbums->RequestAll();
}

CAlbumsPage::~CAlbumsPage() = default;

CQMWindow* CAlbumsPage::AlbumWindow() const {
    if (m_pArt) return m_pArt;
    return m_pAlbums;
}

void CAlbumsPage::Layout() {
    CLibraryPage::Layout();
    // A layout that comes before the constructor has made the lists has nothing to place.
    if (!m_pTracks) return;
    librarylevel::Layout(this, AlbumWindow(), m_pJump, {m_pTracks});
}

// The art list asks again too: a refresh should show what the source has now.
void CAlbumsPage::Refresh(int repaint) {
    m_pTracks->RemoveAll(repaint);
    if (m_pAlbums) {
        m_pAlbums->RemoveAll(repaint);
        m_pAlbums->RequestAll();
    }
    if (m_pArt) m_pArt->RequestAll();
    // With the flag cleared, the next kAlbumsDone selects the first album again and requests its
    // tracks.
    for (int& flag : m_firstReply) flag = 0;
}

void CAlbumsPage::ShowLevel(int level) {
    if (level == m_nLevel) return;
    // The picture must be taken before ShowOnly changes the windows, as the slide starts from the
    // old level.
    std::unique_ptr<CDIBDC> snapshot = TakeSnapshot();
    m_nLevel = level;
    if (level == kLevelAllAlbums)
        librarylevel::ShowOnly({AlbumWindow(), m_pTracks, m_pJump}, {AlbumWindow(), m_pJump});
    else
        librarylevel::ShowOnly({AlbumWindow(), m_pTracks, m_pJump}, {m_pTracks});
    SlideFrom(std::move(snapshot), level == kLevelAllAlbums ? kBack : kDeeper);
    SetHeaderHeight(level == kLevelAlbumTracks);
}

// On false the outputs are left untouched, so callers set them to 0 first. A selected row whose
// entry has not arrived yet counts as no selection.
bool CAlbumsPage::SelectedAlbum(int* key, int* index) const {
    if (m_pArt) {
        const CAlbumArtItem* album = m_pArt->GetSelectedAlbum();
        if (!album || !album->IsTextLoaded()) return false;
        *key = album->GetSecondID();
        *index = album->GetSecondID();
        return true;
    }
    const auto* row = static_cast<const CLBAudioItem*>(m_pAlbums->GetSelectedItem());
    if (!row || !row->IsLoaded()) return false;
    *key = row->GetSecondID();
    *index = row->index;
    return true;
}

void CAlbumsPage::AskForTracks() {
    int key = 0;
    int index = 0;
    if (SelectedAlbum(&key, &index)) m_pTracks->RequestByAlbumKey(key);
}

void CAlbumsPage::OpenAlbum() {
    int key = 0;
    int index = 0;
    if (!SelectedAlbum(&key, &index)) return;
    m_pTracks->SetColumns(1);
    CQMString title;
    std::unique_ptr<CDrillImage> image;
    if (m_pArt) {
        const CAlbumArtItem* album = m_pArt->GetSelectedAlbum();
        // A tap in the art list opens the album directly, so its tracks are requested here; for
        // the plain list AskForTracks does it on a tap or the first reply.
        m_pTracks->RequestByAlbumKey(key);
        title = Spaced(album->GetTitle());
        if (CDIBDC* thumb = album->GetImage()) image = std::make_unique<CDrillImage>(thumb);
    } else {
        const auto* row = static_cast<const CLBAudioItem*>(m_pAlbums->GetSelectedItem());
        title = librarylevel::Title("Tracks in %s", row->GetFullText());
    }
    // The tracks take the place after the albums: with a previous page m_nIndex is 1, so they go
    // to place 2 and three levels are kept.
    GetHeader()->SetLevel(m_nIndex + 1, kLevelAlbumTracks, title, CQMString(""), std::move(image),
                          BuildLibraryQuery(kAlbumKind, 0, 0, index, 1), BuildLibraryQuery(kAlbumKind, 0, 0, index, 0),
                          0);
    GetHeader()->TrimTo(m_nIndex + 2);
    ShowLevel(kLevelAlbumTracks);
}

CQMWindow* CAlbumsPage::SendCommand(int id) {
    int key = 0;
    int index = 0;
    const bool album = SelectedAlbum(&key, &index);
    const CLBAudioItem* track = m_pTracks->GetLoadedSelection();
    switch (id) {
        case command::kAlbumTapped: AskForTracks(); break;
        case command::kAlbumTracks: OpenAlbum(); break;
        case kHeaderCommand:
            if (m_pArt) m_pArt->SelectItem(nullptr, 0);
            GetHeader()->TrimTo(m_nIndex + 1);
            ShowLevel(GetHeader()->GetTargetLevel());
            break;
        case command::kAlbumAdd:
        case command::kAlbumPlay:
            if (album && GetZone()) GetZone()->SendLibraryQuery(kAlbumKind, 0, 0, index, id == command::kAlbumPlay);
            break;
        case command::kTrackAdd:
        case command::kTrackPlay:
            // A track is named by its album's key and its index in the track list, so both
            // selections are needed.
            if (album && track && GetZone())
                GetZone()->SendLibraryQuery(kAlbumKeyKind, key, -1, track->index, id == command::kTrackPlay);
            break;
        case command::kAlbumsDone:
            // Only the first completed list selects its first row and asks for its tracks; later
            // ones leave the user's selection alone. The art list was given no done command.
            if (m_firstReply[kAlbumsReplied] || !m_pAlbums) break;
            m_firstReply[kAlbumsReplied] = 1;
            m_pAlbums->SelectIndex(0, IsShown());
            AskForTracks();
            break;
        default: break;
    }
    return this;
}
