// The client server's inner clients: objects inside the controller (a remote's page windows) that
// send the panels' records. Each gets a link of its own, as a logged-in panel has, so that every
// answerer and service serves it unchanged; what the link is sent, answers and later pushes
// alike, goes on to the inner client.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "common/qmmsg.h"
#include "platform/clock.h"
#include "varkel/panels/clientserver.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

bool CClientServer::AnswerInner(CServerClient& client, CQMMSG& record) {
    if (std::this_thread::get_id() == m_thread.get_id()) return AnswerInnerHere(client, record);
    InnerRequest request{&client, &record};
    std::unique_lock lock(m_innerMutex);
    if (m_bStop || !m_thread.joinable()) return false;
    m_innerRequests.push_back(&request);
    m_wake.Signal();
    const bool done = m_innerDone.wait_for(lock, std::chrono::milliseconds(kInnerWaitMs), [&] { return request.done || m_bStop; });
    if (!request.done) std::erase(m_innerRequests, &request);
    if (!done) CSystem::Report("client server: record %d of an inner client not answered in time", record.MessageID());
    return request.done && request.answered;
}

void CClientServer::InnerClientGone(CServerClient* client) {
    std::lock_guard lock(m_innerMutex);
    const auto found = m_innerLinks.find(client);
    if (found == m_innerLinks.end()) return;
    // No push reaches the link once this returns; the services hear of it on the server's thread.
    CServerHost::RemoveClient(&found->second->Client());
    m_innerGone.push_back(std::move(found->second));
    m_innerLinks.erase(found);
    m_wake.Signal();
}

void CClientServer::ServeInner() {
    std::vector<InnerRequest*> requests;
    std::vector<std::unique_ptr<CClientLink>> gone;
    {
        std::lock_guard lock(m_innerMutex);
        requests.swap(m_innerRequests);
        gone.swap(m_innerGone);
    }
    for (const auto& link : gone)
        for (CPanelService* service : m_services) service->ClientGone(&link->Client());
    for (InnerRequest* request : requests) {
        const bool answered = CServerHost::IsExistingClient(request->client) && AnswerInnerHere(*request->client, *request->record);
        std::lock_guard lock(m_innerMutex);
        request->answered = answered;
        request->done = true;
    }
    if (!requests.empty()) m_innerDone.notify_all();
}

bool CClientServer::AnswerInnerHere(CServerClient& client, CQMMSG& record) {
    if (m_answerers.find(record.MessageID()) == m_answerers.end()) return false;
    CClientLink* link = nullptr;
    {
        std::lock_guard lock(m_innerMutex);
        std::unique_ptr<CClientLink>& slot = m_innerLinks[&client];
        if (!slot) {
            // Pushes reach the link's client on any thread; they go on at once.
            slot = std::make_unique<CClientLink>(client.ID(), m_accounts, nullptr, platform::TickCount(),
                                                 [&slot, &client] { Forward(*slot, client); });
            slot->Client().m_nClientType = client.m_nClientType;
            CServerHost::AddClient(&slot->Client());
        }
        link = slot.get();
    }
    // Only this thread ends a link, so it outlives its answer.
    Dispatch(*link, record);
    Forward(*link, client);
    return true;
}

void CClientServer::Forward(CClientLink& link, CServerClient& client) {
    const std::vector<std::uint8_t> bytes = link.TakeOutput();
    std::size_t at = 0;
    while (at + sizeof(QMT_HEADER) <= bytes.size()) {
        QMT_HEADER header;
        std::memcpy(&header, bytes.data() + at, sizeof header);
        const std::size_t size = sizeof header + static_cast<std::size_t>(std::max(header.nDataSize, 0));
        if (at + size > bytes.size()) break;
        // A copy of its own, aligned for the record's fields.
        const std::vector<std::uint8_t> one(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        client.Receive(CQMMSG(reinterpret_cast<const QMT_HEADER*>(one.data())));
        at += size;
    }
}
