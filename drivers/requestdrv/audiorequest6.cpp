// The v.6 zone: the core's transport, playlist and volume calls as command records on the link,
// its greeting on every connect, the idle pass that tells the core what the server did, and the
// "PlayQueue" worker's life.
#include "drivers/requestdrv/audiorequest6.h"

#include "drivers/requestdrv/requestcoverart.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestplayqueue.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"

namespace {
constexpr const char* kSource = "request6";
}  // namespace

CAudioRequest6::CAudioRequest6(CSystemComponentDef* def) : CRequestZonePlayer(def, kType, kSource) {
    // The thread may start before this constructor returns, but it first waits on m_wake and so
    // does nothing until an item is queued or the stop is asked for. Without a thread the
    // component lives on: items are then queued but not run.
    m_pWorker = QMCreateThread(&CAudioRequest6::WorkerThread, this, "PlayQueue");
    if (!m_pWorker) AssertWrap(kSource, __LINE__);
}

CAudioRequest6::~CAudioRequest6() {
    // The worker runs its items against this object, so it has to be gone before the list and the
    // other members are destroyed. After a system stop this call finds no worker and returns at
    // once.
    StopWorker();
    std::lock_guard<std::mutex> lock(m_workLock);
    m_work.clear();
}

// The core joins every thread of its plug-ins when it stops: the worker ends first.
void CAudioRequest6::OnSystemStop() {
    CAudioSystem::OnSystemStop();
    StopWorker();
}

void CAudioRequest6::StopWorker() {
    if (!m_pWorker) return;
    // The flag goes up before the wake. The other way round, the worker could wake, see no exit,
    // and wait again while the join below waits for it forever. An item already running is
    // finished first; those behind it are not started.
    m_bExit = true;
    m_wake.Set();
    QMJoinThread(m_pWorker);
    // Marks the worker as joined, so that the second call, from the destructor after OnSystemStop,
    // does not join it again.
    m_pWorker = nullptr;
}

std::string CAudioRequest6::ArtPath() {
    std::lock_guard<std::mutex> lock(m_artLock);
    return m_artPath;
}

void CAudioRequest6::OnLinkConnected() {
    Greet();
    // Each new connection reads the play queue afresh. A read still waiting or running from an
    // earlier connection is cancelled by QueueWorkItem.
    QueueWorkItem(std::make_unique<CReadCurrentPlayQueueWI>());
}

int CAudioRequest6::PlayerCommand(int code) {
    switch (code) {
        case CMP3Source::kPlayerStop:
            // The core's echo of a stop the server made.
            if (EchoOfServer(code)) return 1;
            Trace("Command PLAYER_STOP");
            Send('0', 0x0E);
            Commanded(kStopped);
            return 1;
        case CMP3Source::kPlayerPause:
            if (EchoOfServer(code)) return 1;
            Trace("Command PLAYER_PAUSE");
            Send('0', 0x84);
            Commanded(kStopped);
            return 1;
        case CMP3Source::kPlayerResume:
            Trace("Command PLAYER_RESUME");
            Send('0', 0x81);
            Commanded(kPlaying);
            return 1;
        // Unlike CAudioRequest, no file is sent when a stream begins or ends: both codes are
        // traced and accepted.
        case CMP3Source::kPlayerBeginStream: Trace("Command PLAYER_BEGINSTREAM"); return 1;
        case CMP3Source::kPlayerEndStream: Trace("Command PLAYER_ENDSTREAM"); return 1;
        default: AssertWrap(kSource, __LINE__); return 1;
    }
}

int CAudioRequest6::HandleNext() {
    // Only the command goes out; the active item of m_playlist is not moved here, while
    // HandlePlayTrack does move it.
    Send('0', 0x89);
    return 1;
}

int CAudioRequest6::HandlePrev() {
    Send('0', 0x87);
    return 1;
}

int CAudioRequest6::HandleRemoveAll() {
    Send('0', 0xA0);
    return 1;
}

// Gives 1 for a command dealt with here and 0 for one that is not, which the caller can tell
// apart.
int CAudioRequest6::HandlePlaylistCommand(int command, int value) {
    switch (command) {
        case 5002:
            Trace("> PLAYLIST_SHUFFLE %d", value);
            m_playlist.SetShuffle(value);
            // The byte is chosen from the list's state after SetShuffle, not from the value passed
            // in, so the server is told what the list really holds. Repeat works the same way.
            Send('0', m_playlist.IsShuffle() ? 0x85 : 0x82);
            return 1;
        case 5003:
            Trace("> PLAYLIST_REPEAT %d", value);
            m_playlist.SetRepeat(value);
            Send('0', m_playlist.IsRepeat() ? 0x86 : 0x83);
            return 1;
        case 5005: return HandlePrev();
        case 5006:
            Trace("> Stop");
            m_playlist.SetState(CDBPlaylist::kStopRequested);
            Send('0', 0x0E);
            return 1;
        case 5007:
            Trace("> Pause");
            m_playlist.SetState(CDBPlaylist::kPaused);
            Send('0', 0x84);
            return 1;
        case 5008:
            Trace("> Play");
            m_playlist.SetState(CDBPlaylist::kPlaying);
            Send('0', 0x8C);
            return 1;
        case 5009: return HandleNext();
        default: return 0;
    }
}

