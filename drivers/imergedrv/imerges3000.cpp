// The series-2 zone: the panels' requests handed to the link, transport as requests to the
// zone, the server's reports followed into the core's play queue, and the idle pass that loads
// the queue's entries, asks for artwork, tells the panels and rewinds a queue that ran out.
#include "drivers/imergedrv/imerges3000.h"

#include <cctype>
#include <cstring>

#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergeplayqueue.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"

namespace {

// Less than, without case, as the playlist list is ordered.
bool LessNoCase(const std::string& a, const std::string& b) {
    // "ABBA" comes before "beck", and names that differ only in case are less in neither
    // direction. The cast is needed because tolower is undefined for negative char values, which
    // accented letters can have.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

CImergeS3000::CImergeS3000(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) { SetDeviceNetID(1); }

CImergeS3000::~CImergeS3000() = default;

CImerge2Interface* CImergeS3000::Link() const {
    CBridge* bridge = Bridge();
    // Null when there is no bridge or its device is of another type; callers test it before use.
    return bridge ? dynamic_cast<CImerge2Interface*>(bridge->DeviceInterface()) : nullptr;
}

int CImergeS3000::ReadData(CQMFile* file, int version) {
    if (!CAudioSystem::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    // Set after the data is read, because the name contains the device id that was stored there.
    SetProducerName(CQMString(FormatRequest("Keva Tomra (%d)", DeviceNetID()).c_str()));
    return 1;
}

int CImergeS3000::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CImergeS3000::OnComponentInit() {
    // Ids from 0 to 4 are kept; anything else is written back as 1, so that Zone and the stored id
    // agree.
    if (DeviceNetID() < 0 || DeviceNetID() > kZones) SetDeviceNetID(1);
}

void CImergeS3000::RegisterEventServer() {
    CAudioSystem::RegisterEventServer();
    CEventServer::CheckCommand(ID(), 1342, 3, 1);
    CEventServer::CheckCommand(ID(), 1343, 3, 1);
}

std::string CImergeS3000::SelectedTrack() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_selectedTrack;
}

void CImergeS3000::SetSelectedTrack(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_selectedTrack = id;
}

int CImergeS3000::QueueCommand(const char* body, int forward) {
    CImerge2Interface* link = Link();
    if (!link) return 0;
    // A null body is handed on as a null request instead of being built into a command.
    // HandlePlayTrack places one behind its own requests.
    if (!body) {
        link->QueueCommand(nullptr);
        return 1;
    }
    auto request = std::make_unique<CImergeCommand>(Zone(), body);
    request->SetForward(forward);
    link->QueueCommand(std::move(request));
    return 1;
}

void CImergeS3000::EmptyQueue() {
    m_queue.RemoveAll();
    // No entry is active, and the queue counts as not loaded, so the idle pass fetches its entries
    // again. The play state is left alone; callers that need it stopped set it themselves.
    m_queue.SetActiveIndex(-1);
    m_queue.SetCompleted(false);
}

void CImergeS3000::ConfigureImergeUpdates() {
    Trace("ConfigureImergeUpdates,  zone %d", Zone());
    // These bring the reports that HandleMessage sorts out: mode and position for HandleMode, the
    // play flags, and queue changes for HandleQueueReport. HandleMode asks for closer reports once
    // playing starts.
    for (const char* body : {"$STATUS$<UPDATE><EVERY>5<TRACK>ON<MODE>ON", "$STATUS$<UPDATE><PLAY><FLAG>ON",
                             "$STATUS$<UPDATE><PLAYQUEUE>ON", "$STATUS$<UPDATE><PLAYCURSOR>ON"})
        QueueCommand(body);
}

void CImergeS3000::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    CImerge2Interface* link = Link();
    // The first pass only asks for the queue. Loading entries before the answer is known would
    // work on a queue that HandleQueueReport is about to empty.
    if (m_bFirstIdle) {
        // Its answer reaches the zone too, as a queue report.
        if (link) QueueCommand("$STATUS$<PLAYQUEUE>", 1);
        m_bFirstIdle = 0;
        return;
    }
    // Entries are loaded a step at a time, and only when the link has nothing else to do, so idle
    // passes do not pile up work in front of the panels' requests.
    if (link && !m_bQueueEmpty && !m_queue.Completed() && !link->IsBusy())
        link->QueueProc(std::make_unique<CQueryNowPlayingProc>(Zone(), &m_queue));
    // HandleMode sets this id when a track becomes active. Artwork is asked for once for each new
    // id, and 0 means that none is known yet.
    const int playing = m_queue.NowPlayingID();
    if (m_queue.State() == CDBPlaylist::kPlaying && playing && playing != m_nArtworkId)
        if (const auto item = m_queue.Item(m_queue.ActiveIndex())) {
            MP3Source().NotifyArtwork();
            MP3Source().NotifyNeedArtwork(item->artist, item->album, -1, -1, playing);
            MP3Source().ResetArtwork(playing);
            // Remembered only after the active entry was found; otherwise the next pass tries
            // again.
            m_nArtworkId = playing;
        }
    // Changes are gathered, and the panels hear of them at most once in this time, with a separate
    // limit for long queues. An emptied queue is told at once.
    const std::uint32_t limit = m_queue.NItems() > kLongQueue ? kLongQueueNoticeMs : kQueueNoticeMs;
    if (m_bQueueChanged && (m_queueChangedTimer.Elapsed() > limit || m_bQueueEmpty)) {
        CAudioServer::PlaylistChanged(this);
        m_bQueueChanged = 0;
        m_queueChangedTimer.Restart();
    }
    // Decided under the lock that HandleMode holds when it marks the queue finished, and carried
    // out after the lock is released.
    bool rewind = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bQueueFinished && m_finishTimer.Elapsed() > kRewindMs) {
            m_bQueueFinished = 0;
            // At index 0 the queue already stands at its first entry, so there is nothing to
            // rewind.
            rewind = m_queue.ActiveIndex() >= 1;
        }
    }
    if (rewind && link) link->QueueProc(std::make_unique<CImergePlayQueueReset>(Zone()));
}

