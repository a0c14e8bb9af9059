// The series-1 zone: the core's player commands as requests to the zone, the selection of the
// play list's track on the server, and the server's reports moving the play list.
#include "drivers/imergedrv/imerges2000.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imergetrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "imergeS2000";
// Play list commands for the cases where the server changed state by itself and the play list has
// to follow.
constexpr int kPause = 5007;
constexpr int kStop = 5006;
constexpr int kPlay = 5008;
}  // namespace

CImergeS2000::CImergeS2000(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) { SetDeviceNetID(1); }

CImergeS2000::~CImergeS2000() = default;

int CImergeS2000::ReadData(CQMFile* file, int version) {
    // Client data is read only after the base part succeeded, and in the order WriteData writes
    // it; changing one side alone would break stored data.
    return CAudioSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CImergeS2000::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CImergeS2000::OnComponentInit() {
    const int address = DeviceNetID();
    // Ids from 0 to 4 are kept and others become zone 1: 3 stays 3, 7 gives 1.
    m_nZone = address >= 0 && address <= kZones ? address : 1;
}

void CImergeS2000::RegisterEventServer() {
    CAudioSystem::RegisterEventServer();
    for (int command : {1342, 1343, kRescan}) CEventServer::CheckCommand(ID(), command, 3, 1);
}

int CImergeS2000::ExecuteCommand(int command) {
    // Only the rescan is carried out here. It returns 1 even when there is no link or valid share
    // and so nothing to refresh.
    if (command != kRescan) return 0;
    CImergeXiVA1Interface* link = XiVA1Link();
    if (CAudioShareImerge* share = link ? link->ValidShare() : nullptr) CAudioServer::Instance()->RefreshAudio(share->ID());
    return 1;
}

CImergeXiVA1Interface* CImergeS2000::XiVA1Link() const {
    // Looked up at each call rather than kept. The cast gives null when the bridge's device is of
    // another type, so callers have to test the result.
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CImergeXiVA1Interface*>(bridge->DeviceInterface()) : nullptr;
}

int CImergeS2000::QueueCommand(std::unique_ptr<CImergeCommand> request) {
    CImergeXiVA1Interface* link = XiVA1Link();
    if (!link) return 0;
    link->QueueCommand(std::move(request));
    return 1;
}

int CImergeS2000::QueueCommand(const std::string& body) { return QueueCommand(std::make_unique<CImergeCommand>(m_nZone, body)); }

int CImergeS2000::IsServerOn() const {
    CImergeXiVA1Interface* link = XiVA1Link();
    return link ? link->IsPoweredOn() : 0;
}

std::string CImergeS2000::SelectedTrack() {
    std::lock_guard<std::mutex> lock(m_trackLock);
    return m_selectedTrack;
}

void CImergeS2000::SetSelectedTrack(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_trackLock);
    // An unchanged id returns before the trace, so repeated reports do not fill it. An empty id
    // clears the selection without a trace.
    if (id == m_selectedTrack) return;
    if (!id.empty()) Trace(". >> Set m_sSelectedTrack %s", id.c_str());
    m_selectedTrack = id;
}

void CImergeS2000::UseTrack(const std::function<void(CImergeTrack&)>& use) {
    // The callback runs only when the current file is an imerge track. Callers that must know set
    // a flag inside it and read that flag as soon as this returns.
    MP3Source().UseCurrentFile([&](CAudioFile* file) {
        if (auto* track = dynamic_cast<CImergeTrack*>(file)) use(*track);
    });
}

void CImergeS2000::ConfigureImergeUpdates() {
    Trace("ConfigureImergeUpdates,  zone %d", m_nZone);
    QueueCommand("$STATUS$<UPDATE><TRACK>ON<MODE>ON");
}

void CImergeS2000::StartPlayUpdates() {
    QueueCommand("$STATUS$<UPDATE><EVERY>3<TRACK>ON<MODE>ON");
    QueueCommand("$STATUS$<UPDATE><PLAY><FLAG>ON");
    // Remembers that the periodic reports are on, so that HandleModeReport asks for them at the
    // first PLAY report and not at each one.
    m_bPlayUpdates = 1;
}

void CImergeS2000::StopPlayUpdates() {
    // Only the periodic part is turned off. Track and mode reports stay on, since a track started
    // at the server itself is noticed through them.
    QueueCommand("$STATUS$<UPDATE><EVERY>00<TRACK>ON<MODE>ON");
    m_bPlayUpdates = 0;
}

