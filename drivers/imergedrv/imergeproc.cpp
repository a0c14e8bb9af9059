/*
 * Gives procedures their access to the link: Init stores the link and socket, and the send, read
 * and list helpers work through them, failing when there is no link. CImergeExchangeProc builds on
 * this to serve a thread that waits elsewhere. Request queues the procedure, DoProc fills the
 * shared result under its lock and sets the event, and the waiter then copies the reply under the
 * same lock.
 */
#include "drivers/imergedrv/imergeproc.h"

#include <cstring>

#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergeinterface.h"

// Only the link is checked; procedures that need a valid socket test for a negative one
// themselves.
int CImergeProc::Init(CImergeInterface* link, int socket) {
    m_pLink = link;
    m_nSocket = socket;
    return link ? 1 : 0;
}

std::shared_ptr<CImergeDBProc> CImergeProc::CachedOrRun(int type, int p1, int p2) {
    if (!m_pLink) return nullptr;
    if (auto cached = m_pLink->FindQuery(type, p1, p2)) return cached;
    // The new list is not added to the link's cache, so the caller's pointer alone keeps it alive.
    auto local = m_pLink->NewQuery(type, p1, p2);
    return local->DoProc(m_pLink, m_nSocket) ? local : nullptr;
}

int CImergeProc::SendCommand(CImergeCommand* request) { return m_pLink ? m_pLink->SendCommand(m_nSocket, request) : 0; }

int CImergeProc::ReadResponse(CImergeCommand* request, CImergeCommand* reply) {
    return m_pLink ? m_pLink->ReadResponse(m_nSocket, request, reply) : 0;
}

int CImergeProc::Exchange(CImergeCommand* request, CImergeCommand* reply) {
    return SendCommand(request) && ReadResponse(request, reply) ? 1 : 0;
}

void CImergeResponseBuffer::SetData(const char* data, int length) {
    // The old text is released first, so data must not point into this buffer.
    m_text.reset();
    m_nLength = 0;
    if (!data || length < 1) return;
    m_text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    std::memcpy(m_text.get(), data, static_cast<std::size_t>(length));
    m_text[static_cast<std::size_t>(length)] = 0;
    m_nLength = length;
}

int CImergeExchangeProc::DoProc(CImergeInterface* link, int socket) {
    CImergeCommand reply;
    const bool ok = Init(link, socket) && SendCommand(m_request.get()) && ReadResponse(m_request.get(), &reply);
    m_request.reset();
    std::lock_guard<std::mutex> lock(m_result->lock);
    // The event is not set on failure, so the waiter learns of it by running out its timeout.
    if (!ok) {
        m_result->reply.SetData(nullptr, 0);
        return 0;
    }
    m_result->reply.SetData(reply.Text(), reply.Length());
    m_result->done.Set();
    return 1;
}

int CImergeExchangeProc::Request(CImergeInterface& link, std::unique_ptr<CImergeCommand> request,
                                 std::uint32_t timeoutMs, std::string* reply) {
    auto result = std::make_shared<CImergeExchangeResult>();
    link.QueueProc(std::make_unique<CImergeExchangeProc>(std::move(request), result));
    // Must not be called on the link's own thread: the wait would block the very thread that has
    // to run the queued procedure.
    if (!result->done.Wait(timeoutMs)) return 0;
    std::lock_guard<std::mutex> lock(result->lock);
    if (reply) reply->assign(result->reply.Text() ? result->reply.Text() : "", static_cast<std::size_t>(result->reply.Length()));
    return 1;
}