int CImergeS3000::HandleNext() {
    Trace("> HandleNext");
    // The local queue is not moved here. HandleMode makes the new entry active when the server
    // reports its track.
    QueueCommand("$SELECT$<TRACK><SKIP>1");
    return 1;
}

int CImergeS3000::HandlePrev() {
    Trace("> HandlePrev");
    // The order matters: the server is stopped, moved back one entry and only then started again.
    for (const char* body : {"$STOP$", "$SELECT$<TRACK><SKIP>-1", "$PLAY$"}) QueueCommand(body);
    return 1;
}

int CImergeS3000::HandlePlaylistCommand(int command, int value) {
    switch (command) {
        case 5002:
            m_queue.SetShuffle(value);
            // Read back from the queue instead of using the value, so the server is told the state
            // the queue really took.
            QueueCommand(m_queue.IsShuffle() ? "$PLAY$<FLAG><RANDOM>ON" : "$PLAY$<FLAG><RANDOM>OFF");
            break;
        case 5003:
            m_queue.SetRepeat(value);
            QueueCommand(m_queue.IsRepeat() ? "$PLAY$<FLAG><REPEAT>ON" : "$PLAY$<FLAG><REPEAT>OFF");
            break;
        case 5005: HandlePrev(); break;
        case 5006:
            Trace("> Stop");
            // Set ahead of the server's report, so that whoever reads the queue sees the change at
            // once. Pause and play do the same.
            m_queue.SetState(CDBPlaylist::kStopRequested);
            QueueCommand("$STOP$");
            break;
        case 5007:
            Trace("> Pause");
            m_queue.SetState(CDBPlaylist::kPaused);
            QueueCommand("$PAUSE$");
            break;
        case 5008:
            Trace("> Play");
            m_queue.SetState(CDBPlaylist::kPlaying);
            QueueCommand("$PLAY$");
            break;
        case 5009: HandleNext(); break;
        default: break;
    }
    return 1;
}

int CImergeS3000::HandlePlayTrack(int position) {
    const auto item = m_queue.Item(position);
    if (!item) return 0;
    if (TraceOn()) Trace("> HandlePlayTrack %d  %s  %s", position, item->title.c_str(), item->identifier.c_str());
    if (m_queue.State() == CDBPlaylist::kPlaying) QueueCommand("$STOP$");
    const bool shuffle = m_queue.IsShuffle();
    // Random order is turned off first so that the skip counts in the order of the queue, and it
    // is turned on again after the play request.
    if (shuffle) QueueCommand("$PLAY$<FLAG><RANDOM>OFF");
    // The server moves by steps and not to a position: from entry 2 to entry 5 is a skip of 3, and
    // from 2 to 1 is -1. For the same entry no skip is sent.
    const int skip = position - m_queue.ActiveIndex();
    if (skip) {
        if (skip < 0) QueueCommand("$STOP$");
        QueueCommand(FormatRequest("$SELECT$<TRACK><SKIP>%d", skip).c_str());
    }
    // Moved before the server confirms, with the played share back at 0, so the panels show the
    // chosen track at once.
    m_queue.SetActiveIndex(position);
    m_queue.PlayPCT(0);
    m_queue.SetState(CDBPlaylist::kPlaying);
    QueueCommand("$PLAY$");
    if (shuffle) QueueCommand("$PLAY$<FLAG><RANDOM>ON");
    // Mode reports from before these requests ran would move the queue back.
    QueueCommand(nullptr);
    return 1;
}

