// What the music server reports by itself: library changes and the play status, which becomes
// the now-playing list (the playing album's tracks) with the track playing marked.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "common/widetext.h"
#include "drivers/escientdrv/escientmp3.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/texthelpers.h"

namespace {

constexpr int kStatusClass = 2;
constexpr int kPowerCode = 1;
constexpr int kPlayStatusCode = 4;
constexpr int kLibraryCode = 7;
constexpr int kPowerBytes = 16;
constexpr int kTextBytes = 128;
constexpr int kAllTracksOption = 4;
// Stands in for an empty artist and is also the owner name tried when the reported artist does not
// own the album.
constexpr char kPlaylistArtist[] = "Playlist";

}  // namespace

// Returns 0 for a line that is not the server's and 1 for one that is, even when ParseStatus finds
// nothing to act on in it.
int CEscientMP3::ProcessMessage(const char* line, int length) {
    if (TraceOn()) Trace("RECV: %.*s", length, line);
    const CEscientParser parsed(line, length);
    if (!parsed.IsEscient()) return 0;
    ParseStatus(parsed);
    return 1;
}

void CEscientMP3::ParseStatus(const CEscientParser& line) {
    if (line.MessageClass() != kStatusClass) return;
    switch (line.MessageCode()) {
        case kPowerCode:
            // The search is case-sensitive and matches anywhere in the text; a missing field
            // counts as empty, and a power report without "ON" changes nothing.
            if (line.FieldText(0, kPowerBytes).value_or("").find("ON") != std::string::npos) ResetDatabase();
            break;
        case kLibraryCode: ResetDatabase(); break;
        case kPlayStatusCode: PlayStatus(line); break;
        default: break;
    }
}

// Field 0 is the play state, 2 to 4 are artist, album and track, and 5 is the elapsed time. An
// unknown state number keeps the previous state, and the rest of the line is then handled under
// that state.
void CEscientMP3::PlayStatus(const CEscientParser& line) {
    switch (line.FieldNumber(0)) {
        case 1: m_nowPlaying.SetState(CDBPlaylist::kPlaying); break;
        case 2: m_nowPlaying.SetState(CDBPlaylist::kStopped); break;
        case 3: m_nowPlaying.SetState(CDBPlaylist::kPaused); break;
        default: break;
    }
    // A stopped or paused report changes the state alone; titles, list and mark stay as the last
    // playing report left them.
    if (m_nowPlaying.State() != CDBPlaylist::kPlaying) return;
    const long long elapsed = line.FieldNumber(5);
    const std::optional<CDBPlaylistItem> active = m_nowPlaying.Item(m_nowPlaying.ActiveIndex());
    const int duration = active ? active->timeMs / 1000 : 0;
    // With a known duration this is a percentage: 60 s of 240 s gives 25. Without one (no active
    // item, or under 1000 ms) the elapsed seconds go out negated, so 60 s gives -60.
    const long long percent = duration < 1 ? -elapsed : elapsed * 100 / duration;
    // The lower bound INT_MIN + 1 keeps a value whose negation still fits an int.
    m_nowPlaying.PlayPCT(static_cast<int>(std::clamp<long long>(percent, INT_MIN + 1, INT_MAX)));

    const std::string artist = RemoveNonAlpha(line.FieldText(2, kTextBytes).value_or(""));
    const std::string album = RemoveNonAlpha(line.FieldText(3, kTextBytes).value_or(""));
    const std::string track = RemoveNonAlpha(line.FieldText(4, kTextBytes).value_or(""));
    if (TraceOn()) Trace("ART: %s ALB: %s TRK: %s", artist.c_str(), album.c_str(), track.c_str());
    MP3Source().CurrentTrackTitle(CQMString(track.c_str()));
    MP3Source().CurrentTrackArtist(CQMString(artist.c_str()));
    // A new track clears the mark at once; the search at the end sets it again.
    if (track != m_lastTrack) {
        m_nowPlaying.SetActiveIndex(-1);
        m_lastTrack = track;
    }
    const std::string shownArtist = artist.empty() ? kPlaylistArtist : artist;
    // The names are remembered only once a list has been put in place, so a lookup that failed
    // because a query was still loading is tried again with the next playing status.
    if (album != m_lastAlbum || shownArtist != m_lastArtist) {
        int title = 0;
        bool loaded = LoadAlbumPlaylist(artist, album, &title);
        if (!loaded && !artist.empty()) loaded = LoadAlbumPlaylist(kPlaylistArtist, album, &title);
        if (loaded) {
            m_nowPlaying.SetActiveIndex(-1);
            m_lastAlbum = album;
            m_lastArtist = shownArtist;
            MP3Source().NotifyArtwork();
            MP3Source().NotifyNeedArtwork(artist, album, -1, -1, title);
        } else if (line.FieldNumber(1) == 0) {
            // Nothing of the library names it: the track alone is the list.
            m_lastAlbum = album;
            m_lastArtist = shownArtist;
            m_nowPlaying.RemoveAll();
            // The length 0 makes later statuses report negated elapsed seconds for this item
            // instead of a percentage.
            m_nowPlaying.AddItem(artist, album, track, 0);
            m_nowPlaying.SetActiveIndex(0);
            MP3Source().NotifyArtwork();
            MP3Source().NotifyNeedArtwork(artist, album, -1, kRadioArt, kRadioArt);
            const CQMString picture = MP3Source().AlbumArtPath();
            if (!picture.IsEmpty()) {
                std::error_code error;
                // The error_code overload keeps a picture that is absent or cannot be removed from
                // throwing on the link thread.
                std::filesystem::remove(platform::MapPath(WideText(picture)), error);
            }
        }
    }
    // The first of several equal titles is marked; without a match the index stays -1, which
    // leaves no track marked.
    int found = -1;
    for (int i = 0, n = m_nowPlaying.NItems(); i < n && found < 0; ++i)
        if (m_nowPlaying.Item(i)->title == m_lastTrack) found = i;
    m_nowPlaying.SetActiveIndex(found);
}

