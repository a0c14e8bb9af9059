#include "drivers/axonixdrv/axonixaudio.h"

#include "common/qmtime.h"
#include "drivers/axonixdrv/axonixdvd.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixtrack.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "axonixaudio";
constexpr int kStopPlayList = 5006;
}  // namespace

CAxonixAudio::CAxonixAudio(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) {
    SetDeviceNetID(1);
    m_nClientSetting2 = 255;
}

CAxonixAudio::~CAxonixAudio() {
    m_requests.Clear();
    StopThread();
}

int CAxonixAudio::ReadData(CQMFile* file, int version) {
    return CAudioSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CAxonixAudio::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CAxonixAudio::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    if (m_doneTimer.Elapsed() <= kDoneCheckMs) return;
    UseTrack([](CAxonixTrack& track) { track.CheckDone(); });
    m_doneTimer.Restart();
}

void CAxonixAudio::UseTrack(const std::function<void(CAxonixTrack&)>& use) {
    MP3Source().UseCurrentFile([&](CAudioFile* file) {
        if (auto* track = dynamic_cast<CAxonixTrack*>(file)) use(*track);
    });
}

void CAxonixAudio::NotifyTrackChanged() {
    Trace("NOTIFY_TRACK_CHANGED");
    PlayerCommand(CMP3Source::kPlayerBeginStream);
}

void CAxonixAudio::StopMP3Source() {
    bool playing = false;
    MP3Source().UseCurrentFile([&](CAudioFile* file) { playing = file && !file->Done(); });
    if (!playing) return;
    Trace(". Stop m_pMP3Source");
    IgnoreNextPlayerCommand(CMP3Source::kPlayerStop);
    MP3Source().PlaylistCommand(kStopPlayList);
}

bool CAxonixAudio::VideoPlays(CAxonixInterface* link) {
    if (!link || link->DeckMode(Deck()) != CAxonixInterface::kModeVideo) return false;
    Trace(". VIDEO mode, command ignored");
    return true;
}

int CAxonixAudio::PlayerCommand(int command) {
    const int type = ComponentType();
    if (!m_requests.Ready(*this, *this, type == CAxonixInterface::kAudio2)) {
        AssertWrap(kSource, 293);
        return 0;
    }
    CAxonixInterface* link = CAxonixDeckRequests::LinkOf(*this);
    const bool mediaDeck2 = type == CAxonixInterface::kAudio2;
    switch (command) {
        case CMP3Source::kPlayerStop:
            if (PassOverIgnored(command, *this, "PLAYER_STOP")) break;
            Trace("Command PLAYER_STOP");
            if (!VideoPlays(link)) m_requests.QueueKey("KEY_ESCAPE", command);
            break;
        case CMP3Source::kPlayerPause:
            Trace("Command PLAYER_PAUSE");
            if (VideoPlays(link)) break;
            m_requests.QueueKey(mediaDeck2 ? "KEY_PLAYPAUSE" : "KEY_EPG", command);
            UseTrack([](CAxonixTrack& track) { track.PauseTiming(); });
            break;
        case CMP3Source::kPlayerResume:
            Trace("Command PLAYER_RESUME");
            if (VideoPlays(link)) break;
            m_requests.QueueKey("KEY_PLAYPAUSE", command);
            UseTrack([](CAxonixTrack& track) { track.ResumeTiming(); });
            break;
        case CMP3Source::kPlayerBeginStream:
            Trace("Command PLAYER_BEGINSTREAM");
            if (TraceOn()) Trace(" track:   %s", NarrowText(MP3Source().CurrentTrackTitle()).c_str());
            if (type != CAxonixInterface::kAudio2 && type != CAxonixInterface::kAudio34) {
                AssertWrap(kSource, 406);
                return 0;
            }
            PlayCurrentTrack(link);
            break;
        case CMP3Source::kPlayerEndStream: Trace("Command PLAYER_ENDSTREAM"); break;
        default: AssertWrap(kSource, 428); break;
    }
    return 1;
}

// MediaDeck 2 names the player by its id; MediaDeck 3,4 by the deck's address, on its second
// group of decks.
void CAxonixAudio::PlayCurrentTrack(CAxonixInterface* link) {
    UseTrack([&](CAxonixTrack& track) {
        if (link && link->DeckMode(Deck()) != CAxonixInterface::kModeAudio) m_requests.QueueKey("KEY_HOME_PAGE", kHomePage);
        const std::string mediaId = NarrowText(track.MediaId());
        const std::string path = ComponentType() == CAxonixInterface::kAudio2
                                     ? "remote.php?com=playmedia&pm=" + m_requests.PlayerId() + "&db=DB_AUDIO&id=" + mediaId
                                     : "remote.php?com=playmedia&pm=" + m_requests.DeckAddress() +
                                           "&deck=G2&db=DB_AUDIO&id=" + mediaId;
        if (link) link->SetDeckMode(Deck(), CAxonixInterface::kModeAudio);
        m_requests.QueueServer(path, CMP3Source::kPlayerBeginStream, track.Serial());
    });
}

int CAxonixAudio::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (std::unique_ptr<CAxonixRequest> request = m_requests.Take())
            Processed(*request, request->Process(Bridge(), *this, ". failed, no response") != 0);
        QMSleep(kPassMs);
    }
    return 0;
}

// The reply's content plays no part, only whether one came. A play request's track is found
// again only while it is still the current file.
void CAxonixAudio::Processed(const CAxonixRequest& request, bool replied) {
    CAxonixInterface* link = CAxonixDeckRequests::LinkOf(*this);
    const auto setMode = [&](int mode) {
        if (link) link->SetDeckMode(Deck(), mode);
    };
    if (request.ID() == CMP3Source::kPlayerBeginStream) {
        UseTrack([&](CAxonixTrack& track) {
            if (track.Serial() != request.Track()) return;
            track.SetDone(replied ? 0 : 1);
            if (replied) track.StartTiming();
        });
        setMode(replied ? CAxonixInterface::kModeAudio : CAxonixInterface::kModeIdle);
        if (replied && link)
            if (auto* movies = dynamic_cast<CAxonixDVD*>(link->FindDVD(Deck()))) movies->MarkStopped();
    } else if (replied && (request.ID() == kHomePage || request.ID() == CMP3Source::kPlayerStop)) {
        setMode(CAxonixInterface::kModeIdle);
    }
}
