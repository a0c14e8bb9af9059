// The series-1 link's side of the library scan: the phases' requests, and the server's cache-list,
// track, length, playlist and preset replies fed into the scanning share.
#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imergetext.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "imergeXiVA1i";
constexpr int kPage = 10;
constexpr int kMaxPlaylistTracks = 300;

// The value after the next key as a number; 0 without one.
int NumberAfter(const char* text, int& pos, const char* key) {
    // Without the key the result is 0, so a reply that lacks its <FOR> or <COUNT> runs no entry
    // loop and starts no listing.
    char value[8] = "";
    return FindValue(text, pos, key, value, sizeof value) ? ServerNumber(value) : 0;
}

// The position comes by value, so looking ahead for the end mark leaves the caller's place in the
// reply as it was.
bool HasEof(const char* text, int pos) { return FindAfter(text, pos, "<EOF>") != 0; }

}  // namespace

void CImergeXiVA1Interface::QueueScanRequest(const std::string& body) { QueueCommand(std::make_unique<CImergeCommand>(0, body)); }

// Lengths are matched to tracks by their order in this queue, so records left from an earlier scan
// have to go before a new one adds its own.
void CImergeXiVA1Interface::RemoveTrackQueries() {
    Trace("> RemoveTrackQueries");
    std::lock_guard<std::mutex> lock(m_lengthLock);
    m_lengths.clear();
}

int CImergeXiVA1Interface::NPendingLengths() {
    std::lock_guard<std::mutex> lock(m_lengthLock);
    return static_cast<int>(m_lengths.size());
}

// Common start of the three phases; returns 0 without asking anything while the server is off. The
// phase argument refers to one of the three flags cleared here, so it must be set after the
// clearing. Share and flag are both in place before the request is queued, because the handlers of
// the reply look at both.
int CImergeXiVA1Interface::StartPhase(CAudioShareImerge* share, std::atomic<int>& phase, const char* listName) {
    if (!IsPoweredOn()) return 0;
    m_pScanShare = share;
    // A phase that ended by the watchdog is over too.
    m_bAlbumScan = 0;
    m_bPlaylistScan = 0;
    m_bPresetScan = 0;
    phase = 1;
    QueueScanRequest(std::string("$SEARCH$<CACHE><OPEN>") + listName);
    return 1;
}

// The pending lengths and the listed mark belong to one album scan; a mark left at 1 would let the
// first length that empties the queue end the new scan early.
int CImergeXiVA1Interface::StartAlbumScan(CAudioShareImerge* share) {
    RemoveTrackQueries();
    m_bAlbumsListed = 0;
    return StartPhase(share, m_bAlbumScan, "MEDIA");
}

int CImergeXiVA1Interface::StartPlaylistScan(CAudioShareImerge* share) {
    m_playlists.index = 0;
    return StartPhase(share, m_bPlaylistScan, "PLAYLIST");
}

int CImergeXiVA1Interface::StartPresetScan(CAudioShareImerge* share) {
    m_presets.index = 0;
    return StartPhase(share, m_bPresetScan, "PRESET");
}

// Replies still on their way find the flag cleared: their tracks are not added and their lengths
// are taken off the queue without being stored.
void CImergeXiVA1Interface::StopAlbumTrackScan() {
    Trace("**** StopAlbumTrackScan ****");
    m_bAlbumScan = 0;
    m_pScanShare = nullptr;
}

void CImergeXiVA1Interface::StopPlaylistTrackScan() {
    Trace("**** StopPlaylistTrackScan ****");
    m_bPlaylistScan = 0;
    m_pScanShare = nullptr;
}

void CImergeXiVA1Interface::EndScan(CAudioShareImerge* share) {
    m_bAlbumScan = 0;
    m_bPlaylistScan = 0;
    m_bPresetScan = 0;
    // The share is dropped only if it is still the one the caller names, so another share's
    // pointer stays; the phase flags are cleared either way.
    m_pScanShare.compare_exchange_strong(share, nullptr);
}