int CAudioRequest6::HandlePlayTrack(int index) {
    Trace("HandlePlayTrack %d", index);
    // An index outside the list is answered like a success, with nothing sent and the list
    // unchanged.
    if (index < 0 || index >= m_playlist.NItems()) return 1;
    // The server is given a distance, not an index: from active item 2 to index 5 it is 3, sent
    // with 'F'; from 5 to 2 it is -3, sent as 3 with 'E'. The item already active gives 0 and is
    // not started again.
    const int distance = index - m_playlist.ActiveIndex();
    Trace("> jump %d", distance);
    if (distance == 0) return 1;
    const bool shuffle = m_bShuffle;
    // The distance is counted in the list's own order, so shuffle is switched off for the jump and
    // on again after it.
    if (shuffle) Send('0', 0x82);
    // The steps of the jump go between this byte and the 0x8D below. A distance of kMaxJump + 5
    // travels as kMaxJump and then 5, and one of exactly kMaxJump as a single step.
    Send('0', 0x22);
    // A jump travels as one byte: a longer one goes as several.
    for (int left = distance > 0 ? distance : -distance; left > 0; left -= kMaxJump)
        Send(distance > 0 ? 'F' : 'E', left < kMaxJump ? left : kMaxJump);
    Send('0', 0x8D);
    if (shuffle) Send('0', 0x85);
    // The list shows the new track at once, from its start and playing, without waiting for the
    // server to report it.
    m_playlist.SetActiveIndex(index);
    m_playlist.PlayPCT(0);
    m_playlist.SetState(CDBPlaylist::kPlaying);
    return 1;
}

int CAudioRequest6::HandleGetAllItems(CQMMSG* msg) {
    Trace(">> HandleGetAllItems");
    m_playlist.LoadAllItems(msg);
    return 1;
}

int CAudioRequest6::HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t sink,
                                      std::int16_t id) {
    // With no link the request is still answered 1, but nothing is served to the client.
    if (CRequestInterface* link = Link()) link->ServeSortRequest(type, p1, p2, n, client, sink, id);
    return 1;
}

std::shared_ptr<CDBQuery> CAudioRequest6::FindQuery(int type, int p1, int p2) {
    CRequestInterface* link = Link();
    // Null means that there is no link, or whatever the link's own search gives.
    return link ? link->FindProcedure(type, p1, p2) : nullptr;
}

void CAudioRequest6::ClientGone(CServerClient* client) {
    if (CRequestInterface* link = Link()) link->ClientGone(client);
}

int CAudioRequest6::HandleGetAlbumArt(const char* path, const char*, const char*, int, int pictureId) {
    Trace(">> HandleGetAlbumArt");
    CRequestInterface* link = Link();
    if (!link) return 0;
    // The picture is only asked for here: 1 means queued, not found. The request carries a plain
    // pointer to this zone, and a null path becomes an empty text.
    link->QueueCoverArt(std::make_unique<CReQuestGetCoverArt>(pictureId, CQMString(path ? path : ""), this));
    return 1;
}

void CAudioRequest6::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    // The flag is not cleared here but in the second check below. The play list goes out between
    // the two, so the state is announced both before and after it.
    if (m_playlist.StateChanged()) {
        MP3Source().NotifyState(m_playlist.MP3State());
        CAudioServer::StateChanged(this);
        MP3Source().NotifyArtwork();
    }
    if (m_playlist.ChangeMark()) {
        CAudioServer::PlaylistChanged(this);
        m_playlist.SetChangeMark(false);
    }
    if (m_playlist.StateChanged()) {
        CAudioServer::StateChanged(this);
        m_playlist.SetStateChanged(false);
    }
    ServerAction();
}

void CAudioRequest6::QueueWorkItem(std::unique_ptr<CPlayQueueWorkItem> item) {
    if (!item) return;
    {
        std::lock_guard<std::mutex> lock(m_workLock);
        // One fresh read makes the older ones pointless. With read A, another item B and then read
        // C queued, A is cancelled, B is untouched and C runs last. Cancelled items stay in the
        // list until the worker reaches them, as taking them out here could destroy the one it is
        // running.
        if (item->ReadsPlayQueue())
            for (auto& queued : m_work)
                if (queued->ReadsPlayQueue()) queued->Cancel();
        m_work.push_back(std::move(item));
    }
    // Set after the item is in the list and the lock is released, so that the woken worker finds
    // the item and need not wait for the lock.
    m_wake.Set();
}

int CAudioRequest6::NWorkItems() {
    std::lock_guard<std::mutex> lock(m_workLock);
    // The item being run is counted too, since it leaves the list only when it has finished.
    return static_cast<int>(m_work.size());
}

int CAudioRequest6::WorkerThread(void* self) {
    static_cast<CAudioRequest6*>(self)->RunWorker();
    return 0;
}

// The head item runs while it stays in the list, so that a newer read can cancel it; only this
// thread takes items out.
void CAudioRequest6::RunWorker() {
    for (;;) {
        m_wake.Wait(kQMWaitForever);
        // Tested after every wake, before the list is looked at, so a stop takes effect between
        // two items even when more are waiting.
        if (m_bExit) return;
        CPlayQueueWorkItem* head = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_workLock);
            if (m_work.empty()) continue;
            // The plain pointer stays good without the lock: the list owns the item, and other
            // threads only append behind it.
            head = m_work.front().get();
        }
        // Run without the lock, so that a long read does not hold up QueueWorkItem or NWorkItems,
        // and a newer read can get in to cancel this one.
        head->Execute(*this);
        int left = 0;
        {
            std::lock_guard<std::mutex> lock(m_workLock);
            m_work.pop_front();
            left = static_cast<int>(m_work.size());
        }
        Trace(">> WI count %d", left);
        // Several Sets before the worker wakes can count as one, so it wakes itself while items
        // remain. Three items behind a single wake leave 2, then 1, then 0, and only then does it
        // wait for the next item.
        if (left) m_wake.Set();
    }
}
