/*
 * Runs a zone's playlist: requests to play, skip, pause, stop or remove end in the playlist's
 * state and in calls to the stream processor. Next and previous go through MoveTo, and a new item
 * starts through HandlePlayTrack and StartTrack. The playlist, m_records and m_playOrder refer to
 * items by the same index, so a removal has to adjust all of them. m_orderLock guards the records
 * and the order against the stream threads.
 */
#include "drivers/netaudiodrv/internetaudioservice.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

CInternetAudioService::CInternetAudioService(const CQMString& traceName, int typeId, CAudioSystem* system)
    : CAudioService(typeId, system), CTraceProducer(traceName) {}

// The stream threads end before the records they read go.
CInternetAudioService::~CInternetAudioService() { m_pStream.reset(); }

void CInternetAudioService::StopService() {
    CAudioService::StopService();
    if (m_pStream) m_pStream->Stop();
    // An idle download worker would hold the core's stop for its idle time.
    m_downloads.Stop();
}

// Returns 1 for every action, even an unknown one; the results of the operations called are
// dropped.
int CInternetAudioService::HandleBrowse(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int action,
                                        const CQMString& text, int extra) {
    switch (action) {
        case kActionBrowse: BrowseList(listId, itemId, client, sinkId, 0, text, extra); break;
        case kActionPlay: PlayListItem(listId, itemId, client, sinkId); break;
        case 2: HandleAction2(listId, itemId, client, sinkId); break;
        case 3: HandleAction3(listId, itemId, client, sinkId); break;
        default: break;
    }
    return 1;
}

// The zone takes over the shuffle and repeat states the MP3 source holds.
void CInternetAudioService::ConnectPlayer() {
    CAudioService::ConnectPlayer();
    if (CAudioSystem* system = AudioSystem()) {
        Playlist().SetShuffle(system->MP3Source().RandomState());
        Playlist().SetRepeat(system->MP3Source().RepeatState());
    }
}

void CInternetAudioService::ReleasePlayer() {
    CAudioService::ReleasePlayer();
    if (m_pStream && m_pStream->IsRunning()) StopService();
}

// At the end of the order without repeat the next index is -1, which MoveTo turns into a stop.
int CInternetAudioService::HandleNext(CQMMSG**) { return MoveTo(NextPlayIndex()); }

int CInternetAudioService::HandlePrev() { return MoveTo(PrevPlayIndex()); }

// Nothing there: playback stops; playing: the item plays; else it only becomes the active one.
int CInternetAudioService::MoveTo(int index) {
    if (index < 0)
        HandlePlaylistCommand(kStopCommand, 0);
    else if (Playlist().State() == CDBPlaylist::kPlaying)
        HandlePlayTrack(index);
    else
        Playlist().SetActiveIndex(index);
    return 1;
}

int CInternetAudioService::HandleRemoveItem(int index) {
    CDBPlaylist& playlist = Playlist();
    if (index < 0 || index >= playlist.NItems()) return 1;
    // Moves on while the index still names the item; after the deletion it would name the one that
    // followed.
    if (index == playlist.ActiveIndex()) HandleNext(nullptr);
    // Comes before DeleteItem, so that the service can still find its data by this index.
    ReleaseItem(index);
    playlist.DeleteItem(index);
    {
        std::lock_guard lock(m_orderLock);
        if (static_cast<std::size_t>(index) < m_records.size()) m_records.erase(m_records.begin() + index);
        // The order holds indexes, so those above the removed one drop by one: removing 1 from 2,
        // 0, 3, 1 leaves 1, 0, 2.
        std::erase(m_playOrder, index);
        for (int& element : m_playOrder)
            if (element > index) --element;
    }
    // The active index stays on its item; the item removed is active no longer.
    const int active = playlist.ActiveIndex();
    // With item 2 removed, an active index of 5 becomes 4. It can still equal the removed index,
    // for instance when HandleNext only stopped playback.
    if (active == index) playlist.SetActiveIndex(-1);
    if (active > index) playlist.SetActiveIndex(active - 1);
    if (playlist.NItems() == 0) HandlePlaylistCommand(kStopCommand, 0);
    return 1;
}

int CInternetAudioService::HandleRemoveAll() {
    // Playback is stopped before the list it plays from is cleared.
    HandlePlaylistCommand(kStopCommand, 0);
    ClearPlaylist();
    return 1;
}

int CInternetAudioService::HandleGetState(CQMMSG* reply) {
    if (!reply) return 0;
    Playlist().LoadState(reply, 0);
    reply->PutInt(IsActiveFixed() ? kFixedItemState : 0);
    return 1;
}