int CImergeS3000::HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                                    std::int16_t message) {
    if (CImerge2Interface* link = Link()) link->HandleSortRequest(type, p1, p2, start, client, sink, message);
    return 1;
}

int CImergeS3000::HandleGetPlaylistItem(int position, CServerClient* client, std::int16_t sink) {
    CImerge2Interface* link = Link();
    if (!link) return 0;
    link->QueryPlayQueueEntry(Zone(), position, client, sink);
    return 1;
}

std::shared_ptr<CDBQuery> CImergeS3000::FindQuery(int type, int p1, int p2) {
    CImerge2Interface* link = Link();
    return link ? link->FindQuery(type, p1, p2) : nullptr;
}

int CImergeS3000::HandleAddSortItem(int type, int p1, int p2, int index, int replace) {
    Trace("> HandleAddSortItem %d %d %d %d", type, p1, p2, index);
    if (replace) {
        // Emptied here without waiting for the server, whose queue report follows later.
        EmptyQueue();
        m_queue.SetState(CDBPlaylist::kStopRequested);
        m_bQueueChanged = 1;
        // Entries are on their way, so the queue must not count as empty: that would stop the idle
        // pass from loading them and send the notice at once.
        m_bQueueEmpty = 0;
        SetSelectedTrack("");
    }
    // A negative index is sent as 0.
    if (CImerge2Interface* link = Link()) link->QueuePlayQueueAdd(Zone(), type, p1, p2, index < 0 ? 0 : index, replace);
    return 1;
}

int CImergeS3000::HandleRemoveAll() {
    if (CImerge2Interface* link = Link()) link->QueueProc(std::make_unique<CImergePlayQueueRemoveAll>(Zone()));
    EmptyQueue();
    m_queue.SetState(CDBPlaylist::kStopRequested);
    m_bQueueChanged = 1;
    SetSelectedTrack("");
    return 1;
}

int CImergeS3000::HandleCreatePlaylist(const char*, int* position) {
    Trace("> HandleCreatePlaylist");
    CImerge2Interface* link = Link();
    std::string name;
    int place = 0;
    // The place in the list comes back from the link; without a link the caller gets 0.
    if (link) link->CreatePlaylist(name, place);
    if (position) *position = link ? place : 0;
    return 1;
}

int CImergeS3000::HandleDeletePlaylist(int playlist) {
    Trace("> HandleDeletePlaylist");
    if (CImerge2Interface* link = Link()) link->DeletePlaylist(playlist);
    return 1;
}

int CImergeS3000::RenamedPosition(int playlist, const std::string& name) {
    // Without a list to compare with, the answer is 0.
    const std::shared_ptr<CDBQuery> playlists = FindQuery(6, 0, 0);
    if (!playlists) return 0;
    int position = 0;
    for (int i = 0; i < playlists->NData(); ++i) {
        // The entry itself is passed over, since it leaves its old place. In Blues, Jazz, Rock,
        // renaming Blues to Pop counts Jazz, stops at Rock and gives 1, which is where Pop stands
        // afterwards.
        if (i == playlist) continue;
        if (!LessNoCase(playlists->Data(i)->Name(), name)) break;
        ++position;
    }
    return position;
}

int CImergeS3000::HandleRenamePlaylist(int playlist, const char* name, int* position) {
    Trace("> HandleRenamePlaylist");
    const std::string newName = name ? name : "";
    // Taken before the edit drops the list.
    const int place = RenamedPosition(playlist, newName);
    if (CImerge2Interface* link = Link()) link->RenamePlaylist(playlist, newName);
    if (position) *position = place;
    return 1;
}

int CImergeS3000::HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int index) {
    if (CImerge2Interface* link = Link()) link->AddToPlaylist(playlist, type, p1, p2, index);
    return 1;
}

