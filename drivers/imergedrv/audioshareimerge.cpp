// The series-1 server's share: the scan's three phases, and the albums, tracks, lengths and
// playlists the link hands in while they run.
#include "drivers/imergedrv/audioshareimerge.h"

#include <chrono>
#include <thread>

#include "common/qmfile.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

// Scans a music server into two libraries, the share's own and the house's, with two threads at
// work. ScanShare starts each phase on the link and waits in WaitPhase, while the link thread
// delivers items through AddTrack, AddPlaylist and the calls beside them. Each item restarts a
// common watchdog, and a phase ends when that watchdog has been silent long enough or is expired
// on purpose. A set m_pScanServer marks a running scan: the calls that add tracks and playlists do
// nothing without it. Playlists keep track ids, from which ResolveItems finds the library indices
// again.
constexpr const char* kSource = "imergeXiVA1share";
// What an expired watchdog reads: past the silence that ends a phase.
constexpr int kExpiredMs = 6000;
// How often a phase's wait looks at its watchdog.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

}  // namespace

CAudioShareImerge::CAudioShareImerge(const CQMString& name, CDeviceInterface* link)
    : CAudioShare(kKind, name, link), m_nBridgeId(link ? link->BridgeID() : 0) {
    SetNames(name, name);
}

CImergeXiVA1Interface* CAudioShareImerge::Link() {
    CSystem* system = CSystem::Instance();
    // Looked up by number at every call and not kept, so a bridge that is gone or has another kind
    // of interface gives null.
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    return bridge ? dynamic_cast<CImergeXiVA1Interface*>(bridge->DeviceInterface()) : nullptr;
}

int CAudioShareImerge::IsAvailable() {
    CSystem* system = CSystem::Instance();
    CBridge* bridge = system ? system->BridgeByID(m_nBridgeId) : nullptr;
    return bridge && bridge->InterfaceType() == CImergeXiVA1Interface::kInterfaceId ? 1 : 0;
}

int CAudioShareImerge::ReadShareData(CQMFile* file) {
    std::int32_t id = 0;
    // The base class's data comes first, as in WriteShareData. If either read fails, the bridge
    // number stays as it was.
    if (!CAudioShare::ReadShareData(file) || !file->ReadInt(id)) return 0;
    m_nBridgeId = id;
    return 1;
}

int CAudioShareImerge::WriteShareData(CQMFile* file) {
    return CAudioShare::WriteShareData(file) && file->WriteInt(m_nBridgeId) ? 1 : 0;
}

void CAudioShareImerge::PoweredOn() {
    // The exchange reads and clears the flag in one step, so two power-on reports start one
    // refresh and not two.
    if (m_bScanDeferred.exchange(false)) CAudioServer::Instance()->RefreshAudio(ID());
}

void CAudioShareImerge::ExpireScanTimer() {
    std::lock_guard<std::mutex> lock(m_watchdogLock);
    m_watchdog.SetElapsed(kExpiredMs);
}

void CAudioShareImerge::KeepScanAlive() {
    std::lock_guard<std::mutex> lock(m_watchdogLock);
    m_watchdog.Restart();
}

bool CAudioShareImerge::WaitPhase() {
    for (;;) {
        // Asked before the watchdog, so a stop wins when both are due.
        if (ScanStopRequested()) return false;
        {
            // The lock ends with this block. Held through the sleep, it would keep the link thread
            // from restarting the watchdog.
            std::lock_guard<std::mutex> lock(m_watchdogLock);
            if (m_watchdog.Elapsed() >= kSilenceMs) return true;
        }
        // A pause that leaves the process clock alone: a test's fake clock ends the phase.
        std::this_thread::sleep_for(kWaitSlice);
    }
}

int CAudioShareImerge::ScanShare() {
    CImergeXiVA1Interface* link = Link();
    // Noted before the power is looked at, so that a power-on coming meanwhile finds it.
    m_bScanDeferred = true;
    // Leaves the deferred flag set, and PoweredOn then starts the refresh.
    if (!link || !link->IsPoweredOn()) return 0;
    m_bScanDeferred = false;
    if (m_nBridgeId <= 0) AssertWrap(kSource, __LINE__);
    // Set before the first phase starts, because items may come in from then on and would be
    // turned away.
    m_pScanServer = CAudioServer::Instance();
    m_pScanLink = link;
    // Only the share's own library is emptied; the house's keeps its entries.
    Database().RemoveAll();
    // The watchdog may still hold an old or expired time, with which the first wait would end at
    // once.
    KeepScanAlive();
    int result = 0;
    // A stop asked during a phase's wait ends the phase at once, as its next item would.
    if (link->StartAlbumScan(this)) {
        if (!WaitPhase()) {
            link->StopAlbumTrackScan();
        } else if (!ScanStopRequested()) {
            // The stop is asked again before this, since AddTrack expires the watchdog on a stop
            // and WaitPhase may then return true.
            WriteScan();
            // The time spent writing must not count as silence of the next phase.
            KeepScanAlive();
            if (!ScanStopRequested() && link->StartPlaylistScan(this)) {
                if (!WaitPhase()) {
                    link->StopPlaylistTrackScan();
                } else if (!ScanStopRequested()) {
                    KeepScanAlive();
                    // The one place that sets success; a stop during the preset wait makes
                    // WaitPhase false and leaves 0.
                    if (link->StartPresetScan(this) && WaitPhase()) result = 1;
                }
            }
        }
    }
    // Reached from every phase, failed or stopped, so the link is told of the end while the two
    // pointers are still set.
    link->EndScan(this);
    m_pScanLink = nullptr;
    m_pScanServer = nullptr;
    return result;
}