int CImergeS2000::PlayerCommand(int command) {
    // The play list's commands go out to the zone from here. Those that HandleModeReport causes
    // are announced with IgnoreNextPlayerCommand first and passed over here; otherwise the server
    // would be told again what it has just reported.
    switch (command) {
        case CMP3Source::kPlayerStop:
            if (PassOverIgnored(command, *this, "PLAYER_STOP")) break;
            Trace("Command PLAYER_STOP");
            // Lets mode reports through again, as they are ignored while a selection is under way.
            m_bSelecting = 0;
            QueueCommand("$STOP$");
            m_nMode = CMP3Source::kStopped;
            StopPlayUpdates();
            break;
        case CMP3Source::kPlayerPause:
            if (PassOverIgnored(command, *this, "PLAYER_PAUSEP")) break;
            Trace("Command PLAYER_PAUSE");
            QueueCommand("$PAUSE$");
            m_nMode = CMP3Source::kPaused;
            break;
        case CMP3Source::kPlayerResume:
            if (PassOverIgnored(command, *this, "PLAYER_RESUME")) break;
            Trace("Command PLAYER_RESUME");
            QueueCommand("$PLAY$");
            m_nMode = CMP3Source::kPlaying;
            break;
        case CMP3Source::kPlayerBeginStream:
            if (PassOverIgnored(command, *this, "PLAYER_BEGINSTREAM")) break;
            SelectAndPlay();
            break;
        case CMP3Source::kPlayerEndStream: Trace("Command PLAYER_ENDSTREAM"); break;
        case kPowerOn:
            // Power belongs to the link and not to one zone, so no zone request is queued.
            if (CImergeXiVA1Interface* link = XiVA1Link()) link->PowerOn();
            break;
        case kPowerStandby:
            if (CImergeXiVA1Interface* link = XiVA1Link()) link->PowerStandby();
            break;
        default: AssertWrap(kSource, __LINE__); break;
    }
    return 1;
}

bool CImergeS2000::WaitForPower() {
    if (IsServerOn()) return true;
    if (CImergeXiVA1Interface* link = XiVA1Link()) link->PowerOn();
    // Never set: its waits count the polls on the process clock.
    CQMEvent poll;
    // At most 40 polls of 500 ms, so the calling thread can be held for about 20 seconds. The
    // check after the loop also counts a server that came on during the last wait.
    for (int i = 0; i < kPowerPolls && !IsServerOn(); ++i) poll.Wait(kPowerPollMs);
    return IsServerOn() != 0;
}

void CImergeS2000::ArmResponseWait(char letter) {
    std::lock_guard<std::mutex> lock(m_lock);
    // There is one awaited letter and one event, so only one request can be waited for at a time.
    // The event is reset under the lock that HandleMessage holds to set it, which clears a signal
    // left from an earlier wait.
    if (m_cAwaited != kNoLetter) AssertWrap(kSource, __LINE__);
    m_cAwaited = letter;
    m_response.Reset();
}

bool CImergeS2000::QueueAndWait(std::unique_ptr<CImergeCommand> request) {
    // Armed before the request is queued, because the reply comes on the link's thread and could
    // otherwise arrive before anyone awaits it. The letter also has to be read before the request
    // is moved away.
    ArmResponseWait(request->Letter());
    QueueCommand(std::move(request));
    // Waits without m_lock, which HandleMessage needs in order to signal.
    if (m_response.Wait(kAckWaitMs)) return true;
    std::lock_guard<std::mutex> lock(m_lock);
    Trace(". WAIT %c timed out", m_cAwaited);
    // Forgets the letter, so a late reply signals nothing and the next ArmResponseWait finds no
    // wait pending.
    m_cAwaited = kNoLetter;
    return false;
}

