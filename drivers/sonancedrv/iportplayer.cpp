// The iPod as the panels' player: transport through the dock's one play/pause toggle, the
// now-playing window, and the idle pass that handles what the dock reported.
#include <algorithm>

#include "drivers/sonancedrv/iport.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {

// Panel commands become frames queued for the dock, and the frames that come back become changes
// of m_nowPlaying. The list holds just a window of the iPod's tracks: m_nCurrentPosition counts in
// the whole list, m_nWindowStart is the window's first track, and their difference is the active
// index. A position of -1 means unknown and makes LoadWindow ask for it. Handlers mark what
// changed in flags, and AnnounceChanges turns those into notifications. OnComponentIdle ties this
// together: it announces, handles received frames, finishes queries and then queues the periodic
// status questions.
constexpr int kStop = 2000;
constexpr int kPause = 2001;
constexpr int kResume = 2002;
constexpr int kShuffle = 5002;
constexpr int kRepeat = 5003;
constexpr int kPrevious = 5005;
constexpr int kStopKey = 5006;
constexpr int kPauseKey = 5007;
constexpr int kPlayKey = 5008;
constexpr int kNext = 5009;
// The play-state notification's bytes: stopped, another track, the position moved.
constexpr std::uint8_t kStoppedNote = 0;
constexpr std::uint8_t kTrackNote = 1;
constexpr std::uint8_t kTimeNote = 4;

}  // namespace

// Position commands still waiting are dropped first, so that quick presses leave just the last
// target in the queue. IsReply finds them because a frame built to be sent carries the same kind
// and code bytes as a reply.
void CIPort::QueuePosition(int position) {
    m_commandQueue.RemoveIf([](const CIPortCommand& record) { return record.IsReply(kPlayPosition); });
    QueueInt(kPlayPosition, static_cast<std::uint32_t>(std::max(0, position)));
}

// The dock has one toggle for all three states, so a caller must first make sure that a toggle is
// a real change. The new state is shown to the panels at once; the status and position asked for
// afterwards let HandlePlayStatus and SetCurrentPosition correct it.
void CIPort::SetPlayState(int state) {
    m_nowPlaying.SetState(state);
    MP3Source().NotifyState(m_nowPlaying.MP3State());
    QueueByte(kToggle, 1);
    QueueStatus(kPlayStatus);
    QueueStatus(kPosition);
}

int CIPort::PlayerCommand(int command) {
    if (!m_bPresent.load()) return 0;
    // The running browse gives way to the command. With kRetry it is not lost: FinishQuery puts it
    // back among the pending queries.
    CancelRunningBrowse(CIPortQuery::kRetry);
    const int state = m_nowPlaying.State();
    switch (command) {
        case kStop:
            if (state == CDBPlaylist::kPlaying) SetPlayState(CDBPlaylist::kStopped);
            break;
        // Pause works as a toggle of its own: a second kPause resumes a paused iPod, while a
        // stopped one stays as it is.
        case kPause:
            if (state == CDBPlaylist::kPlaying) SetPlayState(CDBPlaylist::kPaused);
            else if (state == CDBPlaylist::kPaused) SetPlayState(CDBPlaylist::kPlaying);
            break;
        case kResume:
            if (state != CDBPlaylist::kPlaying) SetPlayState(CDBPlaylist::kPlaying);
            break;
        case kShuffle: HandlePlaylistCommand(kShuffle, m_nowPlaying.IsShuffle()); break;
        case kRepeat: HandlePlaylistCommand(kRepeat, m_nowPlaying.IsRepeat()); break;
        case CMP3Source::kPlayerBeginStream:
        case CMP3Source::kPlayerEndStream: break;
        default: AssertWrap("iport", __LINE__); break;
    }
    return 1;
}

