// The v.6 zone's frames: each report for the zone's own byte moves its transport state, times,
// shuffle and repeat, play-queue position and length, volume and now-playing picture.
#include <string>

#include "common/qmtime.h"
#include "common/widetext.h"
#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestplayqueue.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "platform/diskfile.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr std::uint32_t kStopPauseMs = 100;
}  // namespace

void CAudioRequest6::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length <= 0) return;
    if (TraceOn()) Trace("rx: %s", HexBytes(frame, length).c_str());
    const CRequestZoneReport report = ReadZoneReport(frame, length);
    if (report.kind == CRequestZoneReport::kNone) return;
    if (report.zone >= 0 && report.zone != ZoneByte()) return;
    OnReport(report);
}

void CAudioRequest6::OnReport(const CRequestZoneReport& report) {
    using Kind = CRequestZoneReport::Kind;
    const int z = report.zone;
    const char* text = report.text.c_str();
    switch (report.kind) {
        case Kind::kPlaylistName: Trace(". Playlist,  zone %02X,  %s", z, text); break;
        case Kind::kShuffle:
            m_bShuffle = report.value == 1;
            Trace(m_bShuffle ? ". Shuffle ON" : ". Shuffle OFF");
            m_playlist.SetShuffle(report.value == 1);
            break;
        case Kind::kRepeat:
            m_bRepeat = report.value == 1 || report.value == 2;
            Trace(report.value == 2 ? ". Continuous ON" : report.value == 1 ? ". Repeat ON" : ". Repeat/Continuous OFF");
            m_playlist.SetRepeat(m_bRepeat);
            break;
        case Kind::kTransport: OnTransport(report.value); break;
        case Kind::kElapsed: OnElapsed(report.value); break;
        case Kind::kLength: OnLength(report.value); break;
        case Kind::kCurrentTrack: Trace(". Current Track,  zone %02X,  %s", z, text); break;
        case Kind::kCurrentArtist: Trace(". Current Artist, zone %02X,  %s", z, text); break;
        case Kind::kCurrentAlbum: Trace(". Current Album,  zone %02X,  %s", z, text); break;
        case Kind::kQueuePosition: OnQueuePosition(report.value); break;
        case Kind::kQueueLength: OnQueueLength(report.value); break;
        case Kind::kScreenTitle: Trace(". zone%02X  Title: %s", z, text); break;
        case Kind::kSelectedArtist: Trace(". zone%02X  Selected Artist: %s", z, text); break;
        case Kind::kSelectedAlbum: Trace(". zone%02X  Selected Album: %s", z, text); break;
        case Kind::kSelectedPlaylist: Trace(". zone%02X  Selected Playlist: %s", z, text); break;
        case Kind::kPower: OnVolume(report.power, report.value); break;
        case Kind::kArtPath: OnArtPath(report.text); break;
        case Kind::kSongId: Trace(". Current Song ID: %d", report.value); break;
        case Kind::kTrackChanged: Trace(". Track has changed"); break;
        case Kind::kNone: break;
    }
}

void CAudioRequest6::OnTransport(int state) {
    const int z = ZoneByte();
    switch (state) {
        case 1: {
            // The state first: the idle pass may act on the pending action while this waits.
            m_playlist.SetState(CDBPlaylist::kStopRequested);
            if (m_nLength - m_nElapsed < kTrackEndSeconds) {
                m_nElapsed = 0;
                m_nPending = kTrackEnded;
                Trace(". Status:Stopped (Track Done), zone %02X", z);
                CRequestInterface* link = Link();
                if (link && link->Generation() == 4 && m_nLength > 0) Send('0', 0xA0);
            } else {
                m_nPending = kStoppedAtServer;
                Trace(". Status:Stopped, zone %02x", z);
                QMSleep(kStopPauseMs);
            }
            break;
        }
        case 2:
            if (m_bPlayerReady.exchange(false)) MP3Source().SetPlayerReady(1);
            m_playlist.SetState(CDBPlaylist::kPlaying);
            m_nPending = kPlayedAtServer;
            Trace(". Status:Playing, zone %02X", z);
            break;
        case 3:
            m_playlist.SetState(CDBPlaylist::kPaused);
            m_nPending = kPausedAtServer;
            Trace(". Status:Paused, zone %02X", z);
            break;
        default: break;
    }
}

void CAudioRequest6::OnElapsed(int seconds) {
    const int length = m_nLength;
    const bool done = seconds == length && m_nElapsed < length;
    m_nElapsed = seconds;
    Trace(". Elaps Time : Total %d /%d,  zone %02X", length - seconds, length, ZoneByte());
    int percent = 1;
    if (length != 0) {
        const long long share = static_cast<long long>(seconds) * 100 / length;
        percent = share > 100 ? 100 : share < 0 ? 0 : static_cast<int>(share);
    }
    m_playlist.PlayPCT(percent);
    if (done) {
        Trace("  (track done)");
        m_bTrackDone = true;
    }
}

void CAudioRequest6::OnLength(int seconds) {
    m_nLength = seconds;
    const int remaining = seconds - m_nElapsed;
    Trace(". Total Time %d : Remaining %d,  zone %02X", seconds, remaining, ZoneByte());
    if (seconds != 0 && remaining <= 0) {
        Trace("  (track done.)");
        m_bTrackDone = true;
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

void CAudioRequest6::OnVolume(int power, int volume) {
    const int z = ZoneByte();
    if (power == 101)
        Trace(". Soft Powered OFF, zone %02X", z);
    else
        Trace(". State: %d, zone %02X", power, z);
    Trace(". Volume %d, zone %02X", volume, z);
    if (m_nLastVolume.exchange(volume) == volume) return;
    m_nRegisteredVolume = volume;
    CAudioServer::Instance()->SetChanged(1);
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
