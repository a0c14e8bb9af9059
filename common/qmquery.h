#pragma once
#include <cstdint>
#include <initializer_list>

#include "common/messagesink.h"
#include "common/qmstring.h"

class CQMMSG;

// A blocking request: sends a record with the query's own sink id and pumps the connection until
// the answer (message id + 1) comes back for that id or the time-out passes. With the cache flag,
// identical requests are answered from the process-wide reply cache for up to an hour.
class CQMQuery : public CMessageSink {
public:
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kPumpWaitMs = 50;

    explicit CQMQuery(int useCache = 0);
    ~CQMQuery() override;

    void SetTimeout(int ms) { m_nTimeout = ms; }
    int Send(CQMMSG* request);
    int WaitReply(CQMMSG** reply);
    // The reply stays the query's (or the cache's): read it before the next Ask.
    int Ask(CQMMSG** reply, CQMMSG* request);
    void OnMessage(CQMMSG* record) override;

    // Typed forms: the request carries the items in the order given; 1 on success.
    int Request(std::int16_t messageId, std::initializer_list<int> ints = {});
    int Request(std::int16_t messageId, const CQMString& text);
    int AskReply(CQMMSG** reply, std::int16_t messageId, std::initializer_list<int> ints);
    int AskReply(CQMMSG** reply, std::int16_t messageId, std::initializer_list<int> ints, const CQMString& text);
    int AskInt(int* result, std::int16_t messageId, std::initializer_list<int> ints = {});
    int AskInt(int* result, std::int16_t messageId, std::initializer_list<int> ints, const CQMString& text);
    int AskString(CQMString& result, std::int16_t messageId, std::initializer_list<int> ints = {});

private:
    void Unregister();
    void DropReply();
    int Finish(CQMMSG** reply);

    int m_nTimeout = kDefaultTimeoutMs;
    int m_bOwnsReply = 0;
    int m_bWaiting = 0;
    CQMMSG* m_pRequest = nullptr;
    CQMMSG* m_pReply = nullptr;
    std::int16_t m_nExpectedID = 0;
    int m_bSent = 0;
    int m_bUseCache = 0;
};