bool CAudioShareImerge::AddTrack(const CQMString& artist, const CQMString& album, const CQMString& mediaId,
                                 const CQMString& name, int number, const CQMString& trackId, CImergeLengthQuery& record) {
    // Loaded once into a local, as the scan thread may clear the member between the check and the
    // use.
    CAudioServer* server = m_pScanServer.load();
    if (!server) return false;
    if (ScanStopRequested()) {
        // Wakes the scan thread at its next look, without the five seconds of silence.
        ExpireScanTimer();
        if (CImergeXiVA1Interface* link = m_pScanLink.load()) link->StopAlbumTrackScan();
        return false;
    }
    KeepScanAlive();
    QMT_TRACK track;
    track.name = name;
    track.path = trackId;
    track.tag = mediaId;
    track.nTrackNum = number;
    track.nType = kTrackType;
    track.nShareID = IDField();
    // Found, not added twice: the house's library keeps what an earlier scan read.
    const auto add = [&](CAudioDatabase& database) {
        const int artistIndex = database.AddArtist(artist);
        const int albumIndex = database.AddAlbum(artistIndex, album, mediaId);
        database.AddTrackType(artistIndex, albumIndex, kTrackType);
        // The track id decides within the album: a known one gives its existing index, an unknown
        // one is added.
        const int found = database.FindAlbumTrack(albumIndex, trackId);
        return found >= 0 ? found : database.AddTrack(albumIndex, track);
    };
    // The same track has a different index in each library, so the record keeps both for
    // SetTrackLength to use when the length arrives.
    record.shareTrack = add(Database());
    record.serverTrack = add(server->Database());
    return true;
}

void CAudioShareImerge::SetTrackLength(int seconds, const CImergeLengthQuery& record) {
    // A length that arrives after the scan's end reaches the share's library only.
    if (CAudioServer* server = m_pScanServer.load()) server->Database().SetTrackLength(record.serverTrack, seconds);
    Database().SetTrackLength(record.shareTrack, seconds);
}

void CAudioShareImerge::SetScanFolder(const std::string& text) {
    if (CAudioServer* server = m_pScanServer.load()) server->CurrentScanFolder(CQMString(text.c_str()), 0, 0);
}

bool CAudioShareImerge::AddPlaylist(const CQMString& name) {
    if (!m_pScanServer.load()) return false;
    if (ScanStopRequested()) {
        // Drops the half-read list, so that a later EndPlaylist finds nothing to store.
        m_playlist.reset();
        ExpireScanTimer();
        if (CImergeXiVA1Interface* link = m_pScanLink.load()) link->StopPlaylistTrackScan();
        return false;
    }
    KeepScanAlive();
    // Replaces a list that was begun and never ended.
    m_playlist = std::make_unique<CImergePlaylist>();
    m_playlist->Name(name);
    return true;
}

void CAudioShareImerge::AddPlaylistTrack(const CQMString& trackId) {
    CAudioServer* server = m_pScanServer.load();
    if (!server) return;
    if (ScanStopRequested()) {
        ExpireScanTimer();
        if (CImergeXiVA1Interface* link = m_pScanLink.load()) link->StopPlaylistTrackScan();
        return;
    }
    KeepScanAlive();
    int artist = -1, album = -1, track = -1;
    // A track missing from the house's library is left out, though its arrival has already
    // restarted the watchdog.
    if (!m_playlist || !FindTrackByPath(trackId, *server, artist, album, track)) return;
    if (!m_playlist->AddItem(new CImergePlaylistItem(artist, album, track, trackId))) AssertWrap(kSource, __LINE__);
}

void CAudioShareImerge::EndPlaylist() {
    if (!m_playlist) return;
    CAudioServer* server = m_pScanServer.load();
    if (!server) {
        server = CAudioServer::Instance();
        // With no scan running the list is written here at once, while it is still owned.
        m_playlist->Write(server);
    }
    // release() leaves the member null, so a second EndPlaylist does nothing.
    server->AddPlaylist(m_playlist.release());
}

void CAudioShareImerge::SaveDatabase() {
    // Does nothing during a scan.
    if (!m_pScanServer.load()) CAudioServer::Instance()->WriteDatabase();
}

bool CAudioShareImerge::FindTrackByPath(const CQMString& path, CAudioServer& server, int& artist, int& album, int& track) {
    const CAudioDatabase& database = server.Database();
    for (int a = 0, n = database.NArtists(); a < n; ++a)
        for (int al : database.X_Artist(a).albums) {
            const CAudioDatabase::CAlbum entry = database.X_Album(al);
            // Skips the tracks of an album that has none of type 16.
            if (!(entry.nTypes & kAlbumFlag)) continue;
            for (int t : entry.tracks) {
                QMT_TRACK record;
                if (!database.Track(t, &record) || !(record.nType & kTrackType) || record.PathName().CompareNoCase(path) != 0)
                    continue;
                // The indices are written on a match only, so a caller's -1 stays when nothing is
                // found.
                artist = a;
                album = al;
                track = t;
                return true;
            }
        }
    return false;
}

int CImergePlaylist::ResolveItems(CAudioServer* server) {
    if (!server) return 1;
    for (int i = 0; i < NItems(); ++i) {
        auto* item = dynamic_cast<CImergePlaylistItem*>(Item(i));
        int artist = -1, album = -1, track = -1;
        if (!item || !CAudioShareImerge::FindTrackByPath(item->TrackId(), *server, artist, album, track)) {
            AssertWrap(kSource, __LINE__);
            // An item that is not found keeps its old indices, and the others are still resolved.
            continue;
        }
        item->SetIndices(artist, album, track);
    }
    return 1;
}
