// What the device reports to its audio player: what plays, the playback state, the track name
// and the menu pages; and the play list moved to a track the user chose on the device.
#include <string>

#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinetmessage.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// A stop or a start reported this long after the player's own command is the device's own doing.
constexpr std::uint32_t kOwnStopMs = 6000;
constexpr std::uint32_t kOwnStartMs = 3000;
constexpr int kStopPlaylist = 5006;
constexpr int kPausePlaylist = 5007;
constexpr int kPlayPlaylist = 5008;

}  // namespace

void CXperinetAudio::HandleDeviceMessage(const CXperinetMessage& message) {
    if (message.Unit() != m_nUnit) return;
    const int code = message.Code();
    const char digit = message.Digit(8);
    switch (code) {
        case 5:
            if (digit == '0') Trace("..Playing: Nothing");
            else if (digit == '1') Trace("..Playing: Video");
            else if (digit == '2') Trace("..Playing: Audio");
            else break;
            m_bAudioPlaying = digit == '2' ? 1 : 0;
            if (digit != '2') m_nPlaybackState = CMP3Source::kStopped;
            break;
        case 6: HandlePlayback(digit); break;
        case 13: {
            const std::string name = message.Payload();
            if (TraceOn()) Trace("..Current Audio Track: %s", name.c_str());
            std::lock_guard<std::mutex> lock(m_trackLock);
            m_deviceTrackName = name;
            break;
        }
        case 19: {
            const char position = message.Digit(7);
            if (position >= '0' && position <= '3') m_nPagePosition = position - '0';
            break;
        }
        case 20: {
            std::lock_guard<std::mutex> lock(m_menuLock);
            m_menuTitle = CQMString(message.Payload().c_str());
            break;
        }
        default:
            if (code >= 21 && code <= 27) {
                {
                    std::lock_guard<std::mutex> lock(m_menuLock);
                    m_menuLines[code - 21] = CQMString(message.Payload().c_str());
                }
                if (code == 27) {
                    Trace(".. signal menu response");
                    m_menuEvent.Set();
                }
            }
            break;
    }
}

void CXperinetAudio::HandlePlayback(char digit) {
    CMP3Source& source = MP3Source();
    const std::uint32_t age = CommandAge();
    if (digit == '0') {
        Trace("..Audio Playback: Stopped");
        if (TraceOn()) Trace("..command time %d", static_cast<int>(age));
        m_nPlaybackState = CMP3Source::kStopped;
        if (age <= kOwnStopMs) return;
        {
            std::lock_guard<std::mutex> lock(m_trackLock);
            m_deviceTrackName.clear();
        }
        bool unfinished = false;
        source.UseCurrentFile([&](CAudioFile* file) { unfinished = file && !file->Done(); });
        if ((source.IsPlaying() || source.IsPaused()) && unfinished) {
            Trace(". Stop m_pMP3Source");
            IgnoreNextPlayerCommand(CMP3Source::kPlayerStop);
            source.PlaylistCommand(kStopPlaylist);
        }
        return;
    }
    if (!m_bAudioPlaying) return;
    if (digit == '1') {
        Trace("..Audio Playback: Playing");
        if (TraceOn()) Trace("..command time %d", static_cast<int>(age));
        if (age > kOwnStartMs) {
            if (m_nPlaybackState == CMP3Source::kPaused) {
                Trace("..Resume Play");
                UseTrack([](CXperinetTrack& track) { track.ResumeTiming(); });
                if (source.IsPaused()) {
                    Trace(". Resume m_pMP3Source");
                    IgnoreNextPlayerCommand(CMP3Source::kPlayerResume);
                    source.PlaylistCommand(kPlayPlaylist);
                }
            } else {
                Trace("..Track DONE, start New Track");
                bool xperinet = false;
                CQMString current;
                source.UseCurrentFile([&](CAudioFile* file) {
                    if (auto* track = dynamic_cast<CXperinetTrack*>(file)) {
                        track->SetTrackDone(1);
                        xperinet = true;
                    } else if (file) {
                        current = file->Track().Name();
                    }
                });
                const CQMString deviceTrack(DeviceTrackName().c_str());
                if (!xperinet && (current.IsEmpty() || current != deviceTrack)) {
                    if (TraceOn()) Trace(". **** user selected track: %s", NarrowText(deviceTrack).c_str());
                    SelectUserTrack(deviceTrack);
                }
            }
        }
        m_nPlaybackState = CMP3Source::kPlaying;
    } else if (digit == '3') {
        Trace("..Audio Playback: Paused");
        UseTrack([](CXperinetTrack& track) { track.PauseTiming(); });
        // The source passes a pause on only while it plays: the flag is set just for that one.
        if (source.IsPlaying()) {
            IgnoreNextPlayerCommand(CMP3Source::kPlayerPause);
            source.PlaylistCommand(kPausePlaylist);
        }
        m_nPlaybackState = CMP3Source::kPaused;
    }
}

bool CXperinetAudio::SelectUserTrack(const CQMString& name) {
    Trace("\nSelectUserTrack ..");
    CMP3Source& source = MP3Source();
    CXperinetInterface* link = XperinetInterface();
    int artist = -1;
    int album = -1;
    int track = -1;
    if (!link || !link->FindTrackByName(name, &artist, &album, &track)) {
        source.RemoveAll(false);
        return false;
    }
    if (TraceOn()) {
        CAudioServer* server = CAudioServer::Instance();
        QMT_TRACK record;
        server->Database().Track(track, &record);
        Trace(".. Artist: %s", NarrowText(server->X_Artist(artist).name).c_str());
        Trace(".. Track:  %s", NarrowText(record.Name()).c_str());
    }
    source.ClearActiveFile();
    int index = -1;
    CMP3Source::CItem item{};
    for (int i = 0; index < 0 && source.Item(i, &item); ++i)
        if (item.nArtist == artist && item.nAlbum == album && item.nTrack == track) index = i;
    if (index < 0) {
        source.RemoveAll(false);
        source.AppendItem(artist, album, track);
        index = 0;
    }
    // The device plays it already: it becomes current without a command to the device.
    source.MakeCurrent(index);
    UseTrack([](CXperinetTrack& file) { file.StartTiming(); });
    CAudioServer::StateChanged(this);
    Trace(".. exit SelectUserTrack ..");
    return true;
}