// The value counts for shuffle and repeat alone; the key commands ignore it. The result is 1 even
// for a command the switch does not know.
int CIPort::HandlePlaylistCommand(int command, int value) {
    CancelRunningBrowse(CIPortQuery::kRetry);
    const bool playing = m_nowPlaying.State() == CDBPlaylist::kPlaying;
    switch (command) {
        case kShuffle:
            m_nowPlaying.SetShuffle(value);
            QueueByte(kSetShuffle, m_nowPlaying.IsShuffle() ? 1 : 0);
            break;
        case kRepeat:
            m_nowPlaying.SetRepeat(value);
            QueueByte(kSetRepeat, m_nowPlaying.IsRepeat() ? 2 : 0);
            break;
        case kPrevious:
            // This is a first estimate of the row. When the position is known, HandlePrev replaces
            // it with the row computed from the position; when it is -1, the estimate stands.
            m_nowPlaying.SetActiveIndex(std::max(0, m_nowPlaying.ActiveIndex() - 1));
            if (playing) m_nowPlaying.SetState(kMoving);
            HandlePrev();
            QueueStatus(kPosition);
            break;
        case kStopKey: PlayerCommand(kStop); break;
        case kPauseKey: PlayerCommand(kPause); break;
        case kPlayKey: PlayerCommand(kResume); break;
        case kNext:
            m_nowPlaying.SetActiveIndex(std::min(m_nowPlaying.ActiveIndex(), m_nowPlaying.NItems() - 1));
            if (playing) m_nowPlaying.SetState(kMoving);
            HandleNext();
            QueueStatus(kPosition);
            break;
        default: break;
    }
    return 1;
}

// The step stops at the last track: with 10 tracks, position 8 gives 9, and 9 stays 9. The stored
// position moves ahead of the dock's answer, so a second press counts on from the new track.
int CIPort::HandleNext() {
    const int current = m_nCurrentPosition.load();
    const int next = std::min(m_nTotalTracks.load() - 1, current + 1);
    QueuePosition(next);
    if (current != -1) {
        m_nCurrentPosition.store(next);
        m_nowPlaying.SetActiveIndex(next - m_nWindowStart.load());
    }
    return 1;
}

int CIPort::HandlePrev() {
    const int current = m_nCurrentPosition.load();
    // From position 0 this passes -1, which QueuePosition raises to 0, so the command is sent
    // though the stored position does not change.
    QueuePosition(current - 1);
    if (current != -1) {
        if (current != 0) m_nCurrentPosition.store(current - 1);
        m_nowPlaying.SetActiveIndex(m_nCurrentPosition.load() - m_nWindowStart.load());
    }
    return 1;
}

int CIPort::HandlePlayTrack(int index) {
    CancelRunningBrowse(CIPortQuery::kRetry);
    // The toggle must be queued ahead of the position, and a paused iPod is not resumed here.
    if (m_nowPlaying.State() == CDBPlaylist::kStopped) PlayerCommand(kResume);
    // The panel's index is a row of the window: row 3 of a window that starts at track 40 selects
    // track 43.
    QueuePosition(index + m_nWindowStart.load());
    return 1;
}

int CIPort::HandleGetAllItems(CQMMSG* msg) {
    // HandleAddSortItem sets the flag. The exchange clears it in the same step, so when several
    // panels ask for the list, one of them queues the questions and the others just get the items.
    if (m_bRefreshOnList.exchange(false)) {
        CancelRunningWithoutClients();
        Queue(kCount);
        Queue(kShuffleStatus);
        Queue(kStatus);
    }
    m_nowPlaying.LoadAllItems(msg);
    return 1;
}

void CIPort::SetCurrentPosition(int position) {
    m_nCurrentPosition.store(position);
    m_nowPlaying.SetActiveIndex(position - m_nWindowStart.load());
}