// Clearing the marker also makes NextEntry a no-op for this list until a new open reply fills it.
void CImergeXiVA1Interface::CloseList(CImergeCacheList& list) {
    QueueScanRequest("$SEARCH$<CACHE><CLOSE><MARKER>" + list.marker);
    list.marker.clear();
}

// Entries are numbered from 1 and the index is the last one asked for. With a count of 3, an index
// of 0 asks for entry 1, 2 asks for entry 3, and 3 asks for nothing.
void CImergeXiVA1Interface::NextEntry(CImergeCacheList& list) {
    if (list.marker.empty() || list.index >= list.count) return;
    ++list.index;
    QueueScanRequest(FormatRequest("$SEARCH$<CACHE><LIST><MARKER>%s<FROM>%d<FOR>1", list.marker.c_str(), list.index));
}

// The counter holds the last track number received, so it is stepped before asking: 0 gives a page
// from 1, and after track 10 the next page starts at 11.
void CImergeXiVA1Interface::NextAlbumTracks() {
    ++m_nAlbumTrack;
    QueueScanRequest(FormatRequest("$SEARCH$<MEDIA><ID>%s<TRACK><FROM>%d<FOR>%d", m_albumMediaId.c_str(), m_nAlbumTrack, kPage));
}

void CImergeXiVA1Interface::NextPlaylistTracks() {
    ++m_nPlaylistTrack;
    QueueScanRequest(FormatRequest("$SEARCH$<PLAYLIST><ID>%s<TRACK><FROM>%d<FOR>%d", m_playlistId.c_str(), m_nPlaylistTrack, kPage));
}

// Presets come ten to a request, not one by one as in NextEntry. Neither marker nor count is
// tested here; the end mark in HandlePresets stops the paging.
void CImergeXiVA1Interface::NextPresets() {
    ++m_presets.index;
    QueueScanRequest(FormatRequest("$SEARCH$<CACHE><LIST><MARKER>%s<FROM>%d<FOR>%d", m_presets.marker.c_str(), m_presets.index, kPage));
}

void CImergeXiVA1Interface::EndAlbumScan() {
    m_bAlbumScan = 0;
    m_bAlbumsListed = 0;
    Trace("Album Track Scan Finished");
    // The exchange takes the pointer out in one step, so the share is told of the end once and
    // later replies find none.
    if (CAudioShareImerge* share = m_pScanShare.exchange(nullptr)) share->ExpireScanTimer();
    CloseList(m_albums);
}

// Unlike the end of the album scan, this saves the share's database and leaves the share pointer
// set.
void CImergeXiVA1Interface::EndPlaylistScan(const char* trace) {
    m_bPlaylistScan = 0;
    Trace("%s", trace);
    if (CAudioShareImerge* share = m_pScanShare.load()) share->SaveDatabase();
    CloseList(m_playlists);
}

void CImergeXiVA1Interface::NextPlaylistOrEnd() {
    if (m_playlists.index >= m_playlists.count)
        EndPlaylistScan("Scan Playlists Finished");
    else
        NextEntry(m_playlists);
}

// Sorts a reply by its first tag: a bare or tagged length and a playlist's information are settled
// at once, anything else by the tag that follows. For example, <CACHE> then <OPEN> goes to
// HandleOpened and <CACHE> then <LIST> to HandleListEntry, while the answer to a close matches
// neither and needs no action.
void CImergeXiVA1Interface::HandleScanReply(char letter, const char* text, int pos, int tag) {
    if (tag == kTagNone) {
        // A length answered without its tag: "hhhh:mm:ss".
        if (std::strlen(text) >= 10 && text[4] == ':' && text[7] == ':') HandleTrackLength(letter, text);
        return;
    }
    if (tag == kTagLen) {
        char value[24] = "";
        CopyValue(text, pos, value, sizeof value);
        HandleTrackLength(letter, value);
        return;
    }
    if (tag == kTagPlaylist) {
        HandlePlaylistInfo(text, pos);
        return;
    }
    int next = 0;
    NextTag(text, pos, next);
    if (next == kTagMedia) {
        HandleAlbumTracks(text, pos);
    } else if (next == kTagPlaylist) {
        HandlePlaylistTracks(text, pos);
    } else if (next == kTagCache) {
        NextTag(text, pos, next);
        if (next == kTagOpen) HandleOpened(text, pos);
        if (next == kTagList) HandleListEntry(text, pos);
    }
}

