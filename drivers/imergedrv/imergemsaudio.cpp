// The third-generation zone as a music source: its messages followed into the play queue's
// copy, transport and infra-red keys to the zone, the panels' library and playlist work handed to
// the server link, and the "PlayQueue" thread that runs the slow edits.
#include "drivers/imergedrv/imergemsaudio.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergemsplaylist.h"
#include "drivers/imergedrv/imergemsplayqueue.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"

namespace {

// Keeps a local copy of one zone's play queue in step with the server. HandleImergeMessage turns
// updates into changes of m_queue, and OnComponentIdle later passes on the marks they leave.
// Transport commands and keys go out on the zone's own link, while library and playlist calls go
// to the server link. Additions, clearing and rereads of the queue become work items that one
// thread runs in order, and Exchange waits for an answer from the server. m_queueLock groups queue
// changes that belong together, m_workLock guards the item list and m_exchangeLock the result
// being waited for.
constexpr const char* kSource = "imergeMSaudio";
constexpr int kValueSize = 60;
constexpr int kCursorSize = 100;

struct CKeyCode {
    int command;
    const char* key;
};

// ExecuteCommand takes the first entry whose command matches. Two commands may share a key, as
// 1376 and 1421 do.
constexpr CKeyCode kKeys[] = {
    {1344, "D926"}, {1345, "DC23"}, {1346, "DA25"}, {1347, "DB24"}, {1348, "F708"}, {1375, "E916"}, {1376, "E817"},
    {1383, "F20D"}, {1384, "F10E"}, {1388, "7F80"}, {1389, "807F"}, {1420, "F609"}, {1421, "E817"}, {1422, "F50A"},
    {1423, "D728"}, {1424, "E41B"}, {1425, "E31C"}, {1430, "D629"}, {1431, "CD32"}, {1432, "CE31"}, {1433, "CF30"},
    {1434, "D02F"}, {1435, "D12E"}, {1436, "D22D"}, {1437, "D32C"}, {1438, "D42B"}, {1439, "D52A"}, {1440, "ED12"},
    {1441, "EE11"}, {1442, "EF10"}};

// Holds every command of kKeys, so a key added there needs its command here as well. The first six
// have no key, and ExecuteCommand returns 0 for them.
constexpr int kRegistered[] = {1604, 1290, 1300, 1301, 1302, 1303, 1375, 1376, 1420, 1344, 1345, 1346,
                               1347, 1348, 1421, 1422, 1423, 1424, 1383, 1384, 1425, 1431, 1432, 1433,
                               1434, 1435, 1436, 1437, 1438, 1439, 1430, 1440, 1441, 1442, 1388, 1389};

}  // namespace

CImergeMSAudio::CImergeMSAudio(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) {
    SetDeviceNetID(1);
    m_pThread = QMCreateThread(WorkerThread, this, "PlayQueue");
    // Without the thread the component still works as a source, but its work items only pile up,
    // since nothing else runs them.
    if (!m_pThread) AssertWrap(kSource, 61);
}

CImergeMSAudio::~CImergeMSAudio() { StopWorker(); }

// The flag is set first and then each wait is ended: m_stopEvent ends Pause, the result's event
// ends Exchange and m_wake ends the worker's idle wait. Setting an event before the flag could let
// the worker wake, see no stop and wait again. A second call finds no thread and returns.
void CImergeMSAudio::StopWorker() {
    m_bStop = true;
    m_stopEvent.Set();
    {
        // Exchange tests m_bStop and stores its result under this same lock. It therefore either
        // sees the stop or has a result here to wake, and cannot begin a long wait unnoticed.
        std::lock_guard<std::mutex> lock(m_exchangeLock);
        if (m_pWaiting) m_pWaiting->done.Set();
    }
    m_wake.Set();
    if (m_pThread) {
        // The worker uses this object's members, so it must have ended before they are destroyed.
        QMWaitThread(m_pThread, kQMWaitForever);
        QMCloseThread(m_pThread);
        m_pThread = nullptr;
    }
}

