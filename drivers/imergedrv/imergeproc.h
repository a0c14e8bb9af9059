#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/imergedrv/imergecommand.h"
#include "varkel/runtime/qmevent.h"

class CImergeDBProc;
class CImergeInterface;

// Work that must talk to the server in strict request and reply order: made on any thread,
// handed to a link, run once on the link's thread with its socket.
class CImergeProc {
public:
    CImergeProc() = default;
    virtual ~CImergeProc() = default;
    CImergeProc(const CImergeProc&) = delete;
    CImergeProc& operator=(const CImergeProc&) = delete;

    // The run: nonzero when it worked; 0 from a queued procedure ends the connection.
    virtual int DoProc(CImergeInterface* link, int socket) = 0;
    // After a successful run of a queued procedure, just before the link deletes it.
    virtual void FinishProc(CImergeInterface*) {}
    virtual int SendCommand(CImergeCommand* request);
    // Waits for the request's reply; copies it into reply when given.
    virtual int ReadResponse(CImergeCommand* request, CImergeCommand* reply);
    virtual int Exchange(CImergeCommand* request, CImergeCommand* reply);

protected:
    int Init(CImergeInterface* link, int socket);
    // The link's cached list, or one run now for this procedure alone; null when that run failed.
    std::shared_ptr<CImergeDBProc> CachedOrRun(int type, int p1, int p2);
    CImergeInterface* Link() const { return m_pLink; }
    int Socket() const { return m_nSocket; }

private:
    CImergeInterface* m_pLink = nullptr;
    int m_nSocket = -1;
};

// A received reply line kept whole: the text (null when empty) and its length.
class CImergeResponseBuffer {
public:
    CImergeResponseBuffer() = default;
    CImergeResponseBuffer(const char* data, int length) { SetData(data, length); }
    virtual ~CImergeResponseBuffer() = default;

    void SetData(const char* data, int length);
    const char* Text() const { return m_text ? m_text.get() : nullptr; }
    int Length() const { return m_nLength; }

private:
    std::unique_ptr<char[]> m_text;
    int m_nLength = 0;
};

// What a waiting thread and its exchange share: the reply and the event that says it came. Both
// sides hold it, so a waiter that gave up leaves nothing the procedure could write after release.
struct CImergeExchangeResult {
    CQMEvent done{false, false};
    std::mutex lock;
    CImergeResponseBuffer reply;
};

// One request whose reply a thread waits for.
class CImergeExchangeProc : public CImergeProc {
public:
    CImergeExchangeProc(std::unique_ptr<CImergeCommand> request, std::shared_ptr<CImergeExchangeResult> result)
        : m_request(std::move(request)), m_result(std::move(result)) {}

    int DoProc(CImergeInterface* link, int socket) override;

    // Queues the request on the link and waits up to timeoutMs for its reply line: nonzero with
    // the line in reply, 0 when the request failed or the time ran out.
    static int Request(CImergeInterface& link, std::unique_ptr<CImergeCommand> request, std::uint32_t timeoutMs,
                       std::string* reply);

private:
    std::unique_ptr<CImergeCommand> m_request;
    std::shared_ptr<CImergeExchangeResult> m_result;
};
