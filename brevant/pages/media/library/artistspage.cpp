/*
 * Leads from the artists to one artist's tracks or albums and on to one album's tracks, with three
 * lists in one page. Commands come to SendCommand, which reads the loaded selections of all three
 * lists, hidden ones included, as these supply the ids for the next request or query. The open
 * methods set the header level, trim what lies behind it and call ShowLevel. The track list serves
 * two levels, so it must be requested anew on entering either: ShowLevel does it for an artist's
 * tracks, OpenAlbum for an album's.
 */
#include "brevant/pages/media/library/artistspage.h"

#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/library/artistlist.h"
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
constexpr std::uint32_t kListStyle = 0x180002;
constexpr std::uint32_t kArtistStyle = 0x11000;
constexpr int kArtForAll = 0x20000000;
// Commands of the lists' rows and row buttons.
namespace command {
enum : int {
    kArtistTapped = 1000, kArtistAdd = 1001, kArtistPlay = 1002, kAlbumAdd = 1004, kAlbumPlay = 1005,
    kTrackAdd = 1007, kTrackPlay = 1008, kArtistTracks = 1019, kArtistAlbums = 1020, kAlbumTracks = 1021,
    kArtistsDone = 2000, kTracksDone = 2002
};
}  // namespace command
enum Kind { kArtistKind = 1, kArtistTrackKind = 3, kArtistAlbumKind = 4, kAlbumTrackKind = 5 };
enum FirstReply { kArtistsReplied = 0, kTracksReplied = 1 };

// A template, so the caller gets back the concrete list type and can store it without a cast.
template <class List>
List* Styled(List* list) {
    list->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
    list->SetListStyle(kListStyle, 1);
    return list;
}
}  // namespace

CArtistsPage::CArtistsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CLibraryPage(parent, zone, rect, previous), m_nIndex(previous ? 1 : 0) {
    librarylevel::SetFirstLevel(this, m_nIndex, kLevelAllArtists, "All Artists", "MAIN\\96PT\\MEDIALIB\\ARTIST");
    const CQMRect area = GetContentRect();
    m_pArtists = Styled(new CArtistList(this, area, zone, command::kArtistTapped, command::kArtistsDone, command::kArtistPlay, 0));
    m_pArtists->SetListStyle(kArtistStyle, 1);
    // SendCommand has no case for 1006, so a tap on a track or an album does nothing more on this
    // page.
    m_pTracks = Styled(new CTrackList(this, area, zone, 1006, command::kTracksDone, command::kTrackPlay, 0));
    m_pTracks->SetColumns(2);
    const int art = zone && (zone->GetSourceFlags() & kArtForAll) ? 1 : 0;
    m_pAlbums = Styled(new CAlbumList(this, area, zone, 1006, kNoCommand, command::kAlbumPlay, 0, art));
    m_pJump = new CAlphaJumpWnd(this, m_pArtists, area, 0);
    m_pArtists->SetIndexBar(m_pJump);
    for (CQMWindow* child : {static_cast<CQMWindow*>(m_pArtists), static_cast<CQMWindow*>(m_pTracks),
                             static_cast<CQMWindow*>(m_pAlbums), static_cast<CQMWindow*>(m_pJump)})
        AddChild(child);
    librarylevel::ShowOnly({m_pArtists, m_pTracks, m_pAlbums, m_pJump}, {m_pArtists, m_pJump});
    m_nLevel = kLevelAllArtists;
    Layout();
    m_pArtists->RequestAll();
}

CArtistsPage::~CArtistsPage() = default;

void CArtistsPage::Layout() {
    CLibraryPage::Layout();
    if (!m_pArtists) return;
    librarylevel::Layout(this, m_pArtists, m_pJump, {m_pTracks, m_pAlbums});
}

CLBAudioItem* CArtistsPage::SelectedArtist() const { return m_pArtists->GetLoadedSelection(); }
CLBAudioItem* CArtistsPage::SelectedAlbum() const { return m_pAlbums->GetLoadedSelection(); }
CLBAudioItem* CArtistsPage::SelectedTrack() const { return m_pTracks->GetLoadedSelection(); }

void CArtistsPage::Refresh(int repaint) {
    m_pArtists->RemoveAll(repaint);
    m_pTracks->RemoveAll(repaint);
    m_pArtists->RequestAll();
    // Cleared flags let the next replies select their first rows again, as after construction.
    for (int& flag : m_firstReply) flag = 0;
}

// Each level is one list; the first has the jump control beside it.
void CArtistsPage::ShowLevel(int level) {
    if (level == m_nLevel) return;
    std::unique_ptr<CDIBDC> snapshot = TakeSnapshot();
    const int from = m_nLevel;
    m_nLevel = level;
    switch (level) {
        case kLevelAllArtists: librarylevel::ShowOnly({m_pArtists, m_pTracks, m_pAlbums, m_pJump}, {m_pArtists, m_pJump}); break;
        case kLevelArtistAlbums: librarylevel::ShowOnly({m_pArtists, m_pTracks, m_pAlbums, m_pJump}, {m_pAlbums}); break;
        default: librarylevel::ShowOnly({m_pArtists, m_pTracks, m_pAlbums, m_pJump}, {m_pTracks}); break;
    }
    // An album's tracks are not requested here because OpenAlbum has done so before the call.
    // Without a loaded artist the id sent is -1.
    if (level == kLevelArtistTracks) {
        const CLBAudioItem* artist = SelectedArtist();
        m_pTracks->RequestByArtist(artist ? artist->GetEntryID() : -1);
    }
    // The artist's albums lie between two levels: reached from an album's tracks the slide goes
    // back, reached from the artists it goes deeper.
    const bool back = level == kLevelAllArtists || (level == kLevelArtistAlbums && from == kLevelAlbumTracks);
    SlideFrom(std::move(snapshot), back ? kBack : kDeeper);
    SetHeaderHeight(level == kLevelAlbumTracks);
}

