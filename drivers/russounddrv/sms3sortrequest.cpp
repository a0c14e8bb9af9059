// The panels' browse requests on the SMS3 link: answered from the cache or queued for loading,
// with a superseded list cancelled; and playing a browse item on a stream.
#include <algorithm>

#include "common/qmtime.h"
#include "drivers/russounddrv/sms3event.h"
#include "drivers/russounddrv/sms3interface.h"

namespace {

constexpr const char* kSource = "sms3i";
constexpr std::uint32_t kHoldOffStepMs = 100;

const char* SelectionType(int type) {
    switch (type) {
        case 1: return "Artist";
        case 2:
        case 4:
        case 14:
        case 17: return "Album";
        case 13: return "Genre";
        default: return "Song";
    }
}

}  // namespace

int CSMS3Interface::HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1,
                                      std::int16_t s2) {
    Trace("HandleSortRequest %d %d %d %d", type, p1, p2, n);
    // A playlist change just posted must reach the server before its lists are asked for again.
    for (;;) {
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_holdOffTimer.Elapsed() >= m_nHoldOffMs) {
                m_nHoldOffMs = 0;
                break;
            }
        }
        QMSleep(kHoldOffStepMs);
    }
    const CDBQueryClient asking{client, s1, s2, n};
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::shared_ptr<CSMS3Query> query;
    for (const auto& cached : m_cache)
        if (cached->IsType(type, p1, p2)) {
            query = cached;
            break;
        }
    const bool found = query != nullptr;
    if (!found) {
        query = std::make_shared<CSMS3Query>(type, p1, p2);
        m_pending.push_back(query);
        m_cache.push_back(query);
    } else if (query->State() == CSMS3Query::kNew || query->State() == CSMS3Query::kFailed) {
        if (std::find(m_pending.begin(), m_pending.end(), query) == m_pending.end()) m_pending.push_back(query);
    } else if (query->State() == CSMS3Query::kLoaded || query->State() == CSMS3Query::kSendable) {
        if (query->IsStale()) {
            TakeOut(query);
            query = std::make_shared<CSMS3Query>(type, p1, p2);
            m_pending.push_back(query);
            m_cache.push_back(query);
        } else if (client) {
            query->SendResults(asking, this);
        }
    }
    if (client) query->AttachClient(client, s1, s2, n);
    if (m_pCurrentQuery && m_pCurrentQuery != query) {
        m_pCurrentQuery->RemoveCommonClients(*query);
        const std::vector<CDBQueryClient> left = m_pCurrentQuery->Clients();
        const bool onlyThis = found && left.size() == 1 && left[0].pClient == client;
        if (left.empty() || onlyThis) m_pCurrentQuery->SetState(CSMS3Query::kDelete);
    }
    return 1;
}

int CSMS3Interface::PlaySelection(const std::string& stream, int type, int p1, int p2, int item, int replace) {
    if (type == 1 || type == 13 || p1 < 0) p1 = 0;
    if (p2 < 0) p2 = 0;
    std::shared_ptr<CSMS3Query> query = FindQuery(type, p1, p2);
    if (!query) return 0;
    std::unique_ptr<CDBQueryData> data;
    if (type == 0) {
        for (int i = 0; !data && i < query->NData(); ++i)
            if (auto candidate = query->Data(i); candidate && candidate->Third() == item) data = std::move(candidate);
    } else {
        data = query->Data(item);
    }
    if (!data) return 0;
    if (type == 6) {
        PostPage(SMS3Event({{"Command", "selecttheme"}, {"stream", stream}, {"idtheme", data->StringData()}}));
        return 1;
    }
    auto page = SMS3Event({{"Command", "Playselection"}, {"stream", stream}, {"Type", SelectionType(type)}});
    CXMLData* event = page->Element(0);
    if (replace) {
        event->AddChild("clearqueue", "TRUE");
        event->AddChild("skipsong", "TRUE");
    }
    event->AddChild("idselection", data->StringData());
    PostPage(std::move(page));
    return 1;
}
