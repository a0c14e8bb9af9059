// The query manager of the component: the panels' browse and play requests, the queries' turns
// on the comm thread, their retries and results on the idle pass, the trim of temporary queries,
// the refresh of stored ones and the query cache in the component's file.
#include <algorithm>
#include <filesystem>

#include "common/qmfile.h"
#include "drivers/sonancedrv/iport.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/coverclient.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/assertwrap.h"

namespace {

// Each query lives in m_queries and moves through further lists by its state. Requests put it in
// m_pendingQueries or, for add and play, in m_cmdQueries; RunQuery makes it m_runningQuery and
// then passes it to m_finishedQueries. HandleFinishedQueries empties that list, and FinishQuery
// sends results, queues the query again or removes it. The recursive m_queryLock guards all these
// lists, and shared pointers keep a query alive after it has left them. A run is stopped by
// setting the query's state, not by taking it away.
constexpr int kTemporaryLimit = 500;
// This number heads the cache file. LoadQueryCache hands the number it finds there to
// CIPortQuery::Read, which chooses the record layout by it, so a changed layout needs a new
// number.
constexpr int kCacheFormat = 190;
// With this request number, HandleSortRequest makes a fresh album query each time instead of
// sharing one already held.
constexpr int kAlbumRowRequest = 4067;
constexpr std::uint64_t kRefreshAge = 5 * CQMTimeSpan::kMinute;
constexpr char16_t kDataFolder[] = u"C:\\QUILLMONT";

// Shared pointers are compared by address, so this finds the same object and not another query
// with equal ids.
template <typename List, typename Item>
bool Holds(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// The caller gets a copy of the list and can walk it without the lock; the queries in it stay
// alive even if they are erased meanwhile.
std::vector<std::shared_ptr<CIPortQuery>> CIPort::Queries() const {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return m_queries;
}

std::shared_ptr<CIPortQuery> CIPort::RunningQuery() const {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return m_runningQuery;
}

// The caller must hold m_queryLock. The iPod's name and the kind belong to the key, so a cached
// list of another iPod does not match, nor does a play query match a browse of the same ids. The
// third id is not compared.
std::shared_ptr<CIPortQuery> CIPort::FindLocked(int type, int first, int second, int kind) const {
    const std::string name = IPodName();
    for (const auto& query : m_queries)
        if (query->IPodName() == name && query->IsType(type, first, second) && query->Kind() == kind) return query;
    return nullptr;
}

std::shared_ptr<CDBQuery> CIPort::FindQuery(int type, int first, int second) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return FindLocked(type, first, second, CIPortQuery::kBrowse);
}

// The client is taken off each query, so results that come later are not addressed to it. The
// queries themselves go on.
void CIPort::ClientGone(CServerClient* client) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (const auto& query : m_queries) query->RemoveClient(client);
}

// The list is changed without locking here, so the caller must hold m_queryLock. The query takes
// the name of the present iPod, which is why one must be docked.
std::shared_ptr<CIPortQuery> CIPort::NewQuery(int type, int first, int second, int third, int kind, bool atHead) {
    auto query = std::make_shared<CIPortQuery>(this, IPodName(), type, first, second, third, kind);
    m_queries.insert(atHead ? m_queries.begin() : m_queries.end(), query);
    return query;
}

void CIPort::QueueProgress(const std::shared_ptr<CIPortQuery>& query) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    // A query is listed once however often its percentage moves between two idle passes;
    // SendProgress reads the latest value.
    if (!Holds(m_progressQueries, query)) m_progressQueries.push_back(query);
}

void CIPort::SendProgressReports() {
    std::deque<std::shared_ptr<CIPortQuery>> reports;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        // The list is swapped out under the lock and the reports are sent after it is released, so
        // sending does not block the comm thread's use of the lists.
        reports.swap(m_progressQueries);
    }
    for (const auto& query : reports) query->SendProgress();
}

// This sets the state and does not wait for the run to end. RunQuery leaves a state other than
// kWorking alone after a failed run, and FinishQuery then acts on it. Add and play queries are not
// disturbed.
void CIPort::CancelRunningBrowse(int state) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (m_runningQuery && m_runningQuery->Kind() == CIPortQuery::kBrowse) m_runningQuery->SetState(state);
}

void CIPort::CancelRunningWithoutClients() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    // A browse that a panel waits for goes on; one without panels, such as a prefetch, makes way.
    if (m_runningQuery && m_runningQuery->Kind() == CIPortQuery::kBrowse && m_runningQuery->NClients() == 0)
        m_runningQuery->SetState(CIPortQuery::kRetry);
}