int CImergeS3000::HandlePlaylistItemOperation(int playlist, int position, int operation) {
    if (CImerge2Interface* link = Link()) link->PlaylistItemOperation(playlist, position, operation);
    return 1;
}

int CImergeS3000::HandleGetAlbumArt(const char* folder, const char* artist, const char* album, int, int mediaId) {
    Trace("HandleGetAlbumArt");
    CImerge2Interface* link = Link();
    if (!link) return 0;
    // Texts that were not given become empty ones, because a string cannot be built from null.
    link->GetMediaArt(folder ? folder : "", artist ? artist : "", album ? album : "", mediaId);
    return 1;
}

void CImergeS3000::UpdateNowPlaying(const NowPlayingEntry& entry) {
    if (entry.zone != Zone()) return;
    std::lock_guard<std::mutex> lock(m_lock);
    auto item = m_queue.Item(entry.position);
    // The queue may have been emptied or shortened since the entry was asked for; a position it no
    // longer has is dropped.
    if (!item) return;
    item->artist = entry.artist;
    item->album = entry.album;
    item->title = entry.title;
    // The entry is a copy, completed here and written back below. Times are kept in milliseconds,
    // so 205 seconds become 205000. A media id other than 0 is what HandleMode takes as the sign
    // of a loaded entry.
    item->timeMs = entry.seconds * 1000;
    item->identifier = entry.trackId;
    item->mediaId = entry.mediaId;
    m_queue.SetItem(entry.position, *item);
}

void CImergeS3000::HandleMessage(int zone, int kind, char, const char* text, int) {
    // A zone of 0 or less is not tied to one zone and is accepted too.
    if (!text || (zone > 0 && zone != Zone())) return;
    int pos = 0;
    int tag = 0;
    NextTag(text, pos, tag);
    if (kind == kReplyUpdate && tag == kTagMode) {
        HandleMode(text);
    } else if (kind == kReplyUpdate && tag == kTagPlay && NextTag(text, pos, tag) && tag == kTagFlag) {
        char value[5];
        int at = pos;
        // The value is read only when the flag was found, so a flag missing from the report keeps
        // its state in the queue.
        if (FindValue(text, at, "<RANDOM>", value, sizeof value)) m_queue.SetShuffle(std::strncmp(value, "ON", 2) == 0);
        at = pos;
        if (FindValue(text, at, "<REPEAT>", value, sizeof value)) m_queue.SetRepeat(std::strncmp(value, "ON", 2) == 0);
    } else if ((kind == kReplyUpdate || kind == kReplyOk) && tag == kTagPlayQueue) {
        HandleQueueReport(kind, text);
    }
    Trace("....\n");
}

void CImergeS3000::HandleQueueReport(int kind, const char* text) {
    int pos = 0;
    char version[10];
    // A version that is already known means that nothing changed. Without this test each repeated
    // report would empty the queue and load it again.
    if (!FindValue(text, pos, "<VERSION>", version, sizeof version) || ServerNumber(version) == m_nQueueVersion) return;
    if (CImerge2Interface* link = Link()) link->RefreshPlayQueueQuery(Zone());
    char total[20];
    if (!FindValue(text, pos, "<TOTAL>", total, sizeof total)) return;
    // The report is used only for its version and total. The old entries are dropped and the idle
    // pass fetches the new ones. The version is stored only now, so a report without a total does
    // not hide a later complete one.
    EmptyQueue();
    m_nQueueVersion = ServerNumber(version);
    m_bQueueChanged = 1;
    if (ServerNumber(total) <= 0) {
        m_queue.SetState(CDBPlaylist::kStopRequested);
        SetSelectedTrack("");
        m_bQueueEmpty = 1;
        return;
    }
    m_bQueueEmpty = 0;
    // This is the answer to a status request, not a change announced by the server. With no track
    // selected, the next mode report looks up its entry afresh.
    if (kind == kReplyOk) SetSelectedTrack("");
}