int CImergeMSAudio::ReadData(CQMFile* file, int version) {
    if (!CAudioSystem::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    NameTrace();
    return 1;
}

void CImergeMSAudio::NameTrace() { SetProducerName(CQMString(FormatRequest("KEVA LYF Audio(%d)", DeviceNetID()).c_str())); }

int CImergeMSAudio::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CImergeMSAudio::OnComponentInit() {
    if (DeviceNetID() < 0 || DeviceNetID() > kZones) SetDeviceNetID(1);
    // The name carries the device number, so it is built again after the number may have been
    // corrected.
    NameTrace();
}

CImergeMSInterface* CImergeMSAudio::OwnLink() const { return CImergeMSInterface::LinkOf(*this); }

void CImergeMSAudio::FindServer() {
    CImergeMSInterface* found = CImergeMSInterface::FindServerLink();
    if (found && found != m_pServer) Trace("> Found LYF Server");
    // A search that finds nothing clears the pointer too; the trace appears only when a different
    // link is found.
    m_pServer = found;
}

// Returns 1 once the command is queued, not when the server has answered, and 0 when the zone has
// no link.
int CImergeMSAudio::QueueOnOwnLink(int zone, const std::string& body) {
    CImergeMSInterface* link = OwnLink();
    if (!link) return 0;
    link->QueueCommand(std::make_unique<CImergeCommand>(zone, body));
    return 1;
}

void CImergeMSAudio::SetAVMode(int mode) {
    if (CImergeMSInterface* link = OwnLink()) link->SetAVMode(Zone(), mode);
}

void CImergeMSAudio::SetAudioMode(int on) {
    // Any nonzero value counts as on, so 5 after 1 is no change.
    if ((on ? 1 : 0) == m_bAudioMode) return;
    m_bAudioMode = on ? 1 : 0;
    if (on) {
        Trace("> Audio Mode On");
        return;
    }
    Trace("> Audio Mode Off");
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.RemoveAll();
}

// Returns a copy of the item, so the caller can read it after the lock is released even if the
// queue changes meanwhile.
std::optional<std::pair<int, CDBPlaylistItem>> CImergeMSAudio::FindItemByKey(int key) const {
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    for (int i = 0, n = m_queue.NItems(); i < n; ++i)
        if (auto item = m_queue.Item(i); item && item->key == key) return std::pair{i, *item};
    return std::nullopt;
}

void CImergeMSAudio::HandleImergeMessage(int zone, int kind, char, const char* text, int length) {
    // Zone 0 passes, as library changes come with it; a message for another zone is dropped.
    if (!text || (zone >= 1 && zone != Zone()) || kind != kReplyUpdate) return;
    // The text as far as it goes, and no further than its length says.
    const std::string line(text, strnlen(text, static_cast<std::size_t>(length > 0 ? length : 0)));
    const char* message = line.c_str();
    int pos = 0;
    int tag = 0;
    int next = 0;
    NextTag(message, pos, tag);
    // Play states count only in audio mode, while queue updates are followed in either mode, since
    // they can be what switches it on. NextTag moves pos past the tags read, so HandleQueueUpdate
    // starts right at the value.
    if (tag == kTagWatch && NextTag(message, pos, next) && next == kTagProperty && m_bAudioMode)
        HandleWatch(message);
    else if (tag == kTagDataset && NextTag(message, pos, next) && (next == kTagRowCount || next == kTagLine))
        HandleQueueUpdate(zone, message, pos, next);
    Trace("....\n");
}

// The value holds six fields split by bars: mode, position, one that is not used, duration, random
// and repeat. Fewer than six changes nothing in the queue.
void CImergeMSAudio::HandleWatch(const char* text) {
    char value[kValueSize] = "";
    int pos = 0;
    FindValue(text, pos, "<VALUE>", value, sizeof value);
    std::string fields[6];
    int n = 0;
    for (int at = 0; n < 6;) {
        char* field = NextBarField(value, at);
        if (!field) break;
        fields[n++] = field;
    }
    if (n < 6) {
        Trace("Error: play state without its six values");
        return;
    }
    const std::string mode = fields[0].substr(0, 9);
    const int position = std::atoi(fields[1].c_str());
    const int duration = std::atoi(fields[3].c_str());
    if (mode == "PLAY") {
        Trace(". audio MODE_PLAY  %d / %d", position, duration);
        // Only the change to playing selects the mode, so the PLAY reports that follow with new
        // positions do not send it again.
        if (m_queue.State() != CDBPlaylist::kPlaying) {
            m_queue.SetState(CDBPlaylist::kPlaying);
            SetAVMode(1);
        }
    } else if (mode == "PAUSE") {
        Trace(". audio MODE_PAUSE");
        m_queue.SetState(CDBPlaylist::kPaused);
    } else if (mode == "STOP") {
        Trace(". audio MODE_STOP");
        m_queue.SetState(CDBPlaylist::kStopRequested);
    } else if (mode == "UNSET") {
        Trace(". audio MODE_NO_SELECTED_TRACK  zone %d", Zone());
        {
            // Both changes are made under one lock, so no holder of it sees a stopped queue with
            // its old items. The link is called after the lock is released.
            std::lock_guard<std::recursive_mutex> lock(m_queueLock);
            m_queue.SetState(CDBPlaylist::kStopRequested);
            m_queue.RemoveAll();
        }
        SetAVMode(0);
    }
    // Position 90 of 240 gives 9000 / 240 = 37. The product is made in 64 bits so that a large
    // position cannot overflow; a duration below 1 gives 0, and the result is kept within 0 to
    // 100.
    const long long percent = duration < 1 ? 0 : static_cast<long long>(position) * 100 / duration;
    m_queue.PlayPCT(static_cast<int>(percent > 100 ? 100 : percent < 0 ? 0 : percent));
    // The second letter decides: "OFF" has an 'F' there and "ON" does not. A field shorter than
    // two characters counts as on.
    const bool random = fields[4].size() < 2 || fields[4][1] != 'F';
    const bool repeat = fields[5].size() < 2 || fields[5][1] != 'F';
    if (random != m_queue.IsShuffle()) m_queue.SetShuffle(random);
    if (repeat != m_queue.IsRepeat()) m_queue.SetRepeat(repeat);
}

void CImergeMSAudio::HandleQueueUpdate(int zone, const char* text, int pos, int tag) {
    if (zone == 0) {
        Trace(". Audio Database has changed");
        return;
    }
    // A line update carries no count, so it starts at 1 and does not pass for an empty queue.
    int count = 1;
    if (tag == kTagRowCount) {
        char value[7] = "";
        CopyValue(text, pos, value, sizeof value);
        count = std::atoi(value);
        Trace(". PlayQueue has changed, %d tracks", count);
    }
    if (count < 1) {
        Trace(". PlayQueue Empty");
        {
            std::lock_guard<std::recursive_mutex> lock(m_queueLock);
            m_queue.RemoveAll();
            m_queue.SetActiveIndex(0);
            m_queue.SetChangeMark(true);
        }
        SetAVMode(0);
        return;
    }
    // A row count means that the list itself may differ, so it always leads to a reread. A line
    // update does so only for one of the reasons found below.
    bool reread = tag == kTagRowCount;
    int at = 0;
    char selection[kCursorSize] = "";
    char line[kCursorSize] = "";
    // at moves on with each search, so the selection and the line are taken from after the cursor
    // tag and in that order.
    if (FindAfter(text, at, "<PLAYCURSOR>") && FindValue(text, at, "<CURRSELECTION>", selection, sizeof selection) &&
        FindValue(text, at, "<CURRLINE>", line, sizeof line)) {
        if (std::strstr(line, "Main.AudioTrack")) {
            bool changed = false;
            // atoi takes the number at the front of the text. A selection without "AudioSel"
            // leaves the earlier selection number in force.
            if (std::strstr(selection, "AudioSel") && std::atoi(selection) != m_nSelection) {
                m_nSelection = std::atoi(selection);
                Trace(". new PlayQ audio Media selection %d", m_nSelection.load());
                changed = true;
            }
            if (std::atoi(line) != m_nTrack) {
                m_nTrack = std::atoi(line);
                Trace(". new PlayQ audio Track %d", m_nTrack.load());
                changed = true;
            }
            // Selection and track make one key, which HandlePlayTrack takes apart again. A key
            // missing from the copy moves nothing here.
            if (const auto found = FindItemByKey((m_nSelection << kKeyShift) + m_nTrack)) {
                const auto& [index, item] = *found;
                // A cursor that moved to a known item needs only the new index. If the numbers are
                // the same, the GUID is compared, because another selection may now have the same
                // number and the copy would be out of date.
                if (changed) {
                    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
                    m_queue.SetActiveIndex(index);
                    m_queue.SetNowPlayingID(item.mediaId);
                    Trace(". PLAYCURSOR %s", item.title.c_str());
                } else {
                    // The selection's GUID follows the first '|' of its first few characters.
                    const char* bar = static_cast<const char*>(std::memchr(selection, '|', strnlen(selection, 8)));
                    // From "12|ab-cd|AudioSel" this keeps "ab-cd|AudioSel", and the next line cuts
                    // it to "ab-cd". Without a bar the GUID is empty and differs from any that the
                    // item holds.
                    std::string guid = bar ? bar + 1 : "";
                    guid = guid.substr(0, guid.find('|'));
                    if (guid != item.selectionGuid) {
                        Trace(". new PlayQ audio GUID");
                        reread = true;
                    }
                }
            }
            // SetAudioMode emptied the copy when audio mode was left, so the queue must be read
            // again on the way back.
            if (!m_bAudioMode) {
                SetAVMode(1);
                reread = true;
            }
        } else if (std::strstr(line, "Tray1.AudioTrack")) {
            Trace(". PlayQueue has changed, CD in Tray");
            SetAVMode(1);
            reread = true;
        }
    }
    // One read per message, however many reasons were found.
    if (reread) QueueRead();
}

void CImergeMSAudio::QueueRead() { QueueWorkItem(std::make_unique<CReadCurrentPlayQueue>()); }

void CImergeMSAudio::OnImergeConnect() {
    Trace("OnImergeConnect,  zone %d ...", Zone());
    // The flag is tested and cleared in one step, so later connects do not start another read
    // while it stays clear.
    if (m_bFirstConnect.exchange(0) && OwnLink()) QueueRead();
}

int CImergeMSAudio::HandleNext() {
    QueueOnOwnLink(Zone(), "$NAVIGATE$<COMMAND>Next");
    return 1;
}

int CImergeMSAudio::HandlePrev() {
    QueueOnOwnLink(Zone(), "$NAVIGATE$<COMMAND>Previous");
    return 1;
}

// The local state changes at once, before the server answers, and the next play-state report
// corrects it if needed. Unknown commands also return 1.
int CImergeMSAudio::HandlePlaylistCommand(int command, int value) {
    switch (command) {
        case 5002:
            m_queue.SetShuffle(value);
            // The text follows what the queue now holds, not the raw value that was passed in.
            QueueOnOwnLink(Zone(), m_queue.IsShuffle() ? "$PLAY$<FLAG><RANDOM>ON" : "$PLAY$<FLAG><RANDOM>OFF");
            break;
        case 5003:
            m_queue.SetRepeat(value);
            QueueOnOwnLink(Zone(), m_queue.IsRepeat() ? "$PLAY$<FLAG><REPEAT>ON" : "$PLAY$<FLAG><REPEAT>OFF");
            break;
        case 5005: HandlePrev(); break;
        case 5006:
            m_queue.SetState(CDBPlaylist::kStopRequested);
            QueueOnOwnLink(Zone(), "$NAVIGATE$<COMMAND>Stop");
            break;
        case 5007:
            m_queue.SetState(CDBPlaylist::kPaused);
            QueueOnOwnLink(Zone(), "$NAVIGATE$<COMMAND>Pause");
            break;
        case 5008:
            m_queue.SetState(CDBPlaylist::kPlaying);
            // The state is already playing here, so the PLAY report that follows will not select
            // the mode in HandleWatch; it has to be done here.
            if (QueueOnOwnLink(Zone(), "$NAVIGATE$<COMMAND>Play")) SetAVMode(1);
            break;
        case 5009: HandleNext(); break;
        default: break;
    }
    return 1;
}

int CImergeMSAudio::HandlePlayTrack(int index) {
    const auto item = m_queue.Item(index);
    if (!item) {
        AssertWrap(kSource, 528);
        return 0;
    }
    if (TraceOn()) Trace("HandlePlayTrack %d  %s", index, item->title.c_str());
    // Without a selection GUID the server cannot be told what to play, so the local state is left
    // as it was.
    if (item->selectionGuid.empty()) return 1;
    m_queue.SetActiveIndex(index);
    m_queue.SetState(CDBPlaylist::kPlaying);
    // Stands until the next play-state report brings the real position.
    m_queue.PlayPCT(2);
    m_queue.SetNowPlayingID(item->mediaId);
    SetCursor(item->key >> kKeyShift, item->key & 0xFFFF);
    // An item without a track GUID is played by its selection alone.
    QueueOnOwnLink(Zone(), item->trackGuid.empty()
                               ? "$PLAY$<PLAYQUEUE><SELECTION>" + item->selectionGuid
                               : "$PLAY$<PLAYQUEUE><SELECTION>" + item->selectionGuid + "<TRACK>" + item->trackGuid);
    return 1;
}

int CImergeMSAudio::HandleRemoveItem(int index) {
    CImergeMSInterface* link = OwnLink();
    const auto item = m_queue.Item(index);
    // Without a link nothing is deleted locally either, so the copy does not drop an item that the
    // server was never asked to remove.
    if (!item || !link) return 1;
    // The GUIDs come from the copied item, so the procedure does not depend on the entry deleted
    // below.
    link->QueueProc(std::make_unique<CImergeMSPlayQueueRemoveItem>(Zone(), item->selectionGuid, item->trackGuid));
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.DeleteItem(index);
    return 1;
}

int CImergeMSAudio::ExecuteCommand(int command) {
    for (const CKeyCode& key : kKeys) {
        if (key.command != command) continue;
        const std::string request = CImergeMSInterface::ZoneIrRequest(Zone(), command == 1388 || command == 1389, key.key);
        if (request.empty()) return 0;
        // Goes out under zone 0, since Zone() was already built into the request's text.
        QueueOnOwnLink(0, request);
        return 1;
    }
    return 0;
}

void CImergeMSAudio::RegisterEventServer() {
    for (int command : kRegistered) CEventServer::CheckCommand(ID(), command, 3, 1);
    CAudioSystem::RegisterEventServer();
}

// The message handlers and panel calls only leave marks and states in the queue; this pass tells
// the listeners about them.
void CImergeMSAudio::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    const int playing = m_queue.NowPlayingID();
    // Artwork is asked for once per media id. If the active item is not there yet, the id is not
    // noted and the next pass tries again.
    if (playing && playing != m_nNotifiedId && m_queue.State() == CDBPlaylist::kPlaying)
        if (const auto item = m_queue.Item(m_queue.ActiveIndex())) {
            MP3Source().NotifyArtwork();
            MP3Source().NotifyNeedArtwork(item->artist, item->album, -1, -1, playing);
            m_nNotifiedId = playing;
        }
    if (m_queue.ChangeMark()) {
        // Cleared before the listeners are told, so a change made during the call sets the mark
        // again and is told on the next pass. The state mark below follows the same order.
        m_queue.SetChangeMark(false);
        CAudioServer::PlaylistChanged(this);
    }
    if (m_queue.StateChanged()) {
        m_queue.SetStateChanged(false);
        MP3Source().NotifyState(m_queue.MP3State());
        CAudioServer::StateChanged(this);
        MP3Source().NotifyArtwork();
    }
}