void CIPort::DropQueriesOnRemoval() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (m_runningQuery) m_runningQuery->SetState(CIPortQuery::kCancelled);
    m_cmdQueries.clear();
    m_pendingQueries.clear();
    m_progressQueries.clear();
    // The running query must stay, as RunQuery is still working with it. Its state of kCancelled
    // lets FinishQuery erase it later.
    std::erase_if(m_queries, [&](const auto& query) { return query != m_runningQuery; });
}

// With no client, no results are sent and no other query is superseded; the lists are just made
// ready. The option bits add up: flags of 6 fetch albums and tracks, and either 1 or 8 fetches the
// artists.
void CIPort::Prefetch() {
    const int options = CAudioServer::Instance()->OptionFlags();
    if (options & (1 | 8)) HandleSortRequest(CIPortQuery::kAllArtists, 0, 0, -1, nullptr, 0, 0);
    if (options & 2) HandleSortRequest(CIPortQuery::kAllAlbums, 0, 0, -1, nullptr, 0, 0);
    if (options & 4) HandleSortRequest(CIPortQuery::kAllTracks, 0, 0, -1, nullptr, 0, 0);
}

// A panel's new request takes it off its older ones; a running one left without panels stops.
void CIPort::Supersede(const std::shared_ptr<CIPortQuery>& query) {
    for (const auto& pending : m_pendingQueries)
        if (pending != query) pending->RemoveCommonClients(*query);
    if (!m_runningQuery || m_runningQuery == query) return;
    m_runningQuery->RemoveCommonClients(*query);
    // A temporary query is of no use without a panel and is cancelled. A stored one is tried again
    // later, since its rows are kept for other requests.
    if (m_runningQuery->NClients() == 0)
        m_runningQuery->SetState(m_runningQuery->IsTemporary() ? CIPortQuery::kCancelled : CIPortQuery::kRetry);
}

int CIPort::HandleSortRequest(int type, int first, int second, int third, CServerClient* client, std::int16_t sink,
                              std::int16_t request) {
    if (!m_bPresent.load()) return 1;
    // Finished queries are settled first, so that the lookup below sees their final state and
    // rows.
    HandleFinishedQueries();
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    std::shared_ptr<CIPortQuery> query;
    if (type == CIPortQuery::kAlbum && request == kAlbumRowRequest) {
        // The row number, passed in as second, goes into the third id, and the second id is 0.
        query = NewQuery(type, first, 0, second, CIPortQuery::kBrowse, false);
        Trace("%s", query->Describe("CREATING NEW QUERY").c_str());
        if (client) query->AttachClient(client, sink, request, 0);
    } else {
        query = FindLocked(type, first, second, CIPortQuery::kBrowse);
        if (query) {
            Trace("%s", query->Describe("FOUND EXISTING QUERY").c_str());
            const int state = query->State();
            // Rows already held are sent at once with this request's own sink and number, without
            // attaching the client or queuing a run.
            if ((state == CIPortQuery::kDone || state == CIPortQuery::kValidated) && client) {
                query->SendResultsTo({client, sink, request, third});
                return 1;
            }
        } else {
            query = NewQuery(type, first, second, -1, CIPortQuery::kBrowse, false);
            Trace("%s", query->Describe("CREATING NEW QUERY").c_str());
        }
        if (client) query->AttachClient(client, sink, request, third);
    }
    // The client must be attached before this, because Supersede takes the clients of the new
    // query off the older ones.
    if (client) Supersede(query);
    switch (query->State()) {
        case CIPortQuery::kNotStarted:
        case CIPortQuery::kFailed:
        case CIPortQuery::kWorking:
        case CIPortQuery::kRetry:
        case CIPortQuery::kRetryFirst:
            // A running query is not queued as well; if it has to run again, FinishQuery puts it
            // back.
            if (!Holds(m_pendingQueries, query) && query != m_runningQuery) m_pendingQueries.push_back(query);
            break;
        // A cancelled query found here has yet to pass through FinishQuery. With kRetry it is
        // queued again there instead of being erased, so the new panel still gets its answer.
        case CIPortQuery::kCancelled: query->SetState(CIPortQuery::kRetry); break;
        default: break;
    }
    if (client) {
        const std::vector<CDBQueryClient> clients = query->Clients();
        if (std::none_of(clients.begin(), clients.end(), [&](const auto& c) { return c.pClient == client; }))
            AssertWrap("iport", __LINE__);
    }
    return 1;
}