void CImergeS3000::HandleMode(const char* text) {
    int pos = 0;
    char mode[8] = "";
    FindValue(text, pos, "<MODE>", mode, sizeof mode);
    const int zone = Zone();
    if (SameText(mode, "PLAY")) {
        Trace(".MODE_PLAY  zone %d", zone);
        // Asked only on the change to playing, not at every report that finds the queue playing
        // already.
        if (m_queue.State() != CDBPlaylist::kPlaying) QueueCommand("$STATUS$<UPDATE><EVERY>1<TRACK>ON<MODE>ON");
        m_queue.SetState(CDBPlaylist::kPlaying);
    } else if (SameText(mode, "PAUSE")) {
        Trace(".MODE_PAUSE  zone %d", zone);
        m_queue.SetState(CDBPlaylist::kPaused);
    } else if (SameText(mode, "STOP")) {
        Trace(".MODE_STOP  zone %d", zone);
        m_queue.SetState(CDBPlaylist::kStopRequested);
        // Clearing the selection also makes the id below count as new, which is how a stop on the
        // last entry gets as far as the test for a finished queue.
        SetSelectedTrack("");
    } else if (SameText(mode, "UNSET")) {
        Trace(".MODE_NO_SELECTED_TRACK  zone %d", zone);
        m_queue.SetState(CDBPlaylist::kStopRequested);
        EmptyQueue();
        SetSelectedTrack("");
    }
    char id[20] = "";
    FindValue(text, pos, "<ID>", id, sizeof id);
    Trace(". trackID %s", id);
    // Taken only here because SetSelectedTrack above takes the same lock, and a std::mutex must
    // not be locked twice by one thread. Below, m_selectedTrack is therefore used directly.
    std::lock_guard<std::mutex> lock(m_lock);
    bool mayBeFinished = false;
    if (m_selectedTrack != id) {
        const int active = m_queue.ActiveIndex();
        const auto current = m_queue.Item(active);
        // The active entry is tried before the search, so a track that is queued twice does not
        // jump back to its first place.
        if (current && current->identifier == id) {
            // Only a stop on the last entry can end the queue: with 10 entries, that is index 9.
            // Whether the track was played out is tested at the end.
            mayBeFinished = m_queue.State() == CDBPlaylist::kStopRequested && active == m_queue.NItems() - 1;
            if (current->mediaId) m_selectedTrack = id;
        } else {
            int found = -1;
            for (int i = 0, n = m_queue.NItems(); i < n && found < 0; ++i)
                if (const auto item = m_queue.Item(i); item && item->identifier == id) found = i;
            const auto item = m_queue.Item(found);
            if (item && m_queue.State() == CDBPlaylist::kPlaying) {
                // Only a loaded entry is made active. For one without a media id the link is
                // asked, with no client to answer, and the selection stays as it is, so the next
                // report tries again.
                if (item->mediaId) {
                    m_queue.SetActiveIndex(found);
                    m_queue.SetNowPlayingID(item->mediaId);
                    m_selectedTrack = id;
                } else if (CImerge2Interface* link = Link()) {
                    link->QueryPlayQueueEntry(zone, found, nullptr, 0);
                }
            }
        }
    }
    char position[20] = "";
    if (FindValue(text, pos, "<POS>", position, sizeof position)) {
        // A stopped queue keeps the time it had reached, which the test for a finished queue
        // needs.
        if (m_queue.State() != CDBPlaylist::kStopRequested)
            m_playTimer.SetElapsed(static_cast<std::int32_t>(ParseLengthSeconds(position)) * 1000);
        const auto active = m_queue.Item(m_queue.ActiveIndex());
        const int length = active ? active->timeMs : 0;
        const long long played = m_playTimer.Elapsed();
        // 50000 of 200000 ms gives 25, and the result is held at 100. An unknown length gives 0
        // and avoids a division by zero. The product is formed in long long because an int would
        // overflow at about six hours.
        const int percent = length > 0 ? static_cast<int>(std::min<long long>(played * 100 / length, 100)) : 0;
        if (TraceOn()) Trace(". playpos %d/%d", static_cast<int>(played), length);
        m_queue.PlayPCT(percent);
    }
    const auto active = m_queue.Item(m_queue.ActiveIndex());
    // One second of slack, as reports come at intervals: a track of 200000 ms counts as played out
    // from 199000. A stop at 150000 leaves the queue where it is.
    if (mayBeFinished && active && static_cast<long long>(m_playTimer.Elapsed()) + 1000 >= active->timeMs) {
        Trace(". PlayQueue finished");
        // With repeat or shuffle on, the last entry is not the end. Otherwise the idle pass
        // rewinds the queue once kRewindMs has gone by.
        if (!m_queue.IsRepeat() && !m_queue.IsShuffle()) {
            m_bQueueFinished = 1;
            m_finishTimer.Restart();
        }
    }
}