// The track is selected by its album first, then by its own id, each acknowledged before the
// next; the play flags the server starts with are turned off before the first play.
void CImergeS2000::SelectAndPlay() {
    Trace("Command PLAYER_BEGINSTREAM");
    if (TraceOn()) {
        Trace(" track:   %s", NarrowText(MP3Source().CurrentTrackTitle()).c_str());
        Trace(" trackID: %s", NarrowText(MP3Source().CurrentTrackPath()).c_str());
    }
    // Stays false when the current file is not an imerge track, as the callback is then not run.
    bool found = false;
    std::string mediaId, path;
    UseTrack([&](CImergeTrack& track) {
        found = true;
        mediaId = track.MediaId();
        path = NarrowText(track.FullPath());
        Trace(" mediaID: %s, track num %d", mediaId.c_str(), track.TrackNum());
        // Cleared before the selection, so that the end test in HandleModeReport does not work
        // with the position of an earlier play.
        track.SetDone(0);
        track.SetPosition(0);
    });
    if (!found) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    if (!WaitForPower()) {
        Trace(". Timed out waiting for PowerOn");
        return;
    }
    // From here the server reports the stop and the selections made below. HandleModeReport must
    // ignore those, or it would stop the play list that asked for this track.
    m_bSelecting = 1;
    QueueCommand("$STOP$");
    // Built to fit whatever the tag holds.
    QueueAndWait(std::make_unique<CImergeCommand>(m_nZone, "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>" + mediaId));
    // HandleMessage stores the acknowledged media id before it signals, so it can be compared once
    // the wait has been signalled. The track is selected only if the server's album is the wanted
    // one.
    bool sameMedia;
    {
        std::lock_guard<std::mutex> lock(m_trackLock);
        sameMedia = m_selectedMedia == mediaId;
    }
    if (sameMedia) {
        auto request = std::make_unique<CImergeCommand>(m_nZone, "$SELECT$<SOURCE>TRACKDB<INFO><TRACK><ID>" + path);
        // The reply limit of 2500 ms lies below the 3000 ms that QueueAndWait allows.
        request->SetTimeout(kTrackReplyMs);
        QueueAndWait(std::move(request));
    }
    // One test for both failures: an album that did not match and a track that was not
    // acknowledged each leave another id here, or none. The track is then marked done, as
    // FinishTrack does for one that has ended.
    if (SelectedTrack() != path) {
        if (TraceOn()) Trace(". Failed to select track: %s", NarrowText(MP3Source().CurrentTrackTitle()).c_str());
        UseTrack([](CImergeTrack& track) { track.SetDone(1); });
        // Each way out after the flag was set has to clear it, or later mode reports would go on
        // being ignored.
        m_bSelecting = 0;
        return;
    }
    m_bSelecting = 0;
    // Both flags start as 1, so the first play sends the OFF request. Later it is sent only when
    // HandleMessage has seen the server report one of them on. The order of tracks is the play
    // list's to decide.
    if (m_bRandomOn.load() || m_bRepeatOn.load()) {
        QueueCommand("$PLAY$<FLAG><RANDOM>OFF<REPEAT>OFF");
        m_bRandomOn = 0;
        m_bRepeatOn = 0;
    }
    QueueCommand("$PLAY$");
}

void CImergeS2000::FinishTrack(const char* trace) {
    // The text is used as a format and must hold one %d, for the zone.
    Trace(trace, m_nZone);
    UseTrack([](CImergeTrack& track) { track.SetDone(1); });
    SetSelectedTrack("");
}