// The first data byte selects the kind of note; other values are ignored.
void CIPort::HandlePlayState(const CIPortCommand& frame) {
    if (frame.data.empty()) {
        AssertWrap("iport", __LINE__);
        return;
    }
    switch (frame.data[0]) {
        case kStoppedNote:
            if (m_nowPlaying.NItems() > 0) m_nowPlaying.RemoveAll();
            m_nowPlaying.SetState(CDBPlaylist::kStopped);
            MP3Source().NotifyState(m_nowPlaying.MP3State());
            MP3Source().NotifyArtwork();
            break;
        case kTrackNote:
            QueueStatus(kPosition);
            m_nowPlaying.PlayPCT(0);
            break;
        case kTimeNote:
            // Time notes may come often. A new question goes out when no status command waits and
            // the last play status, which restarts the timer, is older than kPlayStatusMs.
            if (m_statusQueue.Empty() && m_playStatusTimer.Elapsed() > kPlayStatusMs) QueueStatus(kPlayStatus);
            break;
        default: break;
    }
}

void CIPort::HandlePlayStatus(const CIPortCommand& frame) {
    // The data is the track length (4 bytes), the position (4 bytes) and the state byte at offset
    // 8. The unchecked reads of Int(0), Int(4) and data[8] below depend on this test.
    if (frame.DataLength() < 9) {
        AssertWrap("iport", __LINE__);
        return;
    }
    m_playStatusTimer.Restart();
    const int length = static_cast<int>(*frame.Int(0));
    const int position = static_cast<int>(*frame.Int(4));
    const int active = m_nowPlaying.ActiveIndex();
    // LoadWindowItems sets a row's time to 0 when its texts change; the length of the track being
    // played is filled in here.
    if (std::optional<CDBPlaylistItem> item = m_nowPlaying.Item(active); item && item->timeMs != length) {
        item->timeMs = length;
        m_nowPlaying.SetItem(active, *item);
        m_bPlaylistChanged.store(true);
    }
    // The product is taken in 64 bits, as a position above 21,474,836 ms times 100 would overflow
    // an int. For example, 90000 of 240000 ms gives 37. A length of 0 is left out to avoid
    // dividing by it.
    if (length > 0) m_nowPlaying.PlayPCT(static_cast<int>(static_cast<std::int64_t>(position) * 100 / length));
    // Starting from the present state makes an unknown state byte count as no change, so the
    // method then returns without notifying.
    int state = m_nowPlaying.State();
    switch (frame.data[8]) {
        case 0: state = CDBPlaylist::kStopped; break;
        case 1: state = CDBPlaylist::kPlaying; break;
        case 2: state = CDBPlaylist::kPaused; break;
        default: break;
    }
    if (state == m_nowPlaying.State()) return;
    m_bStateChanged.store(true);
    m_nowPlaying.SetState(state);
    MP3Source().NotifyState(m_nowPlaying.MP3State());
}

void CIPort::HandleName(const CIPortCommand& frame) {
    const std::string name = frame.Text(0);
    MP3Source().SetMode(kPresent);
    bool isNew;
    {
        std::lock_guard<std::mutex> lock(m_nameLock);
        // The same name from an iPod already present is no new arrival, so the prefetch and the
        // hold timer are not started again.
        isNew = !m_bPresent.load() || name != m_iPodName;
        m_iPodName = name;
    }
    // This must come before Prefetch, since HandleSortRequest returns at once while no iPod is
    // present. The name must be stored by then too, because new queries are created with it.
    m_bPresent.store(true);
    m_commandQueue.Clear();
    m_statusQueue.Clear();
    m_nowPlaying.RemoveAll();
    if (isNew) {
        Prefetch();
        m_holdTimer.Restart();
    }
    if (TraceOn()) Trace("IPOD ON HOOK: %s", name.c_str());
}

// The name lock is released before DropQueriesOnRemoval takes the query lock, so the two are not
// held together here.
void CIPort::HandleUndocked() {
    {
        std::lock_guard<std::mutex> lock(m_nameLock);
        m_iPodName.clear();
    }
    Trace("Off Hook");
    MP3Source().SetMode(kAbsent);
    m_bPresent.store(false);
    DropQueriesOnRemoval();
}