// An artist whose row has not loaded yet gives no selection, and the album list is then left as it
// is.
void CArtistsPage::AskForAlbums() {
    const CLBAudioItem* artist = SelectedArtist();
    if (artist) m_pAlbums->RequestByArtist(artist->GetEntryID());
}

// The key is a text with %s for the artist's name. Both levels opened this way share the place
// after the artists, so opening one replaces the other in the header.
void CArtistsPage::OpenArtistLevel(int level, const char* key) {
    const CLBAudioItem* artist = SelectedArtist();
    if (!artist) return;
    GetHeader()->SetLevel(m_nIndex + 1, level, librarylevel::Title(key, artist->GetFullText()), CQMString(""), nullptr, nullptr,
                          nullptr, 0);
    GetHeader()->TrimTo(m_nIndex + 2);
    ShowLevel(level);
}

void CArtistsPage::OpenAlbum() {
    const CLBAudioItem* album = SelectedAlbum();
    if (!album) return;
    m_pTracks->RequestByAlbum(album->GetEntryID(), album->GetSecondID());
    std::unique_ptr<CDrillImage> image;
    if (CDIBDC* art = album->GetArtImage()) image = std::make_unique<CDrillImage>(art);
    const int id = album->GetEntryID();
    // Place m_nIndex + 2 lies one deeper than the artist's albums; with m_nIndex 0 this is place 2
    // and three levels are kept.
    GetHeader()->SetLevel(m_nIndex + 2, kLevelAlbumTracks, album->GetFullText(), CQMString(""), std::move(image),
                          BuildLibraryQuery(kArtistAlbumKind, id, 0, album->index, 1),
                          BuildLibraryQuery(kArtistAlbumKind, id, 0, album->index, 0), 0);
    GetHeader()->TrimTo(m_nIndex + 3);
    ShowLevel(kLevelAlbumTracks);
}

// Does nothing without a zone, so SendCommand need only check the selections.
void CArtistsPage::Query(int kind, int a, int b, int index, int play) {
    if (GetZone()) GetZone()->SendLibraryQuery(kind, a, b, index, play);
}

CQMWindow* CArtistsPage::SendCommand(int id) {
    const CLBAudioItem* artist = SelectedArtist();
    const CLBAudioItem* album = SelectedAlbum();
    const CLBAudioItem* track = SelectedTrack();
    switch (id) {
        case command::kArtistTapped: AskForAlbums(); break;
        case command::kArtistTracks:
            m_pTracks->SetColumns(2);
            OpenArtistLevel(kLevelArtistTracks, "Tracks by %s");
            break;
        case command::kArtistAlbums: OpenArtistLevel(kLevelArtistAlbums, "Albums by %s"); break;
        case command::kAlbumTracks:
            m_pTracks->SetColumns(1);
            OpenAlbum();
            break;
        case kHeaderCommand: {
            const int target = GetHeader()->GetTargetLevel();
            // The artists need one level, an artist's tracks or albums two and an album's tracks
            // three. With m_nIndex 1, going back to the albums keeps 1 + 2 = 3.
            const int keep = target == kLevelAllArtists ? 1 : target == kLevelAlbumTracks ? 3 : 2;
            GetHeader()->TrimTo(m_nIndex + keep);
            ShowLevel(target);
            break;
        }
        case command::kArtistAdd:
        case command::kArtistPlay:
            if (artist) Query(kArtistKind, artist->GetEntryID(), 0, artist->index, id == command::kArtistPlay);
            break;
        case command::kAlbumAdd:
        case command::kAlbumPlay:
            if (album) Query(kArtistAlbumKind, album->GetEntryID(), 0, album->index, id == command::kAlbumPlay);
            break;
        case command::kTrackAdd:
        case command::kTrackPlay:
            // The same list shows two kinds of tracks. In an album a track is named by artist,
            // album and its index there; among an artist's tracks by its own entry id and index.
            if (m_nLevel == kLevelAlbumTracks) {
                if (track && album && artist)
                    Query(kAlbumTrackKind, artist->GetEntryID(), album->GetSecondID(), track->index, id == command::kTrackPlay);
            } else if (artist && track) {
                Query(kArtistTrackKind, track->GetEntryID(), 0, track->index, id == command::kTrackPlay);
            }
            break;
        case command::kArtistsDone:
            // Later completions must not take the selection from the user. The first one also
            // requests the first artist's albums, so that they can be there before their level is
            // opened.
            if (m_firstReply[kArtistsReplied]) break;
            m_firstReply[kArtistsReplied] = 1;
            m_pArtists->SelectIndex(0, 1);
            AskForAlbums();
            break;
        case command::kTracksDone:
            // Only the first track list to complete since construction or a refresh has its first
            // row selected here.
            if (m_firstReply[kTracksReplied]) break;
            m_firstReply[kTracksReplied] = 1;
            m_pTracks->SelectIndex(0, 1);
            break;
        default: break;
    }
    return this;
}
