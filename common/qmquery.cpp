#include "common/qmquery.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/queryitem.h"
#include "common/tickdifference.h"

namespace {
CQMMSG MakeRequest(std::int16_t messageId, std::initializer_list<int> ints) {
    CQMMSG request(0, messageId);
    for (int value : ints) request.PutInt(value);
    return request;
}
}  // namespace

CQMQuery::CQMQuery(int useCache) : m_bUseCache(useCache) {}

CQMQuery::~CQMQuery() {
    DropReply();
    delete m_pRequest;
    Unregister();
}

void CQMQuery::Unregister() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CQMQuery::DropReply() {
    if (m_bOwnsReply) delete m_pReply;
    m_pReply = nullptr;
    m_bOwnsReply = 0;
}

int CQMQuery::Send(CQMMSG* request) {
    CQMServer* server = GetServer();
    if (!server || !request || !server->IsConnected()) return 0;
    if (m_bUseCache) {
        if (CQueryItem* item = QueryListFind(*request)) {
            DropReply();
            m_pReply = item->m_pReply;
            m_bSent = 1;
            return 1;
        }
        QM_VERIFY(!m_pRequest);
        delete m_pRequest;
        m_pRequest = request->CreateCopy();
    }
    server->AddSink(this);
    m_bWaiting = 1;
    request->SetSenderID(ID());
    if (!server->Send(request)) {
        Unregister();
        return 0;
    }
    m_nExpectedID = static_cast<std::int16_t>(request->MessageID() + 1);
    m_bSent = 1;
    return 1;
}

// Hands the reply out; a fresh answer to a cacheable request moves into the cache.
int CQMQuery::Finish(CQMMSG** reply) {
    m_pReply->ResetRead();
    if (reply) *reply = m_pReply;
    if (m_bUseCache && m_pRequest && m_bOwnsReply) {
        // Without a cache the reply stays the query's.
        if (QueryListAdd(m_pRequest, m_pReply))
            m_bOwnsReply = 0;
        else
            delete m_pRequest;
        m_pRequest = nullptr;
    }
    return 1;
}

int CQMQuery::WaitReply(CQMMSG** reply) {
    CQMServer* server = GetServer();
    if (!m_bSent || !server) return 0;
    m_bSent = 0;
    std::uint32_t start = platform::TickCount();
    if (m_pReply) return Finish(reply);
    m_bWaiting = 1;
    for (;;) {
        if (TicksSince(start) > static_cast<std::uint32_t>(m_nTimeout)) {
            Unregister();
            return 0;
        }
        if (!m_bWaiting) {
            Unregister();
            if (!m_pReply || m_pReply->MessageID() != m_nExpectedID) return 0;
            return Finish(reply);
        }
        if (server->ProcessMessages(nullptr, ID(), kPumpWaitMs) == 0) {
            Unregister();
            return 0;
        }
    }
}

int CQMQuery::Ask(CQMMSG** reply, CQMMSG* request) {
    DropReply();
    return Send(request) && WaitReply(reply);
}

void CQMQuery::OnMessage(CQMMSG* record) {
    if (!record || record->SenderID() == kBroadcastSender) return;
    DropReply();
    m_pReply = record->CreateCopy();
    m_bOwnsReply = 1;
    m_bWaiting = 0;
    Unregister();
}

int CQMQuery::Request(std::int16_t messageId, std::initializer_list<int> ints) {
    CQMMSG request = MakeRequest(messageId, ints);
    return Ask(nullptr, &request);
}

int CQMQuery::Request(std::int16_t messageId, const CQMString& text) {
    CQMMSG request(0, messageId);
    request.PutString(text);
    return Ask(nullptr, &request);
}

int CQMQuery::AskReply(CQMMSG** reply, std::int16_t messageId, std::initializer_list<int> ints) {
    CQMMSG request = MakeRequest(messageId, ints);
    return Ask(reply, &request);
}

int CQMQuery::AskReply(CQMMSG** reply, std::int16_t messageId, std::initializer_list<int> ints, const CQMString& text) {
    CQMMSG request = MakeRequest(messageId, ints);
    request.PutString(text);
    return Ask(reply, &request);
}

int CQMQuery::AskInt(int* result, std::int16_t messageId, std::initializer_list<int> ints) {
    CQMMSG* reply = nullptr;
    std::int32_t value = 0;
    if (!AskReply(&reply, messageId, ints) || !reply->GetInt(&value)) return 0;
    if (result) *result = value;
    return 1;
}

int CQMQuery::AskInt(int* result, std::int16_t messageId, std::initializer_list<int> ints, const CQMString& text) {
    CQMMSG* reply = nullptr;
    std::int32_t value = 0;
    if (!AskReply(&reply, messageId, ints, text) || !reply->GetInt(&value)) return 0;
    if (result) *result = value;
    return 1;
}

int CQMQuery::AskString(CQMString& result, std::int16_t messageId, std::initializer_list<int> ints) {
    CQMMSG* reply = nullptr;
    return AskReply(&reply, messageId, ints) && reply->GetString(result);
}
