// The XiVA link base: its queues, the link thread's pass and the query life cycle (loaded on
// the link thread, delivered, retried or discarded and trimmed on the idle pass).
#include "drivers/imergedrv/imergeinterface.h"

#include <algorithm>
#include <cstring>

#include "drivers/imergedrv/imergedbproc.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "imergeinterface";

bool Holds(const std::vector<CImergeInterface::QueryPtr>& list, const CImergeInterface::QueryPtr& query) {
    return std::find(list.begin(), list.end(), query) != list.end();
}
}  // namespace

CImergeInterface::CImergeInterface(CDeviceInterfaceDef* def, int param1, int param2, int trimLimit)
    : CDeviceNetwork(def, param1, param2), m_nTrimLimit(trimLimit) {
    // Only the driver's own playlist creation quiets the library-change reports.
    m_libraryChange.SetElapsed(static_cast<std::int32_t>(kLibraryQuietMs) + 1);
}

CImergeInterface::~CImergeInterface() = default;

void CImergeInterface::QueueCommand(std::unique_ptr<CImergeCommand> request) {
    std::lock_guard<std::mutex> lock(m_commandLock);
    m_commands.push_back(std::move(request));
}

void CImergeInterface::FlushCommands() {
    std::lock_guard<std::mutex> lock(m_commandLock);
    m_commands.clear();
}

int CImergeInterface::NCommands() {
    std::lock_guard<std::mutex> lock(m_commandLock);
    return static_cast<int>(m_commands.size());
}

void CImergeInterface::QueueProc(std::unique_ptr<CImergeProc> proc) {
    if (!proc) return;
    std::lock_guard<std::mutex> lock(m_procLock);
    m_procs.push_back(std::move(proc));
}

void CImergeInterface::AddIncoming(const char* text, int length) {
    auto message = std::make_unique<CImergeResponseBuffer>(text, length);
    std::lock_guard<std::mutex> lock(m_incomingLock);
    m_incoming.push_back(std::move(message));
}

int CImergeInterface::NIncoming() {
    std::lock_guard<std::mutex> lock(m_incomingLock);
    return static_cast<int>(m_incoming.size());
}

void CImergeInterface::PurgeModeUpdates() {
    std::lock_guard<std::mutex> lock(m_incomingLock);
    std::erase_if(m_incoming, [](const auto& message) {
        return message->Text() && std::strstr(message->Text(), "$UPDATE$<MODE>") != nullptr;
    });
}

void CImergeInterface::CacheQuery(const QueryPtr& query) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    m_cache.push_back(query);
}

void CImergeInterface::PostQueryProgress(const QueryPtr& query) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    std::erase(m_progress, query);
    m_progress.push_back(query);
}

CImergeInterface::QueryPtr CImergeInterface::FindQuery(int type, int p1, int p2) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (const QueryPtr& query : m_cache)
        if (query->IsType(type, p1, p2)) return query;
    return nullptr;
}

void CImergeInterface::DropQueries(int type) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (auto* list : {&m_cache, &m_pending, &m_finished})
        std::erase_if(*list, [type](const QueryPtr& query) { return query->Type() == type; });
}

void CImergeInterface::DropQuery(int type, int p1, int p2) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (QueryPtr query = FindQuery(type, p1, p2))
        for (auto* list : {&m_cache, &m_pending, &m_finished}) std::erase(*list, query);
}

void CImergeInterface::Unlink(const QueryPtr& query) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    for (auto* list : {&m_cache, &m_pending, &m_finished, &m_progress}) std::erase(*list, query);
}

void CImergeInterface::DiscardQueries() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (m_pCurrentQuery) m_pCurrentQuery->SetState(CImergeDBProc::kDiscard);
    for (auto* list : {&m_cache, &m_pending, &m_finished, &m_progress})
        std::erase_if(*list, [this](const QueryPtr& query) { return query != m_pCurrentQuery; });
}

std::vector<CImergeInterface::QueryPtr> CImergeInterface::CachedQueries() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return m_cache;
}

CImergeInterface::QueryPtr CImergeInterface::CurrentQuery() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return m_pCurrentQuery;
}

int CImergeInterface::NCached() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return static_cast<int>(m_cache.size());
}

void CImergeInterface::AddPending(const QueryPtr& query) {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    if (!Holds(m_pending, query)) m_pending.push_back(query);
}

int CImergeInterface::IsBusy() {
    {
        std::lock_guard<std::mutex> lock(m_procLock);
        if (m_pCurrentProc || !m_procs.empty()) return 1;
    }
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return m_pCurrentQuery || !m_pending.empty() ? 1 : 0;
}

