#include "brevant/core/tabprefetch.h"

#include "common/qmmsg.h"

namespace {

struct Request {
    std::int16_t messageId = 0;  // 0: none
    int count = 0;
    int ints[2] = {};
};

struct KindRequests {
    Request first;
    Request second;
};

// By tab kind: the main tab of type 5000 + kind.
KindRequests RequestsOf(int kind) {
    switch (kind) {
        case 0: return {{9621, 1, {0}}, {}};  // home
        case 1: return {{1005, 1, {1}}, {}};  // security
        case 2: return {{2010, 1, {0}}, {2006}};  // climate
        case 5: return {{3010}, {}};  // lighting
        case 6: return {{4460}, {4070}};  // media
        case 7: return {{5040}, {}};  // messaging
        case 8: return {{12005}, {12021}};  // irrigation
        case 9: return {{6008}, {}};  // video
        case 10: return {{12532, 2, {0, 0}}, {}};  // pool and spa
        case 11: return {{11016, 2, {1, 0}}, {}};  // photos
        default: return {};
    }
}

// Sent without waiting: the reply is kept by the query when it comes.
std::unique_ptr<CQMQuery> SendRequest(const Request& request, int timeoutMs) {
    if (request.messageId == 0) return nullptr;
    auto query = std::make_unique<CQMQuery>();
    if (timeoutMs) query->SetTimeout(timeoutMs);
    CQMMSG record(0, request.messageId);
    for (int i = 0; i < request.count; ++i) record.PutInt(request.ints[i]);
    query->Send(&record);
    return query;
}

}  // namespace

CTabPrefetch::CTabPrefetch(int kind, const CQMString& name) : m_nKind(kind), m_strName(name) {
    const KindRequests requests = RequestsOf(kind);
    const int timeoutMs = kind == 11 ? kPhotosTimeoutMs : 0;
    m_pFirstQuery = SendRequest(requests.first, timeoutMs);
    m_pSecondQuery = SendRequest(requests.second, timeoutMs);
}

CTabPrefetch::~CTabPrefetch() = default;