// The values are read in the order the reply carries them, since each search goes on from where
// the last one stopped. The list is replaced whole with index 0, so the first NextEntry asks for
// entry 1.
void CImergeXiVA1Interface::HandleOpened(const char* text, int pos) {
    char name[16] = "";
    CopyValue(text, pos, name, sizeof name);
    char marker[16] = "";
    FindValue(text, pos, "<MARKER>", marker, sizeof marker);
    const int count = NumberAfter(text, pos, "<COUNT>");
    if (std::strcmp(name, "MEDIA") == 0) {
        Trace("CACHE_OPEN_MEDIA");
        m_albums = {marker, count, 0};
        if (m_bAlbumScan.load() && count > 0) NextEntry(m_albums);
    } else if (std::strcmp(name, "PLAYLIST") == 0) {
        Trace(" ");
        Trace("CACHE_OPEN_PLAYLIST");
        m_playlists = {marker, count, 0};
        // With no playlists there will be no entry reply to carry the phase on, so it is ended
        // here.
        if (m_bPlaylistScan.load() && count > 0)
            NextEntry(m_playlists);
        else
            EndPlaylistScan("No Playlists, Scan Playlists Finished");
    } else if (std::strcmp(name, "PRESET") == 0) {
        Trace(" ");
        Trace("CACHE_OPEN_PRESET");
        m_presets = {marker, count, 0};
        if (m_bPresetScan.load() && count > 0) NextPresets();
    } else if (std::strcmp(name, "ARTIST") == 0) {
        Trace("CACHE_OPEN_ARTIST");
        m_artists = {marker, count, 0};
    }
}

void CImergeXiVA1Interface::HandleListEntry(const char* text, int pos) {
    // Preset entries arrive under the same tags as album and playlist entries, so the running
    // phase is all that tells them apart.
    if (m_bPresetScan.load() && !m_bAlbumScan.load() && !m_bPlaylistScan.load()) {
        HandlePresets(text, pos);
        return;
    }
    char at[8] = "", name[64] = "", id[18] = "", artist[64] = "", genre[64] = "";
    FindValue(text, pos, "<AT>", at, sizeof at);
    FindValue(text, pos, "<NAME>", name, sizeof name);
    FindValue(text, pos, "<ID>", id, sizeof id);
    FindValue(text, pos, "<ARTIST>", artist, sizeof artist);
    FindValue(text, pos, "<GENRE>", genre, sizeof genre);
    if (m_bAlbumScan.load()) {
        // The number the server gives replaces the one counted here, so the next request follows
        // the entry really answered.
        m_albums.index = ServerNumber(at);
        Trace(". Album %d: %s,  genre: %s", m_albums.index, name, genre);
        m_albumMediaId = id;
        m_albumName = name;
        m_albumArtist = artist;
        m_albumGenre = genre;
        // The atomic pointer is read once into a local, so the test and the call see the same
        // share even if a stop clears it in between.
        if (CAudioShareImerge* share = m_pScanShare.load())
            share->SetScanFolder(FormatRequest("Tomra \\ %s \\ %s", artist, name));
        m_nAlbumTrack = 0;
        NextAlbumTracks();
    } else if (m_bPlaylistScan.load()) {
        m_playlistId = id;
        // This asks for the playlist's information only; HandlePlaylistInfo decides from the
        // answer whether its tracks are fetched.
        QueueScanRequest("$SEARCH$<PLAYLIST><ID>" + m_playlistId);
    }
}