void CIPort::Handle(const CIPortCommand& frame) {
    if (frame.kind == CIPortCommand::kDock) {
        if (frame.code2 == kDocked) {
            // Docking alone does not make the iPod present. It asks for the name, and HandleName
            // sets m_bPresent when the reply arrives.
            Queue(kName);
            Trace("On Hook");
            m_nowPlaying.RemoveAll();
        } else if (frame.code2 == kUndocked) {
            HandleUndocked();
        }
        return;
    }
    if (frame.code1 != CIPortCommand::kCode1) return;
    switch (frame.code2) {
        case kRepeatReply:
            if (!frame.data.empty()) m_nowPlaying.SetRepeat(frame.data[0]);
            break;
        case kShuffleReply:
            if (!frame.data.empty()) m_nowPlaying.SetShuffle(frame.data[0]);
            break;
        case kPlayState: HandlePlayState(frame); break;
        case kPlayStatusReply: HandlePlayStatus(frame); break;
        case kPositionReply:
            // Int gives nothing for a reply with fewer than four data bytes, and the known
            // position then stays.
            if (std::optional<std::uint32_t> position = frame.Int(0)) SetCurrentPosition(static_cast<int>(*position));
            break;
        case kNameReply: HandleName(frame); break;
        case kAck:
            Trace("ACK: DATA = %s", NarrowText(CTraceServer::HEXString(frame.data.data(), frame.DataLength())).c_str());
            break;
        default: break;
    }
}

// Waiting status commands do not count as work here. LoadWindowItems uses the answer to give up
// the line between rows, and the idle pass to put off its status round.
bool CIPort::OtherWorkWaits() {
    if (!m_commandQueue.Empty()) return true;
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return !m_cmdQueries.empty() || !m_pendingQueries.empty();
}

// Each row takes three exchanges with the dock, so 20 rows take 60. A yield ends the load early
// but returns 1 like a full one; 0 means a row vanished or an exchange failed.
int CIPort::LoadWindowItems(int start, int n, bool yield) {
    for (int i = 0; i < n; ++i) {
        if (yield && OtherWorkWaits()) return 1;
        std::optional<CDBPlaylistItem> item = m_nowPlaying.Item(i);
        // The list can shrink while replies are awaited, for instance through RemoveAll in
        // HandlePlayState, so a missing row ends the load.
        if (!item) return 0;
        for (int command : {kArtistOf, kAlbumOf, kTitleOf}) {
            CIPortCommand ask(command);
            // The cast selects the four-byte SetData, as the dock is asked by the track's place in
            // the whole list.
            ask.SetData(static_cast<std::uint32_t>(start + i));
            CIPortCommand reply(0);
            if (!SendAndWait(ask, 1, &reply, 0)) return 0;
            std::string* field = reply.IsReply(kArtistReply) ? &item->artist
                                 : reply.IsReply(kAlbumReply) ? &item->album
                                 : reply.IsReply(kTitleReply) ? &item->title
                                                              : nullptr;
            const std::string text = reply.Text(0);
            // A text that is already held is skipped, so reloading an unchanged window does not
            // mark the playlist as changed.
            if (!field || *field == text) continue;
            *field = text;
            item->timeMs = 0;
            m_bPlaylistChanged.store(true);
        }
        m_nowPlaying.SetItem(i, *item);
    }
    return 1;
}

