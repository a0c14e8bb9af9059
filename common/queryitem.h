#pragma once
#include <cstdint>

class CQMMSG;

// One entry of the reply cache: a request and the reply it got, both owned, and when it was stored.
class CQueryItem {
public:
    CQueryItem(CQMMSG* request, CQMMSG* reply);
    CQueryItem(const CQueryItem&) = delete;
    CQueryItem& operator=(const CQueryItem&) = delete;
    virtual ~CQueryItem();

    CQMMSG* m_pRequest;
    CQMMSG* m_pReply;
    std::uint32_t m_dwTick;
};

// The process-wide reply cache. Until the program creates it, every operation does nothing.
inline constexpr std::uint32_t kQueryCacheLifeMs = 3600000;
inline constexpr int kQueryCacheLimit = 100;

void QueryListCreate();
void QueryListDestroy();
void QueryListClear();
// The entry whose request equals this one and is at most an hour old; a stale match is removed.
CQueryItem* QueryListFind(const CQMMSG& request);
// Takes ownership of both records and answers 1; without a cache (never created) it takes
// neither and answers 0, so that a reply already handed out stays alive.
int QueryListAdd(CQMMSG* request, CQMMSG* reply);
int QueryListCount();
