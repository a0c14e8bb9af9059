// The SMS3 link's idle pass: start-up and ping jobs, the "whatsnext" replies for the streams, the
// gathered playlist move, the loaded lists to their panels with retries of failed ones, the
// loading progress and the cache's lifetime; and the totals that make lists stale.
#include <algorithm>
#include <cstdlib>

#include "common/qmmsg.h"
#include "drivers/russounddrv/sms3interface.h"
#include "drivers/russounddrv/sms3stream.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"

namespace {
constexpr const char* kSource = "sms3i";
}  // namespace

// Runs on the idle loop, opposite the comm thread: it queues work for that thread and handles what
// the thread has finished. The start-up flag is read and cleared under one lock, so a connection
// made during the pass is kept for the next one.
void CSMS3Interface::OnInterfaceIdle() {
    bool startUp = false;
    bool ping = false;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        startUp = m_bStartUp != 0;
        m_bStartUp = 0;
        // A start asks for the totals at once; otherwise a ping follows when more than 30 seconds
        // have passed since the last.
        if (startUp || m_pingTimer.Elapsed() > kPingMs) {
            m_pingTimer.Restart();
            ping = true;
        }
        if (startUp) {
            // A new connection loads the playlists afresh, in place of any list of them known.
            std::erase_if(m_cache, [](const auto& query) { return query->IsType(6, 0, 0); });
            // The waiting copy goes too, or the list of playlists would be loaded twice.
            std::erase_if(m_pending, [](const auto& query) { return query->IsType(6, 0, 0); });
            auto playlists = std::make_shared<CSMS3Query>(6, 0, 0);
            // Both lists share one object: the comm thread loads it from m_pending, while
            // FindQuery can already find it in m_cache.
            m_pending.push_back(playlists);
            m_cache.push_back(playlists);
        }
    }
    // AddJob takes the link's lock itself, so it is called after the block above has released it.
    if (ping) AddJob(std::make_unique<CSMS3PingDBCounts>());
    TakeReceived();
    {
        CQMCriticalLock lock(m_moveLock, kSource, __LINE__);
        // A negative playlist means that no move is gathered. The three fields are reset even when
        // SendMove sent nothing, so a move that could not be made is not tried again on every
        // pass.
        if (m_nMovePlaylist >= 0 && m_moveTimer.Elapsed() > kMoveGatherMs) {
            SendMove();
            m_nMovePlaylist = -1;
            m_nMoveItem = -1;
            m_nMoveOffset = 0;
        }
    }
    FinishQueries();
    SendProgress();
}

void CSMS3Interface::TakeReceived() {
    std::unique_ptr<CXMLPage> document;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // One document is taken per pass, and it is gone afterwards whether or not it was a
        // "whatsnext" reply for a known stream.
        if (m_received.empty()) return;
        document = std::move(m_received.front());
        m_received.pop_front();
    }
    std::string type;
    std::string stream;
    if (document->FindElement("QueryData") && document->GetText("Type", type) && XMLNameEquals(type, "whatsnext") &&
        document->GetText("stream", stream))
        if (CSMS3Stream* target = StreamById(XMLNumber(stream))) target->ProcessWhatsNext(*document);
}

void CSMS3Interface::FinishQueries() {
    for (;;) {
        // The lock is held only to take a list out, so the comm thread can add finished ones while
        // results are being sent; those are handled in the same pass.
        std::shared_ptr<CSMS3Query> query;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_finished.empty()) return;
            query = m_finished.front();
            m_finished.erase(m_finished.begin());
        }
        // The state is changed before the switch, which then acts on the new one at once. A count
        // of 5 from AddRetry still queues the list again, 6 removes it.
        if (query->State() == CSMS3Query::kFailed)
            query->SetState(query->AddRetry() > kMaxRetries ? CSMS3Query::kDelete : CSMS3Query::kRetry);
        switch (query->State()) {
            case CSMS3Query::kLoaded:
            case CSMS3Query::kSendable: query->SendResults(this); break;
            case CSMS3Query::kDelete: TakeOut(query); break;
            case CSMS3Query::kLoading: AssertWrap(kSource, 971); break;
            case CSMS3Query::kRunAgain:
            case CSMS3Query::kRetry: {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                // The list joins the end of the queue, behind others that wait, and keeps its
                // clients for the next load.
                m_pending.push_back(query);
                break;
            }
            default: break;
        }
        // This is reached only after a finished list, so an idle pass without one leaves old lists
        // in the cache.
        DropAged();
    }
}