int CImergeMSAudio::HandleGetAlbumArt(const char* file, const char*, const char*, int, int mediaId) {
    Trace("HandleGetAlbumArt");
    CImergeMSInterface* server = ServerLink();
    if (!server) return 0;
    server->GetMediaArt(file ? file : "", mediaId, nullptr);
    // 1 means that the server link was asked, not that the picture has come.
    return 1;
}

int CImergeMSAudio::HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                                      std::int16_t message) {
    if (CImergeMSInterface* server = ServerLink()) server->HandleSortRequest(type, p1, p2, start, client, sink, message);
    return 1;
}

std::shared_ptr<CDBQuery> CImergeMSAudio::FindQuery(int type, int p1, int p2) {
    CImergeMSInterface* server = ServerLink();
    return server ? server->FindQuery(type, p1, p2) : nullptr;
}

int CImergeMSAudio::HandleAddSortItem(int type, int p1, int p2, int index, int replace) {
    CImergeMSInterface* link = OwnLink();
    if (!link) return 1;
    // Replacing the queue makes the waiting edits pointless. They must be cancelled before the new
    // item is queued, or it would be cancelled with them.
    if (replace) CancelWorkItems();
    QueueWorkItem(std::make_unique<CPlayQueueAddItem>(type, p1, p2 < 0 ? 0 : p2, index, replace));
    if (replace) link->SetAVMode(Zone(), 1);
    return 1;
}