void CImergeS2000::HandleModeReport(const char* text, int pos) {
    // While SelectAndPlay is at work the reports show its own steps and not a change made at the
    // server.
    if (m_bSelecting.load()) {
        Trace(". Ignore UPDATE Msg");
        return;
    }
    char mode[8] = "";
    CopyValue(text, pos, mode, sizeof mode);
    if (std::strcmp(mode, "PLAY") == 0) {
        Trace(".MODE_PLAY  zone %d", m_nZone);
        m_nMode = CMP3Source::kPlaying;
        if (!m_bPlayUpdates.load()) StartPlayUpdates();
    } else if (std::strcmp(mode, "PAUSE") == 0) {
        Trace(".MODE_PAUSE  zone %d", m_nZone);
        m_nMode = CMP3Source::kPaused;
        // A pause that came from the play list finds it paused already and goes no further.
        // Otherwise the ignore is set before the command, since the command can lead straight back
        // to PlayerCommand.
        if (!MP3Source().IsPaused()) {
            IgnoreNextPlayerCommand(CMP3Source::kPlayerPause);
            MP3Source().PlaylistCommand(kPause, 0, nullptr);
        }
    } else if (std::strcmp(mode, "STOP") == 0 || std::strcmp(mode, "UNSET") == 0) {
        Trace(mode[0] == 'S' ? ".MODE_STOP  zone %d" : ".MODE_NO_SELECTED_TRACK  zone %d", m_nZone);
        m_nMode = CMP3Source::kStopped;
        SetSelectedTrack("");
        if (m_bPlayUpdates.load()) StopPlayUpdates();
    }
    char id[20] = "";
    if (FindValue(text, pos, "<ID>", id, sizeof id)) {
        Trace(". trackID %s", id);
        // Another id while playing means that the server moved to a track the play list did not
        // select. The id is stored first, so the next report of the same track does not repeat
        // this.
        if (id != SelectedTrack() && m_nMode.load() == CMP3Source::kPlaying) {
            SetSelectedTrack(id);
            if (SelectUserTrack(id) && !MP3Source().IsPlaying()) {
                // Without this the begin command would reach SelectAndPlay, which would stop the
                // track now playing and select it again.
                IgnoreNextPlayerCommand(CMP3Source::kPlayerBeginStream);
                MP3Source().PlaylistCommand(kPlay, 0, nullptr);
            }
        }
    }
    char position[20] = "";
    // For "0000:03:25" the length is 10, offset 5 gives 3 and offset 8 gives 25, so the position
    // is 3 * 60 + 25 = 205 seconds. A shorter text leaves the missing parts at 0 instead of
    // reading past its end.
    if (FindValue(text, pos, "<POS>", position, sizeof position)) {
        Trace(". pos %s", position);
        // Four digits of hours, then minutes and seconds; the hours are not used.
        const int minutes = std::strlen(position) >= 7 ? std::atoi(position + 5) : 0;
        const int seconds = std::strlen(position) >= 10 ? std::atoi(position + 8) : 0;
        const std::string selected = SelectedTrack();
        UseTrack([&](CImergeTrack& track) {
            // A report can name a track that is not the play list's current one; its position must
            // not be put on the wrong track.
            if (NarrowText(track.FullPath()) != selected) return;
            Trace(". update play pos %d:%02d", minutes, seconds);
            track.SetPosition(minutes * 60 + seconds);
        });
    }
    bool finished = false;
    if (FindAfter(text, pos, "<DONE>")) {
        FinishTrack(". *** TRACK DONE ***, zone %d\n");
        finished = true;
    }
    if (m_nMode.load() == CMP3Source::kStopped) {
        bool atEnd = false;
        // A stop close to the end counts as played through: with a length of 200 and a position of
        // 198, the 2 seconds left are within the 3 allowed. At 150 it is a plain stop.
        UseTrack([&](CImergeTrack& track) { atEnd = track.Track().nLength - track.Position() <= kEndSlackSeconds; });
        if (atEnd && !finished) {
            FinishTrack(". --- TRACK DONE ---, zone %d\n");
            finished = true;
        }
        // Only a stop in mid-track is passed to the play list. After a finished track the list
        // must stay running to go on to the next one.
        if (!finished && (MP3Source().IsPlaying() || MP3Source().IsPaused())) {
            Trace(". Stop m_pMP3Source");
            IgnoreNextPlayerCommand(CMP3Source::kPlayerStop);
            MP3Source().PlaylistCommand(kStop, 0, nullptr);
        }
    } else if (m_nMode.load() == CMP3Source::kPlaying && MP3Source().IsPaused()) {
        Trace(". Resume m_pMP3Source");
        // A play command to a paused list comes back as a resume, not as a begin, so that is the
        // one to ignore.
        IgnoreNextPlayerCommand(CMP3Source::kPlayerResume);
        MP3Source().PlaylistCommand(kPlay, 0, nullptr);
    }
}

void CImergeS2000::HandleAcknowledgement(int tag, const char* text, int pos) {
    if (tag == kTagId) {
        char id[16] = "";
        CopyValue(text, pos, id, sizeof id);
        Trace(". ACK SELECT trackID %s", id);
        SetSelectedTrack(id);
        char length[16] = "", name[30] = "", artist[30] = "";
        // The length has the form of a position, so ten characters are needed before offset 8 may
        // be read.
        if (FindValue(text, pos, "<LEN>", length, sizeof length) && std::strlen(length) >= 10)
            Trace(". track length %d min %d sec", std::atoi(length + 5), std::atoi(length + 8));
        if (FindValue(text, pos, "<NAME>", name, sizeof name)) Trace(". Track:  %s", name);
        if (FindValue(text, pos, "<ARTIST>", artist, sizeof artist)) Trace(". Artist: %s", artist);
    } else if (tag == kTagSource) {
        int at = pos;
        if (FindAfter(text, at, "<MEDIA><ID>")) {
            char media[16] = "", number[6] = "";
            CopyValue(text, at, media, sizeof media);
            FindValue(text, at, "<TRACK><NUM>", number, sizeof number);
            Trace(". ACK SELECT mediaID %s, track %d", media, std::atoi(number));
            // Held to the end of this block only. SetSelectedTrack takes the same lock itself and
            // must not be called while it is held.
            std::lock_guard<std::mutex> lock(m_trackLock);
            m_selectedMedia = media;
        } else if (at = pos; FindAfter(text, at, "<TRACK><ID>")) {
            char id[16] = "";
            CopyValue(text, at, id, sizeof id);
            Trace(". ACK SELECT trackID %s", id);
            SetSelectedTrack(id);
        }
    } else if (tag == kTagMode) {
        char mode[8] = "";
        CopyValue(text, pos, mode, sizeof mode);
        if (std::strncmp(mode, "STOP", 4) == 0) {
            Trace(".MODE_STOP  zone %d", m_nZone);
            // Only traced. The end of a track is acted on in HandleModeReport.
            if (FindAfter(text, pos, "<DONE>")) Trace(". *** TRACK DONE ***, zone %d\n", m_nZone);
        }
    }
}