// Lists loaded more than 5 minutes ago leave the cache unless they wait to be loaded again.
void CSMS3Interface::DropAged() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::erase_if(m_cache, [&](const std::shared_ptr<CSMS3Query>& query) {
        return query->Age() > kCacheMs && std::find(m_pending.begin(), m_pending.end(), query) == m_pending.end();
    });
}

void CSMS3Interface::SendProgress() {
    QueryList notices;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // The swap takes all notices and leaves an empty list, to which the comm thread can add
        // while the messages go out.
        notices.swap(m_progress);
    }
    for (const auto& query : notices) {
        const int percent = query->Percent();
        // A list that has not begun to arrive shows no progress yet.
        if (query->State() != CSMS3Query::kLoading || percent == 0) continue;
        char text[48];
        std::snprintf(text, sizeof text, "SMS3 Loading %d %%", percent);
        for (const CDBQueryClient& client : query->Clients()) {
            // A panel may have left since it asked, so it is checked right before sending. At 40
            // percent it gets the number 40 and the text "SMS3 Loading 40 %".
            if (!CServerHost::IsExistingClient(client.pClient)) continue;
            CQMMSG msg(client.nSinkID, kProgress);
            msg.PutInt(percent);
            msg.PutString(CQMString(text));
            CServerHost::SendToClient(client.pClient, client.nSinkID, msg);
        }
    }
}

void CSMS3Interface::TakeOut(const std::shared_ptr<CSMS3Query>& query) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // The comparison is by object, not by key, so a newer list of the same key stays. Pass a
    // pointer of your own, not a reference into one of these lists, because erasing moves their
    // elements.
    for (QueryList* list : {&m_cache, &m_pending, &m_finished})
        list->erase(std::remove(list->begin(), list->end(), query), list->end());
}

void CSMS3Interface::TakeOutPlaylists(const CSMS3Query* keep) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (QueryList* list : {&m_cache, &m_pending, &m_finished})
        std::erase_if(*list, [&](const auto& query) {
            // Type 7 goes for every playlist: its key holds a playlist's index, which can shift
            // when playlists come or go.
            return query.get() != keep && (query->IsType(6, 0, 0) || query->Type() == 7);
        });
}

void CSMS3Interface::TakeOutPlaylistSongs(int playlist) {
    // Only the cache is searched; if the songs are not there, nothing is removed.
    if (auto query = FindQuery(7, playlist, 0)) TakeOut(query);
}

void CSMS3Interface::BroadcastPlaylistsChanged() {
    CQMMSG msg(CServerHost::kBroadcastSink, kPlaylistsChanged);
    CServerHost::Broadcast(msg);
}

void CSMS3Interface::SetTrackTotal(int total) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // The count comes with every ping, so an unchanged total must leave the cache alone. A new one
    // marks the lists stale but keeps them in place.
    if (total == m_nTrackTotal) return;
    m_nTrackTotal = total;
    for (const auto& query : m_cache) query->SetStale();
}

void CSMS3Interface::SetPlaylistTotal(int total, const CSMS3Query* fresh) {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // An equal total neither drops lists nor notifies the panels, which also covers edits
        // already counted here by CreatePlaylist and DeletePlaylist.
        if (total == m_nPlaylistTotal) return;
        m_nPlaylistTotal = total;
    }
    TakeOutPlaylists(fresh);
    BroadcastPlaylistsChanged();
}

std::string CSMS3Interface::QueuePlaylistId() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // The text is copied under the lock, since the other thread may replace it while the caller is
    // using it.
    return m_queuePlaylistId;
}

void CSMS3Interface::SetQueuePlaylistId(const std::string& id) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_queuePlaylistId = id;
}

std::string CSMS3Interface::PendingPlaylistName() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_pendingPlaylistName;
}