int CInternetAudioService::HandlePlaylistCommand(int command, int value) {
    const bool fixed = IsActiveFixed();
    CDBPlaylist& playlist = Playlist();
    const int state = playlist.State();
    switch (command) {
        case kShuffleCommand:
            // The order is rebuilt only when shuffle really changes, so the old state must be
            // tested before SetShuffle. Repeating the command keeps the current order.
            if (!playlist.IsShuffle() && value == 1) ShufflePlayOrder();
            if (playlist.IsShuffle() && value == 0) ResetPlayOrder();
            playlist.SetShuffle(value);
            return 1;
        case kRepeatCommand: playlist.SetRepeat(value); return 1;
        case kStopCommand:
            // A second stop does not stop the service again.
            if (state != CDBPlaylist::kStopRequested) StopService();
            playlist.SetState(CDBPlaylist::kStopRequested);
            return 1;
        case kPauseCommand:
            // A fixed item is not paused, yet the command counts as handled.
            if (fixed || state == CDBPlaylist::kPaused) return 1;
            if (CAudioSystem* system = AudioSystem()) system->PlayerCommand(CMP3Source::kPlayerPause);
            playlist.SetState(CDBPlaylist::kPaused);
            return 1;
        case kPlayCommand:
            // A paused player resumes where it was; a stopped one starts the active item anew.
            if (state == CDBPlaylist::kPaused) {
                if (CAudioSystem* system = AudioSystem()) system->PlayerCommand(CMP3Source::kPlayerResume);
            } else if (state >= CDBPlaylist::kStopped && state <= CDBPlaylist::kStopRequested) {
                HandlePlayTrack(playlist.ActiveIndex());
            }
            playlist.SetState(CDBPlaylist::kPlaying);
            return 1;
        default: return 0;
    }
}

int CInternetAudioService::HandlePlayTrack(int index) {
    // An index outside the list leaves the running stream alone and still returns 1.
    if (index < 0 || index >= Playlist().NItems()) return 1;
    if (m_pStream) m_pStream->Stop();
    StartTrack(index);
    return 1;
}

void CInternetAudioService::MarkPlaylistTrack(const CTrackRecord& record) {
    CDBPlaylist& playlist = Playlist();
    std::lock_guard lock(m_orderLock);
    for (int i = 0; i < playlist.NItems() && static_cast<std::size_t>(i) < m_records.size(); ++i) {
        const CTrackRecord* own = m_records[static_cast<std::size_t>(i)].get();
        if (!own || own->text2 == record.text2) continue;
        // The flag is set on a copy, so SetItem has to put the item back.
        std::optional<CDBPlaylistItem> item = playlist.Item(i);
        if (!item) return;
        item->played = true;
        playlist.SetItem(i, *item);
        return;
    }
}

void CInternetAudioService::ReportError(std::int16_t sinkId, const CQMString& text) {
    TraceTimed(CQMString(("ERROR: " + NarrowText(text)).c_str()));
    // Without a waiting panel the trace is all that remains of the error.
    if (!m_pPendingClient) return;
    if (m_bPendingList) {
        CQMMSG empty(sinkId, kBrowseReply);
        empty.PutInt(0);
        CServerHost::SendToClient(m_pPendingClient, sinkId, empty);
    } else {
        CQMMSG notice(kErrorSender, kErrorNotice);
        notice.PutString(text);
        CServerHost::SendToClient(m_pPendingClient, kErrorSender, notice);
    }
    // The wait for a list is over, so a further error reaches the same panel as text.
    m_bPendingList = 0;
}

void CInternetAudioService::SetPendingReply(CServerClient* client, int waitsForList) {
    m_pPendingClient = client;
    m_bPendingList = waitsForList ? 1 : 0;
}

void CInternetAudioService::StartTrack(int index) {
    // Set before Start, which is given only the mode and not the index.
    Playlist().SetActiveIndex(index);
    Playlist().SetState(CDBPlaylist::kStarting);
    if (m_pStream) m_pStream->Start(kPlaylistMode);
}

// Takes ownership; a processor set earlier is destroyed here.
void CInternetAudioService::SetStreamProcessor(std::unique_ptr<IStreamProcessor> processor) {
    m_pStream = std::move(processor);
}

// Read under the lock: a listener that ends clears the playlist on its own thread.
bool CInternetAudioService::IsActiveFixed() {
    const int active = Playlist().ActiveIndex();
    std::lock_guard lock(m_orderLock);
    // An item without a record counts as not fixed.
    const CTrackRecord* record = TrackRecord(active);
    return record && record->IsFixed();
}
