#include "common/queryitem.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "common/tickdifference.h"

namespace {
CQMObList* g_pQueryList = nullptr;
}

CQueryItem::CQueryItem(CQMMSG* request, CQMMSG* reply)
    : m_pRequest(request), m_pReply(reply), m_dwTick(platform::TickCount()) {}

CQueryItem::~CQueryItem() {
    delete m_pRequest;
    delete m_pReply;
}

void QueryListCreate() {
    if (!QM_VERIFY(!g_pQueryList)) return;
    g_pQueryList = new CQMObList;
}

void QueryListDestroy() {
    QueryListClear();
    delete g_pQueryList;
    g_pQueryList = nullptr;
}

void QueryListClear() {
    if (!g_pQueryList) return;
    while (!g_pQueryList->IsEmpty()) delete static_cast<CQueryItem*>(g_pQueryList->RemoveHead());
}

CQueryItem* QueryListFind(const CQMMSG& request) {
    if (!g_pQueryList) return nullptr;
    for (CQMPos pos = g_pQueryList->GetHeadPosition(); pos;) {
        CQMPos at = pos;
        auto* item = static_cast<CQueryItem*>(g_pQueryList->GetNext(pos));
        if (!item->m_pRequest->IsEqual(request)) continue;
        if (TicksSince(item->m_dwTick) <= kQueryCacheLifeMs) return item;
        g_pQueryList->RemoveAt(at);
        delete item;
        return nullptr;
    }
    return nullptr;
}

int QueryListAdd(CQMMSG* request, CQMMSG* reply) {
    if (!g_pQueryList) return 0;
    while (g_pQueryList->GetCount() > kQueryCacheLimit) delete static_cast<CQueryItem*>(g_pQueryList->RemoveHead());
    g_pQueryList->AddTail(new CQueryItem(request, reply));
    return 1;
}

int QueryListCount() { return g_pQueryList ? g_pQueryList->GetCount() : 0; }