// The running browse is told to make way, and the command query goes to the front of its list. An
// equal command still held is reused with the new third id, and one already waiting is not entered
// twice.
int CIPort::HandleAddSortItem(int type, int first, int second, int third, int now) {
    if (!m_bPresent.load()) return 0;
    HandleFinishedQueries();
    CancelRunningBrowse(CIPortQuery::kRetry);
    const int kind = now ? CIPortQuery::kPlay : CIPortQuery::kAdd;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        std::shared_ptr<CIPortQuery> query = FindLocked(type, first, second, kind);
        if (query) {
            query->SetThird(third);
            Trace("%s", query->Describe("ADDING OLD CMD QUERY").c_str());
        } else {
            query = NewQuery(type, first, second, third, kind, true);
            Trace("%s", query->Describe("ADDING NEW CMD QUERY").c_str());
        }
        if (!Holds(m_cmdQueries, query)) m_cmdQueries.push_front(query);
    }
    // The iPod's list is about to change. The unknown position makes LoadWindow ask for it, the
    // reload flag changes the wait of the idle pass to kReloadMs, and the last flag makes the next
    // list request queue fresh questions.
    m_nCurrentPosition.store(-1);
    m_bNeedWindowReload.store(true);
    m_bRefreshOnList.store(true);
    return 1;
}

// The lock is not held during Run, so requests and cancellations can reach the query while it
// works. The pointer is taken by value and keeps the query alive throughout.
int CIPort::RunQuery(std::shared_ptr<CIPortQuery> query, const char* start, const char* done) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        m_runningQuery = query;
    }
    Trace("%s", query->Describe(start).c_str());
    bool gained = false;
    const int ok = query->Run(&gained);
    if (ok) {
        // A failed run still in kWorking failed by itself; another state was set from outside and
        // is kept. Rows gained set the count back to 0, since the run made headway. If kMaxRetries
        // were 3, failures at counts 0 to 3 would lead to kRetryFirst and one at 4 to kFailed.
        query->SetState(CIPortQuery::kValidated);
    } else if (query->State() == CIPortQuery::kWorking) {
        if (gained) query->SetRetries(0);
        query->SetState(gained || query->Retries() <= CIPortQuery::kMaxRetries ? CIPortQuery::kRetryFirst
                                                                              : CIPortQuery::kFailed);
        query->SetRetries(query->Retries() + 1);
    }
    Trace("%s", query->Describe(done).c_str());
    // The query enters the finished list and stops being the running one under a single lock, so
    // no other thread finds it in neither place.
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    m_finishedQueries.push_back(query);
    m_runningQuery.reset();
    return ok;
}

// Finished temporary queries go from the front of the list until 500 are left: of 503 finished
// ones, three are removed. Those still waiting or working are passed over, so the count can stay
// above the limit.
void CIPort::TrimTemporaryQueries() {
    std::vector<std::shared_ptr<CIPortQuery>> trimmed;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        auto temporary = std::count_if(m_queries.begin(), m_queries.end(), [](const auto& q) { return q->IsTemporary(); });
        for (auto it = m_queries.begin(); temporary > kTemporaryLimit && it != m_queries.end();) {
            const int state = (*it)->State();
            if ((*it)->IsTemporary() && (state == CIPortQuery::kDone || state == CIPortQuery::kValidated)) {
                // This reference keeps the query alive for the trace below, which is written after
                // the lock is released.
                trimmed.push_back(*it);
                it = m_queries.erase(it);
                --temporary;
            } else {
                ++it;
            }
        }
    }
    for (const auto& query : trimmed) Trace("%s", query->Describe("DELETING TEMP QUERY").c_str());
}

void CIPort::FinishQuery(const std::shared_ptr<CIPortQuery>& query, bool* save) {
    Trace("%s", query->Describe("FINISHED QUERY").c_str());
    if (query->State() == CIPortQuery::kFailed)
        query->SetState(query->Retries() < CIPortQuery::kMaxRetries ? CIPortQuery::kRetry : CIPortQuery::kCancelled);
    switch (query->State()) {
        case CIPortQuery::kDone:
        case CIPortQuery::kValidated:
            query->SendAllResults();
            query->SetState(CIPortQuery::kValidated);
            if (query->IsTemporary())
                TrimTemporaryQueries();
            else
                *save = true;
            break;
        case CIPortQuery::kCancelled: {
            Trace("%s", query->Describe("DELETING CANCELEED QUERY").c_str());
            std::lock_guard<std::recursive_mutex> lock(m_queryLock);
            // The caller's list still holds the query, so the reference stays valid after this.
            std::erase(m_queries, query);
            std::erase(m_progressQueries, query);
            if (Holds(m_pendingQueries, query)) AssertWrap("iport", __LINE__);
            break;
        }
        case CIPortQuery::kRetry:
        case CIPortQuery::kRetryFirst: {
            Trace("%s", query->Describe("READDING RETRY QUERY").c_str());
            std::lock_guard<std::recursive_mutex> lock(m_queryLock);
            if (query->Kind() != CIPortQuery::kBrowse) {
                if (!Holds(m_cmdQueries, query)) m_cmdQueries.push_back(query);
            } else if (!Holds(m_pendingQueries, query)) {
                // A run that failed on the line goes to the front and is tried next; one that gave
                // way to other work goes to the back.
                if (query->State() == CIPortQuery::kRetryFirst)
                    m_pendingQueries.push_front(query);
                else
                    m_pendingQueries.push_back(query);
            }
            break;
        }
        // RunQuery moves a failed query out of kWorking before handing it over, so this state is
        // not expected here.
        case CIPortQuery::kWorking: AssertWrap("iport", __LINE__); break;
        default: break;
    }
}