int CImergeInterface::HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                                        std::int16_t message) {
    Trace("HandleSortRequest %d  %d  %d %d", type, p1, p2, start);
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    QueryPtr query = FindQuery(type, p1, p2);
    if (query) {
        switch (query->State()) {
            case CImergeDBProc::kNew:
            case CImergeDBProc::kFailed:
                AddPending(query);
                if (client) query->AttachClient(client, sink, message, start);
                break;
            case CImergeDBProc::kRunning:
                if (client) query->AttachClient(client, sink, message, start);
                break;
            case CImergeDBProc::kDone:
            case CImergeDBProc::kDelivered:
                Trace("> Found Sort, done");
                if (client) query->SendResults(CDBQueryClient{client, sink, message, start}, ArtHandler());
                break;
            default: break;
        }
    } else {
        Trace("New Query");
        query = std::make_shared<CImergeDBProc>(type, p1, p2, 0);
        m_pending.push_back(query);
        m_cache.push_back(query);
        if (client) query->AttachClient(client, sink, message, start);
    }
    if (m_pCurrentQuery && m_pCurrentQuery != query) {
        m_pCurrentQuery->RemoveCommonClients(*query);
        const std::vector<CDBQueryClient> left = m_pCurrentQuery->Clients();
        if (left.empty() || (left.size() == 1 && left[0].pClient == client))
            m_pCurrentQuery->SetState(CImergeDBProc::kDiscard);
    }
    return 1;
}

int CImergeInterface::LinkPass(int socket) {
    bool hasCommand = false;
    std::unique_ptr<CImergeCommand> command;
    {
        std::lock_guard<std::mutex> lock(m_commandLock);
        if (!m_commands.empty()) {
            hasCommand = true;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
    }
    if (hasCommand) {
        if (!command) {
            PurgeModeUpdates();
            return 1;
        }
        if (!SendCommand(socket, command.get())) return 0;
        ReadResponse(socket, command.get(), nullptr);
        return 1;
    }

    std::unique_ptr<CImergeProc> proc;
    {
        std::lock_guard<std::mutex> lock(m_procLock);
        if (!m_procs.empty()) {
            proc = std::move(m_procs.front());
            m_procs.pop_front();
            m_pCurrentProc = proc.get();
        }
    }
    if (proc) {
        const int ok = proc->DoProc(this, socket);
        {
            std::lock_guard<std::mutex> lock(m_procLock);
            m_pCurrentProc = nullptr;
        }
        if (!ok) return 0;
        proc->FinishProc(this);
    }

    if (!m_coverArt.IsRead()) m_coverArt.DoProc(this, socket);

    QueryPtr query;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        if (m_pending.empty()) return 1;
        query = m_pending.front();
        m_pending.erase(m_pending.begin());
        m_pCurrentQuery = query;
    }
    query->DoProc(this, socket);
    if (query->State() == CImergeDBProc::kRunning) AssertWrap(kSource, 300);
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    m_finished.push_back(query);
    m_pCurrentQuery.reset();
    return query->State() == CImergeDBProc::kFailed ? 0 : 1;
}

void CImergeInterface::ServiceIdle() {
    for (;;) {
        std::unique_ptr<CImergeResponseBuffer> message;
        {
            std::lock_guard<std::mutex> lock(m_incomingLock);
            if (m_incoming.empty()) break;
            message = std::move(m_incoming.front());
            m_incoming.pop_front();
        }
        ProcessIncoming(*message);
    }
    std::vector<QueryPtr> progress;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        progress.swap(m_progress);
    }
    for (const QueryPtr& query : progress) query->ReportProgress();
    ServiceFinished();
}

void CImergeInterface::ServiceFinished() {
    for (;;) {
        QueryPtr query;
        {
            std::lock_guard<std::recursive_mutex> lock(m_queryLock);
            if (m_finished.empty()) return;
            query = m_finished.front();
            m_finished.erase(m_finished.begin());
        }
        if (query->State() == CImergeDBProc::kFailed)
            query->SetState(query->AddFailure() < kMaxFailures ? CImergeDBProc::kRunAgain : CImergeDBProc::kDiscard);
        switch (query->State()) {
            case CImergeDBProc::kDone:
            case CImergeDBProc::kDelivered:
                query->SendResults(ArtHandler());
                query->SetState(CImergeDBProc::kDelivered);
                break;
            case CImergeDBProc::kDiscard: Unlink(query); break;
            case CImergeDBProc::kRunning: AssertWrap(kSource, 380); break;
            case CImergeDBProc::kRunAgain: AddPending(query); break;
            default: break;
        }
        TrimCache();
    }
}

void CImergeInterface::TrimCache() {
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    int disposable = static_cast<int>(std::count_if(m_cache.begin(), m_cache.end(), [](const QueryPtr& query) {
        return query->IsDisposable();
    }));
    std::erase_if(m_cache, [&](const QueryPtr& query) {
        if (disposable <= m_nTrimLimit || !query->IsDisposable() || query == m_pCurrentQuery ||
            Holds(m_pending, query) || Holds(m_finished, query) || Holds(m_progress, query))
            return false;
        --disposable;
        return true;
    });
}