int CImergeMSAudio::HandleRemoveAll() {
    if (!OwnLink()) return 1;
    // The same order as in HandleAddSortItem: cancel first, then queue. The copy is emptied at
    // once, so the panels need not wait for the server.
    CancelWorkItems();
    QueueWorkItem(std::make_unique<CPlayQueueRemoveAll>());
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.RemoveAll();
    m_queue.SetChangeMark(true);
    return 1;
}

int CImergeMSAudio::HandleCreatePlaylist(const char* name, int* position) {
    CImergeMSInterface* server = ServerLink();
    if (!server) return 1;
    int place = 0;
    server->CreatePlaylist(name ? name : "", place);
    // Written only when there is a server link; otherwise the caller's value stays as it was.
    if (position) *position = place;
    return 1;
}

int CImergeMSAudio::HandleDeletePlaylist(int playlist) {
    if (CImergeMSInterface* server = ServerLink()) server->DeletePlaylist(playlist);
    return 1;
}

int CImergeMSAudio::HandleRenamePlaylist(int playlist, const char* name, int*) {
    if (CImergeMSInterface* server = ServerLink()) server->RenamePlaylist(playlist, name ? name : "");
    return 1;
}

int CImergeMSAudio::HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int index) {
    if (CImergeMSInterface* server = ServerLink()) server->AddSortItemToPlaylist(playlist, type, p1, p2, index);
    return 1;
}