// Fills the list from finished queries and does not wait for others: the link thread runs both
// this and the queries, so waiting would block them. A missing albums or tracks list is requested
// and 0 returned. The list is emptied first, so a failure leaves it empty.
bool CEscientMP3::LoadAlbumPlaylist(const std::string& artist, const std::string& album, int* titleNumber) {
    m_nowPlaying.RemoveAll();
    if (artist.empty() && album.empty()) return true;
    std::shared_ptr<CQueryDBProc> albums = KnownQuery(CQueryDBProc::kAlbums, 0, 0);
    if (!albums) {
        HandleSortRequest(CQueryDBProc::kAlbums, 0, 0, 0, nullptr, 0, 0);
        return false;
    }
    if (albums->State() != CQueryDBProc::kFinished) return false;
    for (int i = 0; i < albums->NData(); ++i) {
        const std::unique_ptr<CDBQueryData> entry = albums->Data(i);
        if (strcasecmp(entry->Name().c_str(), album.c_str()) != 0) continue;
        std::shared_ptr<CQueryDBProc> artists = KnownQuery(CQueryDBProc::kArtists, 0, 0);
        if (!artists) {
            AssertWrap("escientmp3", 1431);
            return false;
        }
        // An album's second number is its artist's position in the artists list, so both lists
        // have to come from the same load.
        const std::unique_ptr<CDBQueryData> owner = artists->Data(entry->Second());
        if (!owner) {
            AssertWrap("escientmp3", 1438);
            return false;
        }
        // Artists must match exactly while albums match in any case; with no artist given, the
        // first album of that name is taken.
        if (!artist.empty() && owner->Name() != artist) continue;
        // The album's first number is its position in the albums list, the record LoadTracksOf
        // looks up from P1.
        std::shared_ptr<CQueryDBProc> tracks = KnownQuery(CQueryDBProc::kAlbumTracksByAlbum, entry->First(), 0);
        if (!tracks) {
            HandleSortRequest(CQueryDBProc::kAlbumTracksByAlbum, entry->First(), 0, 0, nullptr, 0, 0);
            return false;
        }
        if (tracks->State() != CQueryDBProc::kFinished) return false;
        // The E-120 names a playlist's tracks "Title - Artist".
        const bool playlist = m_nType == kE120 && strcasecmp(artist.c_str(), "PLAYLIST") == 0;
        for (int t = 0; t < tracks->NData(); ++t) {
            const std::unique_ptr<CDBQueryData> track = tracks->Data(t);
            std::string name = track->Name(), by = artist;
            std::string before, after;
            // "Blue Moon - Some Band" becomes the title "Blue Moon" by "Some Band"; a name that
            // does not split keeps the whole text and the given artist.
            if (playlist && CQueryDBProc::SplitArtistTitle(name, &before, &after)) {
                name = before;
                by = after;
            }
            // The count of a track is its length in seconds; the cap of 2147483 keeps the product
            // in milliseconds within an int.
            m_nowPlaying.AddItem(by, album, name, std::min(track->m_nCount, INT_MAX / 1000) * 1000);
        }
        *titleNumber = entry->m_nTitleNumber;
        return true;
    }
    return false;
}

// Clearing the two loaded marks makes LoadGroupLists fetch these groups again, and RunQueued holds
// queries back until both are there. The new requests come after DiscardQueries so that they are
// not among the discarded ones.
void CEscientMP3::ResetDatabase() {
    Trace("Database Reset");
    m_nowPlaying.RemoveAll();
    DiscardQueries();
    m_musicGroups.SetLoaded(0);
    m_allTrackGroups.SetLoaded(0);
    HandleSortRequest(CQueryDBProc::kArtists, 0, 0, 0, nullptr, 0, 0);
    if (CAudioServer::Instance()->OptionFlags() & kAllTracksOption)
        HandleSortRequest(CQueryDBProc::kAllTracks, 0, 0, 0, nullptr, 0, 0);
}
