// The firmware-2 and -4 zone: the core's transport calls as command records (firmware 2) or web
// orders (firmware 4), each track of the core's play list started by its file path or media id,
// and the share whose tracks it plays.
#include "drivers/requestdrv/audiorequestf.h"

#include "drivers/requestdrv/request4track.h"
#include "drivers/requestdrv/requestenumeration.h"
#include "drivers/requestdrv/requestfilecommand.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "requestF";
// The request buffer holds its terminator too.
constexpr std::size_t kRequestBytes = 249;
}  // namespace

CAudioRequestF::CAudioRequestF(CSystemComponentDef* def) : CRequestZonePlayer(def, kType, kSource) { m_nLastVolume = 0; }

int CAudioRequestF::GetPlayerState(int*, int* volume) {
    if (volume) *volume = m_nLastVolume;
    return 1;
}

bool CAudioRequestF::Generation4() const {
    CRequestInterface* link = Link();
    return link && link->Generation() == 4;
}

void CAudioRequestF::TakeShareID() {
    if (CRequestInterface* link = Link()) m_nShareID = link->ShareID();
}

void CAudioRequestF::OnLinkConnected() {
    Greet();
    TakeShareID();
}

void CAudioRequestF::DropSortItems() {
    RemoveSortItems();
    m_nShareID = -1;
}

int CAudioRequestF::IsPlayable(const QMT_TRACK& track) {
    const int share = m_nShareID;
    return share >= 0 && track.nShareID == share ? 1 : 0;
}

void CAudioRequestF::OnReport(const CRequestZoneReport& report) {
    if (report.kind != CRequestZoneReport::kShuffle) return CRequestZonePlayer::OnReport(report);
    m_bShuffle = report.value == 1;
    Trace(m_bShuffle ? ". Random ON" : ". Random OFF");
    m_playlist.SetShuffle(report.value == 1);
}

int CAudioRequestF::PlayerCommand(int code) {
    const bool web = Generation4();
    switch (code) {
        case CMP3Source::kPlayerStop:
            // The core's echo of a stop the server made.
            if (EchoOfServer(code)) return 1;
            Trace("Command PLAYER_STOP");
            if (!web) {
                Send('0', 0x0E);
                Commanded(kStopped);
            } else if (HttpStop()) {
                Commanded(kStopped);
            }
            return 1;
        case CMP3Source::kPlayerPause:
            if (EchoOfServer(code)) return 1;
            Trace("Command PLAYER_PAUSE");
            if (!web) {
                Send('0', 0x84);
                Commanded(kStopped);
            } else if (m_nPlayerState != kStopped && HttpPause()) {
                Commanded(kStopped);
            }
            return 1;
        case CMP3Source::kPlayerResume:
            Trace("Command PLAYER_RESUME");
            if (!web) {
                Send('0', 0x8C);
                Commanded(kPlaying);
            } else if (m_nPlayerState != kPlaying && HttpPause()) {
                // The server's pause order toggles.
                Commanded(kPlaying);
            }
            return 1;
        case CMP3Source::kPlayerBeginStream:
            Trace("Command PLAYER_BEGINSTREAM");
            if (web)
                StartByMediaId();
            else
                StartByPath();
            return 1;
        case CMP3Source::kPlayerEndStream: Trace("Command PLAYER_ENDSTREAM"); return 1;
        default: AssertWrap(kSource, 426); return 1;
    }
}

void CAudioRequestF::StartByMediaId() {
    std::string mediaId;
    int seconds = 0;
    bool ours = false;
    MP3Source().UseCurrentFile([&](CAudioFile* file) {
        if (!file) return;
        Trace("  track:  %s", NarrowText(file->Track().Name()).c_str());
        if (auto* track = dynamic_cast<CRequest4Track*>(file)) {
            ours = true;
            mediaId = track->MediaId();
            seconds = track->TotalSeconds();
        }
    });
    if (ours && HttpPlay(mediaId)) {
        m_nLength = seconds;
        m_bTrackDone = false;
    }
    if (m_bShuffle) Send('0', 0x82);
    if (m_bRepeat) Send('0', 0x83);
}