int CImergeMSAudio::HandlePlaylistItemOperation(int playlist, int position, int operation) {
    if (CImergeMSInterface* server = ServerLink()) server->PlaylistItemOperation(playlist, position, operation);
    return 1;
}

int CImergeMSAudio::HandleGetAllItems(CQMMSG* msg) {
    // Held for the whole load, so code that takes this lock cannot change the list halfway
    // through.
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.LoadAllItems(msg);
    return 1;
}

// A new read replaces the earlier ones, so a burst of queue updates does not need a full read for
// each. Earlier reads are marked and not removed, because the worker may be running the one at the
// head through a plain pointer. Edits are left alone.
void CImergeMSAudio::QueueWorkItem(std::unique_ptr<CPlayQueueWorkItem> item) {
    {
        std::lock_guard<std::mutex> lock(m_workLock);
        if (item->IsRead())
            for (auto& waiting : m_work)
                if (waiting->IsRead()) waiting->Cancel();
        m_work.push_back(std::move(item));
    }
    m_wake.Set();
}

void CImergeMSAudio::CancelWorkItems() {
    std::lock_guard<std::mutex> lock(m_workLock);
    // The item now running is still in the list, so it is cancelled as well.
    for (auto& waiting : m_work) waiting->Cancel();
}

int CImergeMSAudio::NWorkItems() {
    std::lock_guard<std::mutex> lock(m_workLock);
    // Counts the running item and cancelled ones that the worker has not yet removed.
    return static_cast<int>(m_work.size());
}

