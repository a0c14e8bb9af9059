// The v.6 zone's frames: each report for the zone's own byte moves its transport state, times,
// shuffle and repeat, play-queue position and length, volume and now-playing picture.
#include <string>

#include "common/widetext.h"
#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestplayqueue.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "platform/diskfile.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"

void CAudioRequest6::OnReport(const CRequestZoneReport& report) {
    using Kind = CRequestZoneReport::Kind;
    const int z = report.zone;
    const char* text = report.text.c_str();
    switch (report.kind) {
        case Kind::kShuffle:
            m_bShuffle = report.value == 1;
            Trace(m_bShuffle ? ". Shuffle ON" : ". Shuffle OFF");
            m_playlist.SetShuffle(report.value == 1);
            break;
        case Kind::kElapsed: {
            OnElapsed(report.value);
            const int length = m_nLength;
            int percent = 1;
            if (length != 0) {
                const long long share = static_cast<long long>(report.value) * 100 / length;
                percent = share > 100 ? 100 : share < 0 ? 0 : static_cast<int>(share);
            }
            m_playlist.PlayPCT(percent);
            break;
        }
        case Kind::kQueuePosition: OnQueuePosition(report.value); break;
        case Kind::kQueueLength: OnQueueLength(report.value); break;
        case Kind::kScreenTitle: Trace(". zone%02X  Title: %s", z, text); break;
        case Kind::kSelectedArtist: Trace(". zone%02X  Selected Artist: %s", z, text); break;
        case Kind::kSelectedAlbum: Trace(". zone%02X  Selected Album: %s", z, text); break;
        case Kind::kSelectedPlaylist: Trace(". zone%02X  Selected Playlist: %s", z, text); break;
        case Kind::kArtPath: OnArtPath(report.text); break;
        case Kind::kSongId: Trace(". Current Song ID: %d", report.value); break;
        default: CRequestZonePlayer::OnReport(report); break;
    }
}

// While shuffle is on the server counts positions in its own order: the entry playing is the one
// with the song id of its picture.
void CAudioRequest6::OnQueuePosition(int position) {
    Trace(". PQ Track Number: %d,  zone %02X", position, ZoneByte());
    std::lock_guard<std::mutex> lock(m_playlistLock);
    int index = position - 1;
    if (m_bShuffle) {
        const int song = m_nSongId;
        const auto item = m_playlist.Item(index);
        if (item && item->mediaId != song) {
            index = -1;
            for (int i = 0, n = m_playlist.NItems(); i < n; ++i)
                if (const auto other = m_playlist.Item(i); other && other->mediaId == song) {
                    index = i;
                    break;
                }
            Trace(". -> %d", index);
        }
    }
    if (index != m_playlist.ActiveIndex()) {
        Trace(". new index");
        m_playlist.SetActiveIndex(index);
    }
}

void CAudioRequest6::OnQueueLength(int count) {
    const std::uint32_t since = m_queueLengthTimer.Elapsed();
    Trace(". PQ Track Count: %d,  zone %02X  (%d)", count, ZoneByte(), static_cast<int>(since));
    if (count != 0 && count != m_playlist.NItems() && (count != m_nLastQueueLength || since > kQueueLengthMs)) {
        Trace("> Add ReadPlayQueueWI");
        QueueWorkItem(std::make_unique<CReadCurrentPlayQueueWI>());
    }
    if (count == 0) {
        std::lock_guard<std::mutex> lock(m_playlistLock);
        m_playlist.RemoveAll();
        m_playlist.SetChangeMark(true);
    }
    m_nLastQueueLength = count;
    m_queueLengthTimer.Restart();
}

void CAudioRequest6::OnArtPath(const std::string& path) {
    Trace(". art path, zone %02X,  %s", ZoneByte(), path.c_str());
    const int id = ArtPathMediaId(path);
    if (id == m_nSongId) return;
    Trace(". new ID: %d", id);
    m_nSongId = id;
    CRequestInterface* link = Link();
    if (!link) return;
    const std::string artist = link->ArtistName(0, nullptr);
    const std::string album = "NowPlayingZ" + std::to_string(DeviceNetID());
    const CQMString file = CAudioServer::Instance()->CheckArtworkDirectory(CQMString(artist.c_str()), CQMString(album.c_str()));
    {
        std::lock_guard<std::mutex> lock(m_artLock);
        m_artPath = NarrowText(file);
    }
    // The picture of the track before must not stand for this one.
    platform::RemoveFile(WideText(file));
    MP3Source().NotifyNeedArtwork(artist, album, -1, -1, id);
}