void CAudioRequestF::StartByPath() {
    Send('0', 0xA0);
    if (m_bShuffle) Send('0', 0x7F);
    if (m_bRepeat) Send('0', 0x83);
    const int queued = QueueTrack(NarrowText(MP3Source().CurrentTrackPath()));
    Send('0', 0x8C);
    m_nPending = kNoAction;
    m_nLength = 0;
    m_nElapsed = 0;
    // A track the server cannot be sent counts as played, so that the play list moves on.
    m_bTrackDone = queued < 0;
    m_nPlayerState = kPlaying;
    m_bPlayerReady = true;
}

int CAudioRequestF::QueueTrack(const std::string& networkPath) {
    const std::optional<std::string> path = ShareFilePath(networkPath);
    if (!path) return 0;
    Trace("QueueTrack: %s", path->c_str());
    auto command = FileCommand(*path, ZoneByte(), CRequestCommand::kCapacity);
    if (!command) {
        Trace("QueueTrack: path too long, track skipped");
        return -1;
    }
    if (CRequestInterface* link = Link()) link->QueueCommand(std::move(command));
    return 1;
}

void CAudioRequestF::NotifyTrackChanged() {
    Trace("NotifyTrackChanged,  restarting Player");
    PlayerCommand(CMP3Source::kPlayerBeginStream);
    m_nPending = kNoAction;
}

// The core's play list shuffles and repeats itself, and tells the system once it has taken the
// mode: the server is told nothing.
int CAudioRequestF::HandlePlaylistCommand(int command, int value) {
    if (command != CMP3Source::kRandomCommand && command != CMP3Source::kRepeatCommand) return 0;
    Trace(command == CMP3Source::kRandomCommand ? "Command PLAYLIST_SHUFFLE %d" : "Command PLAYLIST_REPEAT %d", value);
    return 1;
}

int CAudioRequestF::HttpPlay(const std::string& mediaId) {
    m_nLength = 0;
    m_nElapsed = 0;
    m_bTrackDone = false;
    m_nPlayerState = kStopped;
    // The id stands in the request line as it is: one that could split it goes nowhere.
    if (!IsPlainKey(mediaId)) {
        Trace("> media id refused");
        return 0;
    }
    Trace("DoHTTPExchange-PLAY");
    const std::string line = "POST /shared/mediaplay.php?type0=id&value0=" + mediaId +
                             "&mime=.*(flac|mp3|wav|ogg|app)&zone=" + std::to_string(DeviceNetID()) +
                             "&action=play HTTP/1.1\r\n";
    if (!ReplyOK(Exchange(line, kRequestBytes, 1028), 1060)) return 0;
    m_nPending = kNoAction;
    m_nPlayerState = kPlaying;
    m_bPlayerReady = true;
    return 1;
}

int CAudioRequestF::Transport(const char* command, const char* trace, int tooLongLine) {
    Trace("%s", trace);
    const std::string line = std::string("POST /shared/mediatransport.php?cmd=") + command +
                             "&zone=" + std::to_string(DeviceNetID()) + " HTTP/1.1\r\n";
    return ReplyOK(Exchange(line, kRequestBytes, tooLongLine), 0);
}

int CAudioRequestF::HttpStop() { return Transport("stop", "DoHTTPExchange-STOP", 1102); }
int CAudioRequestF::HttpPause() { return Transport("pause", "DoHTTPExchange-PAUSE", 1168); }

void CAudioRequestF::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    if (m_nShareID < 0) {
        TakeShareID();
        if (m_nShareID >= 0) Trace("RequestF init ShareID: %d", m_nShareID.load());
    }
    ServerAction();
}
