// The F.Series link's library procedures (firmware 6): panels' sort requests answered from the
// cache or queued, one procedure per service step (pictures first), finished queries sent or
// retried in the idle step, the cache trimmed, progress relayed; and the album-art handler.
#include <algorithm>

#include "drivers/requestdrv/requestinterface.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "requestschedule";
}  // namespace

int CRequestInterface::ServeSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1,
                                        std::int16_t s2) {
    if (Generation() < 6) return 0;
    if (TraceOn()) Trace("HandleSortRequest %d  %d  %d %d", type, p1, p2, n);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::shared_ptr<CReQuestDBProc> query;
    for (const auto& known : m_all)
        if (known->IsType(type, p1, p2)) {
            query = known;
            break;
        }
    if (!query) {
        query = std::make_shared<CReQuestDBProc>(type, p1, p2, 0);
        m_pending.push_back(query);
        m_all.push_back(query);
        if (client) query->AttachClient(client, s1, s2, n);
    } else if (const int state = query->State(); state == CReQuestDBProc::kNew || state == CReQuestDBProc::kFailed) {
        if (std::find(m_pending.begin(), m_pending.end(), query) == m_pending.end()) m_pending.push_back(query);
        if (client) query->AttachClient(client, s1, s2, n);
    } else if (state == CReQuestDBProc::kDone || state == CReQuestDBProc::kSent) {
        Trace("> Found Sort, done");
        if (client) query->SendResults(CDBQueryClient{client, s1, s2, n}, this);
    }
    if (m_pCurrent && m_pCurrent != query) {
        m_pCurrent->RemoveCommonClients(*query);
        const std::vector<CDBQueryClient> left = m_pCurrent->Clients();
        if (left.empty() || (left.size() == 1 && left[0].pClient == client))
            m_pCurrent->SetState(CReQuestDBProc::kCancel);
    }
    return 1;
}

std::shared_ptr<CReQuestDBProc> CRequestInterface::FindProcedure(int type, int p1, int p2) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (const auto& query : m_all)
        if (query->IsType(type, p1, p2)) return query;
    return nullptr;
}

void CRequestInterface::AddProcedure(const std::shared_ptr<CReQuestDBProc>& query) {
    if (!query || Generation() < 6) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_all.push_back(query);
}

void CRequestInterface::QueueCoverArt(std::unique_ptr<CReQuestGetCoverArt> proc) {
    if (!proc || Generation() < 6) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_coverArt.push_back(std::move(proc));
}

void CRequestInterface::PostProgress(const std::shared_ptr<CReQuestDBProc>& query) {
    if (!query || Generation() < 6) return;
    CQMCriticalLock lock(m_progressLock, kSource, __LINE__);
    std::erase(m_progress, query);
    m_progress.push_back(query);
}

void CRequestInterface::ClientGone(const CServerClient* client) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (const auto& query : m_all) query->RemoveClient(client);
}

int CRequestInterface::NProcedures() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return static_cast<int>(m_all.size());
}

bool CRequestInterface::IsPending(const std::shared_ptr<CReQuestDBProc>& query) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return std::find(m_pending.begin(), m_pending.end(), query) != m_pending.end();
}

int CRequestInterface::RunProcedure(int socket) {
    const bool current = Generation() == 6;
    std::unique_ptr<CReQuestGetCoverArt> picture;
    std::shared_ptr<CReQuestDBProc> query;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (!m_coverArt.empty()) {
            picture = std::move(m_coverArt.front());
            m_coverArt.pop_front();
        } else if (!m_pending.empty()) {
            query = m_pending.front();
            m_pending.erase(m_pending.begin());
            if (current) m_pCurrent = query;
        }
    }
    if (picture) {
        if (!current) return 1;
        const int done = picture->DoProc(this, socket);
        if (done) picture->ProcDone(this);
        return done;
    }
    if (!query) return 1;
    if (!current) {
        TakeOut(query);
        return 1;
    }
    query->DoProc(this, socket);
    if (query->State() == CReQuestDBProc::kRunning) AssertWrap(kSource, __LINE__);
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_finished.push_back(query);
    m_pCurrent.reset();
    return query->State() == CReQuestDBProc::kFailed ? 0 : 1;
}