// Both the idle pass and the two request handlers call this. Swapping the list out lets
// FinishQuery run without the lock and take it for its own short steps.
void CIPort::HandleFinishedQueries() {
    std::deque<std::shared_ptr<CIPortQuery>> finished;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        finished.swap(m_finishedQueries);
    }
    bool save = false;
    for (const auto& query : finished) FinishQuery(query, &save);
    if (save) SaveQueryCache();
}

void CIPort::RefreshOldQueries() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    // Refreshing is left for times when no command or browse waits.
    if (!m_cmdQueries.empty() || !m_pendingQueries.empty()) return;
    const std::string name = IPodName();
    for (const auto& query : m_queries) {
        if (query->Kind() != CIPortQuery::kBrowse || query->IsTemporary() || query->IPodName() != name ||
            query->State() != CIPortQuery::kDone)
            continue;
        // LoadQueryCache marks its queries kDone, and this moves each one on to kValidated, so it
        // is looked at once. Its rows can still be sent to panels while it waits for a new run.
        query->SetState(CIPortQuery::kValidated);
        const CQMTimeSpan age = CQMTime() - query->Stamp();
        // A stamp from 12:00 is refreshed at 12:06 but not at 12:04. A negative age, as after the
        // clock was set back, does not count as old.
        if (!age.IsNegative() && age.Magnitude() > kRefreshAge) {
            Trace("%s", query->Describe("REFRESHING OLD QUERY").c_str());
            m_pendingQueries.push_back(query);
        }
        // One query is examined per call, so a large cache does not fill the pending list at once.
        return;
    }
}

void CIPort::LoadQueryCache() {
    CQMFile file(FileName());
    if (!file.Open(CQMFile::kRead)) return;
    std::int32_t format = 0, count = 0;
    if (!file.ReadInt(format) || !file.ReadInt(count)) return;
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<CIPortQuery> query = CIPortQuery::Read(this, &file, format);
        // A record carries no length by which to find the next one, so reading stops here. The
        // queries read before it are kept.
        if (!query) {
            Trace("the query cache %s could not be read whole", NarrowText(FileName()).c_str());
            return;
        }
        // The stored state is replaced: kDone means the rows can be used but have not been checked
        // since loading, which is what RefreshOldQueries looks for.
        query->SetState(CIPortQuery::kDone);
        m_queries.push_back(std::move(query));
    }
}

void CIPort::SaveQueryCache() {
    std::vector<std::shared_ptr<CIPortQuery>> kept;
    {
        // The queries are collected under the lock and written after it is released, so slow file
        // work does not hold up the other threads.
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        for (const auto& query : m_queries)
            if (!query->IsTemporary() && query->State() == CIPortQuery::kValidated) kept.push_back(query);
    }
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(kDataFolder), error);
    CQMFile file(FileName());
    // The format and the count come first, in the order in which LoadQueryCache reads them. A
    // folder that could not be created shows here as a failed open.
    if (!file.Open(CQMFile::kWrite) || !file.WriteInt(kCacheFormat) ||
        !file.WriteInt(static_cast<std::int32_t>(kept.size())))
        return;
    for (const auto& query : kept)
        if (!query->Write(&file, kCacheFormat)) return;
}

// An album query's rows carry the artist's name themselves. For other types the row's first id is
// looked up in the list of all artists, and the result is empty when that list or the row is not
// there; GetAlbumArt then returns 0.
std::string CIPort::ArtistName(int type, const CDBQueryData& item) {
    if (type == CIPortQuery::kAlbum) return item.StringData();
    std::shared_ptr<CDBQuery> artists = FindQuery(CIPortQuery::kAllArtists, 0, 0);
    const std::unique_ptr<CDBQueryData> artist = artists ? artists->Data(item.First()) : nullptr;
    return artist ? artist->Name() : "";
}

std::string CIPort::AlbumName(int, const CDBQueryData& item) const { return item.Name(); }

int CIPort::GetAlbumArt(int type, const CDBQueryData& item, CCoverClient* client) {
    const std::string artist = ArtistName(type, item);
    if (artist.empty() || !client) return 0;
    return CAudioServer::Instance()->GetAlbumArt(CQMString(artist.c_str()), CQMString(AlbumName(type, item).c_str()),
                                                 client->Width(), client->Height(), client);
}