int CIPort::LoadWindow(bool yield) {
    // Handle stores the position from the reply, which ends the loop. A failed exchange leaves the
    // method instead.
    while (m_nCurrentPosition.load() == -1) {
        CIPortCommand reply(0);
        if (!SendAndWait(CIPortCommand(kPosition), 1, &reply, kPositionReply)) return 0;
        Handle(reply);
    }
    CIPortCommand count(0);
    if (!SendAndWait(CIPortCommand(kCount), 1, &count, kCountReply) || !count.Int(0)) return 0;
    // The flag is cleared before the rows are read, so a reload requested during the loading stays
    // marked for the next round.
    m_bNeedWindowReload.store(false);
    m_nTotalTracks.store(static_cast<int>(*count.Int(0)));
    const int current = m_nCurrentPosition.load();
    // The window begins kBeforeCurrent tracks ahead of the current one. If that were 10, position
    // 25 would start at 15 and position 4 at 0.
    const int start = std::max(0, current - kBeforeCurrent);
    const int n = std::min(kWindow, m_nTotalTracks.load() - start);
    // A negative size means the position lies beyond the track count, so it is out of date.
    // Setting it to -1 makes the next call ask again.
    if (n < 0) {
        m_nCurrentPosition.store(-1);
        return 0;
    }
    // The list is cut or extended rather than emptied, so rows already held can be compared and
    // just the differences reported.
    if (m_nowPlaying.NItems() > n) m_nowPlaying.SetNItems(n);
    while (m_nowPlaying.NItems() < n) m_nowPlaying.AddItem(CDBPlaylistItem{});
    // While this is set, AnnounceChanges holds back the playlist and state notices, which would
    // otherwise show a half-loaded window.
    m_bWindowLoading.store(true);
    if (start != m_nWindowStart.load()) {
        m_nWindowStart.store(start);
        m_nowPlaying.SetActiveIndex(current - start);
    }
    const int loaded = LoadWindowItems(start, n, yield);
    m_bWindowLoading.store(false);
    if (loaded) m_statusTimer.Restart();
    return loaded;
}

void CIPort::AnnounceChanges() {
    const bool playlist = m_bPlaylistChanged.load(), state = m_bStateChanged.load();
    if (playlist || state) {
        const std::optional<CDBPlaylistItem> item = m_nowPlaying.Item(m_nowPlaying.ActiveIndex());
        const std::string artist = item ? item->artist : "", album = item ? item->album : "";
        // Artwork is requested again just when the artist or album differs from the last request,
        // so moving between tracks of one album costs nothing.
        if (artist != m_lastArtist || album != m_lastAlbum) {
            m_lastArtist = artist;
            m_lastAlbum = album;
            MP3Source().NotifyNeedArtwork(artist, album, -1, -1, -1);
            MP3Source().NotifyArtwork();
        }
    }
    if (m_bWindowLoading.load()) return;
    // Playlist notices are at least kPlaylistMs apart. The flag stays set until one goes out, so a
    // change inside that time is delayed and not lost.
    if (playlist && m_playlistTimer.Elapsed() > kPlaylistMs) {
        CAudioServer::PlaylistChanged(this);
        m_bPlaylistChanged.store(false);
        m_playlistTimer.Restart();
    }
    if (state) {
        CAudioServer::StateChanged(this);
        m_bStateChanged.store(false);
    }
}

void CIPort::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    SendProgressReports();
    AnnounceChanges();
    while (std::unique_ptr<CIPortCommand> frame = m_receivedQueue.Take()) Handle(*frame);
    HandleFinishedQueries();
    // After an add or play command the flag is set and the shorter or longer wait kReloadMs
    // applies in place of kStatusMs.
    const std::uint32_t due = m_bNeedWindowReload.load() ? kReloadMs : kStatusMs;
    if (m_commandQueue.Empty() && !OtherWorkWaits() && m_statusTimer.Elapsed() > due) {
        QueueByte(kRefresh, 1);
        QueueStatus(kCount);
        QueueStatus(kShuffleStatus);
        QueueStatus(kStatus);
        m_statusTimer.Restart();
        if (m_bPresent.load()) RefreshOldQueries();
    }
    // Without an iPod the name is asked for at intervals. A reply leads to HandleName, so an iPod
    // is also found when no docking note came.
    if (!m_bPresent.load() && m_namePollTimer.Elapsed() > kNamePollMs && m_commandQueue.Empty()) {
        Queue(kName);
        m_namePollTimer.Restart();
    }
}