void CRequestInterface::OnInterfaceIdle() {
    if (Generation() < 6) return;
    QueryList progress;
    {
        CQMCriticalLock lock(m_progressLock, kSource, __LINE__);
        progress.swap(m_progress);
    }
    for (const auto& query : progress) query->BroadcastProgress();
    FinishQueries();
}

void CRequestInterface::FinishQueries() {
    for (;;) {
        std::shared_ptr<CReQuestDBProc> query;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_finished.empty()) return;
            query = m_finished.front();
            m_finished.erase(m_finished.begin());
        }
        if (query->State() == CReQuestDBProc::kFailed)
            query->SetState(query->AddFailure() <= kMaxFailures ? CReQuestDBProc::kRetry : CReQuestDBProc::kCancel);
        switch (query->State()) {
            case CReQuestDBProc::kDone:
            case CReQuestDBProc::kSent:
                query->SendResults(this);
                query->SetState(CReQuestDBProc::kSent);
                break;
            case CReQuestDBProc::kCancel: TakeOut(query); break;
            case CReQuestDBProc::kRunning: AssertWrap(kSource, __LINE__); break;
            case CReQuestDBProc::kRunAgain:
            case CReQuestDBProc::kRetry: {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                m_pending.push_back(query);
                break;
            }
            default: break;
        }
        TrimCache();
    }
}

// Disposable lists beyond the limit go, oldest first, unless they wait or run.
void CRequestInterface::TrimCache() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    int disposable = static_cast<int>(std::count_if(m_all.begin(), m_all.end(), [](const auto& q) { return q->IsDisposable(); }));
    for (auto it = m_all.begin(); disposable > kCacheLimit && it != m_all.end();) {
        const auto& query = *it;
        if (query->IsDisposable() && query != m_pCurrent &&
            std::find(m_pending.begin(), m_pending.end(), query) == m_pending.end()) {
            std::erase(m_finished, query);
            it = m_all.erase(it);
            --disposable;
        } else {
            ++it;
        }
    }
}

void CRequestInterface::TakeOut(const std::shared_ptr<CReQuestDBProc>& query) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (QueryList* list : {&m_all, &m_pending, &m_finished}) std::erase(*list, query);
}

std::string CRequestInterface::ArtistName(int index, const CDBQueryData* record) {
    if (Generation() < 6) {
        AssertWrap(kSource, __LINE__);
        return {};
    }
    if (TraceOn() && record) {
        Trace(">ArtistName, %d (sort %d)", record->First(), index);
        Trace("  name: %s", record->Name().c_str());
    }
    return "RQ_" + std::to_string(BridgeID());
}

std::string CRequestInterface::AlbumName(int index, const CDBQueryData* record) {
    if (Generation() < 6) {
        AssertWrap(kSource, __LINE__);
        return {};
    }
    if (TraceOn() && record) {
        Trace(">AlbumName, %d (sort %d)", record->Second(), index);
        Trace("  name: %s", record->Name().c_str());
    }
    return "Media";
}

std::string CRequestInterface::FileName(int index, const CDBQueryData* record) {
    if (Generation() < 6) {
        AssertWrap(kSource, __LINE__);
        return {};
    }
    if (!record) return {};
    if (TraceOn()) Trace(">FileName, mediaID %d (sort %d)", record->m_nPictureID, index);
    return "ID_" + std::to_string(record->m_nPictureID);
}

void CRequestInterface::GetAlbumArt(const std::string& path, int, const CDBQueryData* record,
                                    std::unique_ptr<CCoverClient> client) {
    if (Generation() < 6) return;
    Trace("GetAlbumArt");
    if (!record) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    auto proc = std::make_unique<CReQuestGetCoverArt>(record->m_nPictureID, CQMString(path.c_str()));
    if (client) proc->AddClient(std::move(client));
    QueueCoverArt(std::move(proc));
}