int CImergeMSAudio::WorkerThread(void* component) {
    static_cast<CImergeMSAudio*>(component)->RunWorker();
    return 0;
}

void CImergeMSAudio::RunWorker() {
    for (;;) {
        m_wake.Wait(kQMWaitForever);
        // On a stop the items still in the list are left unrun.
        if (m_bStop) return;
        CPlayQueueWorkItem* head = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_workLock);
            // The plain pointer stays valid after the lock is released, because only this thread
            // removes items and new ones go to the tail. Execute can then run without the lock
            // while others queue or cancel.
            if (!m_work.empty()) head = m_work.front().get();
        }
        // The item stays at the head while it runs, so a cancel reaches it.
        if (head) head->Execute(*this);
        std::lock_guard<std::mutex> lock(m_workLock);
        if (head) m_work.pop_front();
        // Each wait is followed by one item, so the event is set again while more remain.
        // Otherwise they would lie there until the next QueueWorkItem.
        if (!m_work.empty()) m_wake.Set();
    }
}

// Sends one request through the link's procedure queue and blocks until its result is set, the
// time runs out or the component stops. There is one m_pWaiting, so only one exchange may be under
// way at a time.
int CImergeMSAudio::Exchange(std::unique_ptr<CImergeCommand> request, std::uint32_t waitMs, std::string* reply) {
    CImergeMSInterface* link = OwnLink();
    if (!link) return 0;
    // Shared with the procedure, so an answer that comes after the timeout still finds a living
    // object.
    auto result = std::make_shared<CImergeExchangeResult>();
    {
        std::lock_guard<std::mutex> lock(m_exchangeLock);
        if (m_bStop) return 0;
        // Stored before the procedure is queued, so StopWorker can reach the result during the
        // whole wait.
        m_pWaiting = result;
    }
    link->QueueProc(std::make_unique<CImergeExchangeProc>(std::move(request), result));
    const bool done = result->done.Wait(waitMs);
    {
        std::lock_guard<std::mutex> lock(m_exchangeLock);
        m_pWaiting.reset();
    }
    // StopWorker sets the same event, so a finished wait counts as an answer only while no stop
    // was asked for.
    if (!done || m_bStop) return 0;
    std::lock_guard<std::mutex> lock(result->lock);
    // The reply pointer may be null when the caller needs to know only that the exchange was
    // completed.
    if (reply) reply->assign(result->reply.Text() ? result->reply.Text() : "", static_cast<std::size_t>(result->reply.Length()));
    return 1;
}

// True when the stop event ended the wait, so the caller should give up; false when the full time
// passed.
bool CImergeMSAudio::Pause(std::uint32_t ms) { return m_stopEvent.Wait(ms); }