void CImergeXiVA1Interface::HandleAlbumTracks(const char* text, int pos) {
    char mediaId[16] = "";
    FindValue(text, pos, "<ID>", mediaId, sizeof mediaId);
    const int n = NumberAfter(text, pos, "<FOR>");
    for (int i = 0; i < n; ++i) {
        char at[8] = "", id[16] = "", name[64] = "";
        // A count beyond the entries there stops at the reply's end.
        if (!FindValue(text, pos, "<AT>", at, sizeof at) || !FindValue(text, pos, "<ID>", id, sizeof id) ||
            !FindValue(text, pos, "<NAME>", name, sizeof name))
            break;
        // Taken from the reply even when the track is not added, because NextAlbumTracks pages on
        // from it.
        m_nAlbumTrack = ServerNumber(at);
        if (!m_bAlbumScan.load()) continue;
        Trace(". add Track %d %s", m_nAlbumTrack, name);
        CAudioShareImerge* share = m_pScanShare.load();
        if (!share) continue;
        // Artist, album and genre were remembered from the list entry, so tracks of a page that
        // names another album would be filed under the wrong one; they are skipped.
        if (m_albumMediaId != mediaId) {
            AssertWrap(kSource, __LINE__);
            continue;
        }
        CImergeLengthQuery record;
        if (!share->AddTrack(CQMString(m_albumArtist.c_str()), CQMString(m_albumName.c_str()), CQMString(mediaId),
                             CQMString(name), m_nAlbumTrack, CQMString(id), record))
            continue;
        auto request = std::make_unique<CImergeCommand>(0, std::string("$SEARCH$<TRACK><ID>") + id + "<LEN>");
        // The record needs the request's letter and its place in the queue before the request goes
        // out, or the answer could arrive with nothing to match. Queue order is request order,
        // which HandleTrackLength relies on.
        record.letter = request->Letter();
        {
            std::lock_guard<std::mutex> lock(m_lengthLock);
            m_lengths.push_back(record);
        }
        QueueCommand(std::move(request));
    }
    // Picks the next step: more pages of this album, then the next album, then the end. After the
    // last page of album 3 of 3 the scan ends at once if no length is outstanding.
    if (!m_bAlbumScan.load()) return;
    if (!HasEof(text, pos)) {
        NextAlbumTracks();
    } else if (m_albums.index < m_albums.count) {
        NextEntry(m_albums);
    } else if (NPendingLengths() == 0) {
        EndAlbumScan();
    } else {
        // The phase ends once the lengths just asked for are in.
        m_bAlbumsListed = 1;
    }
}

// Reads minutes from offset 5 and seconds from offset 8 of "hhhh:mm:ss", so "0000:03:51" gives 3 *
// 60 + 51 = 231 seconds. The length test comes first and keeps the offsets within the text.
void CImergeXiVA1Interface::HandleTrackLength(char letter, const char* value) {
    const bool formed = std::strlen(value) >= 10 && value[4] == ':' && value[7] == ':';
    const int minutes = formed ? std::atoi(value + 5) : 0;
    const int seconds = formed ? std::atoi(value + 8) : 0;
    Trace(". track length %d min %d sec", minutes, seconds);
    CImergeLengthQuery record;
    bool pending = false;
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_lengthLock);
        // Each answer uses up one record, even a malformed one, so that the records behind it stay
        // in step with their answers. The share is called only after the lock is released.
        if (!m_lengths.empty()) {
            record = m_lengths.front();
            m_lengths.pop_front();
            pending = true;
            last = m_lengths.empty();
        }
    }
    CAudioShareImerge* share = m_pScanShare.load();
    // A letter that differs means the answer belongs to another request; its length is not stored.
    if (pending && formed && m_bAlbumScan.load() && share && record.letter == letter)
        share->SetTrackLength(minutes * 60 + seconds, record);
    // The queue can run empty between two albums, so an empty queue ends the scan only once the
    // last album's tracks are all listed.
    if (last && m_bAlbumsListed && m_bAlbumScan.load()) EndAlbumScan();
}