void CImergeS2000::HandleMessage(int zone, int kind, char letter, const char* text, int) {
    // A zone below 1 is not tied to one zone and is taken by this one too.
    if (zone >= 1 && zone != m_nZone) return;
    int pos = 0;
    int tag = 0;
    NextTag(text, pos, tag);
    if (kind == kReplyUpdate && tag == kTagMode) {
        HandleModeReport(text, pos);
    } else if (kind == kReplyUpdate && tag == kTagPlay) {
        int next = 0;
        NextTag(text, pos, next);
        if (next == kTagFlag) {
            char value[8] = "";
            // Each flag is searched from the same place, so their order in the report does not
            // matter, and a flag that is absent keeps its value.
            int at = pos;
            if (FindValue(text, at, "<RANDOM>", value, sizeof value)) m_bRandomOn = std::strncmp(value, "ON", 2) == 0 ? 1 : 0;
            at = pos;
            if (FindValue(text, at, "<REPEAT>", value, sizeof value)) m_bRepeatOn = std::strncmp(value, "ON", 2) == 0 ? 1 : 0;
        }
    } else if (kind == kReplyAck || kind == kReplyOk) {
        HandleAcknowledgement(tag, text, pos);
    }
    {
        // Comes last, so that the thread in QueueAndWait wakes to the ids stored above. The letter
        // alone decides and the kind of reply is not looked at, which is why SelectAndPlay
        // compares the ids afterwards.
        std::lock_guard<std::mutex> lock(m_lock);
        if (letter == m_cAwaited) {
            Trace(". Response %c SIGNALLED", letter);
            m_cAwaited = kNoLetter;
            m_response.Set();
        }
    }
    Trace("....\n");
}

int CImergeS2000::SelectUserTrack(const std::string& trackId) {
    Trace("\nSelectUserTrack ..");
    CImergeXiVA1Interface* link = XiVA1Link();
    int artist = -1, album = -1, track = -1;
    CAudioServer* server = CAudioServer::Instance();
    CAudioDatabase::CArtist artistEntry;
    CAudioDatabase::CAlbum albumEntry;
    QMT_TRACK trackEntry;
    // Every lookup has to succeed before the play list is touched for the new track. If one fails,
    // the list is emptied and 0 tells HandleModeReport not to start it.
    if (!link || !link->LocateTrack(CQMString(trackId.c_str()), artist, album, track) || !server->Artist(artist, &artistEntry) ||
        !server->Database().Album(album, &albumEntry) || !server->Database().Track(track, &trackEntry)) {
        MP3Source().RemoveAll(false);
        return 0;
    }
    if (TraceOn()) {
        Trace(".. Artist: %s", NarrowText(artistEntry.name).c_str());
        Trace(".. Track:  %s", NarrowText(trackEntry.Name()).c_str());
    }
    CMP3Source& source = MP3Source();
    source.ClearActiveFile();
    int index = -1;
    for (int i = 0, n = source.NItems(); i < n && index < 0; ++i) {
        // Artist, album and track must all match. The first match ends the loop, so a track that
        // is listed twice is taken at its earlier place.
        CMP3Source::CItem item{};
        if (source.Item(i, &item) && item.nArtist == artist && item.nAlbum == album && item.nTrack == track) index = i;
    }
    if (index < 0) {
        // A track outside the list replaces the whole list and becomes its only entry, at index 0.
        source.RemoveAll(false);
        source.AppendItem(artist, album, track);
        index = 0;
    }
    // The server plays it already: made current without a new selection.
    source.MakeCurrent(index);
    UseTrack([](CImergeTrack& current) { current.SetPosition(0); });
    CAudioServer::StateChanged(this);
    Trace(".. exit SelectUserTrack ..");
    return 1;
}