void CImergeXiVA1Interface::HandlePlaylistInfo(const char* text, int pos) {
    char id[16] = "";
    FindValue(text, pos, "<ID>", id, sizeof id);
    int next = 0;
    NextTag(text, pos, next);
    if (next != kTagSpList) {
        Trace(". Non-Static Playlist %s", id);
        return;
    }
    char total[16] = "", name[32] = "";
    FindValue(text, pos, "<TOTAL>", total, sizeof total);
    FindValue(text, pos, "<NAME>", name, sizeof name);
    const int n = ServerNumber(total);
    Trace(". Static Playlist %s, %s, nTracks %d", id, name, n);
    if (!m_bPlaylistScan.load()) return;
    CAudioShareImerge* share = m_pScanShare.load();
    // Playlists of 0 or of 301 tracks are both passed over. No track page is requested for them,
    // so the move to the next playlist has to be made here.
    if (n < 1 || n > kMaxPlaylistTracks) {
        if (share) share->KeepScanAlive();
        NextPlaylistOrEnd();
        return;
    }
    if (share && share->AddPlaylist(CQMString(name))) share->SetScanFolder(FormatRequest("Tomra \\ Playlist \\ %s", name));
    // Read again because the scan may have been stopped during the calls into the share; no tracks
    // are then requested.
    if (!m_bPlaylistScan.load()) return;
    m_nPlaylistTrack = 0;
    NextPlaylistTracks();
}

void CImergeXiVA1Interface::HandlePlaylistTracks(const char* text, int pos) {
    char playlist[16] = "";
    FindValue(text, pos, "<ID>", playlist, sizeof playlist);
    const int n = NumberAfter(text, pos, "<FOR>");
    for (int i = 0; i < n; ++i) {
        char at[8] = "", id[16] = "", name[64] = "";
        if (!FindValue(text, pos, "<AT>", at, sizeof at) || !FindValue(text, pos, "<ID>", id, sizeof id) ||
            !FindValue(text, pos, "<NAME>", name, sizeof name))
            break;
        m_nPlaylistTrack = ServerNumber(at);
        if (!m_bPlaylistScan.load()) continue;
        Trace(". add PLTrack %d, %s, %s", m_nPlaylistTrack, id, name);
        if (CAudioShareImerge* share = m_pScanShare.load()) share->AddPlaylistTrack(CQMString(id));
    }
    if (!m_bPlaylistScan.load()) return;
    if (!HasEof(text, pos)) {
        NextPlaylistTracks();
        return;
    }
    // The share's playlist is closed before the next one is requested, and only after the page
    // with the end mark, so all its pages go into the same playlist.
    if (CAudioShareImerge* share = m_pScanShare.load()) share->EndPlaylist();
    NextPlaylistOrEnd();
}

// Presets are only traced and counted, not handed to the share. The index follows the reply, so
// after preset 10 the next page starts at 11.
void CImergeXiVA1Interface::HandlePresets(const char* text, int pos) {
    const int n = NumberAfter(text, pos, "<FOR>");
    for (int i = 0; i < n; ++i) {
        char at[8] = "", name[64] = "", id[18] = "";
        if (!FindValue(text, pos, "<AT>", at, sizeof at) || !FindValue(text, pos, "<NAME>", name, sizeof name) ||
            !FindValue(text, pos, "<ID>", id, sizeof id))
            break;
        m_presets.index = ServerNumber(at);
        Trace(". add Preset %d, %s, %s", m_presets.index, id, name);
    }
    if (!HasEof(text, pos)) {
        NextPresets();
        return;
    }
    m_bPresetScan = 0;
    Trace("Preset Scan Finished");
    if (CAudioShareImerge* share = m_pScanShare.exchange(nullptr)) share->ExpireScanTimer();
    CloseList(m_presets);
}
