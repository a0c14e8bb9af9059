#include "drivers/korbixdrv/ukoserverclient.h"

#include "common/qmmsg.h"
#include "varkel/runtime/serverhost.h"

CUKOSocketSink::CUKOSocketSink(CUKOServerClient* client) : m_pClient(client) {
    if (m_pClient) m_nSinkID = m_pClient->AddSink(this);
}

CUKOSocketSink::~CUKOSocketSink() {
    if (m_pClient) m_pClient->RemoveSink(this);
}

void CUKOSocketSink::SetClient(CUKOServerClient* client) {
    if (client == m_pClient) return;
    if (m_pClient) m_pClient->RemoveSink(this);
    m_pClient = client;
    if (m_pClient) m_nSinkID = m_pClient->AddSink(this);
}

CUKOServerClient::CUKOServerClient() : CServerClient(CServerHost::NewInnerClientID(), 1) { CServerHost::AddClient(this); }

CUKOServerClient::~CUKOServerClient() { CServerHost::RemoveClient(this); }

std::uint16_t CUKOServerClient::AddSink(CUKOSocketSink* sink) {
    const std::uint16_t id = m_nNextSinkID++;
    m_sinks.emplace(id, sink);
    m_idsOf[sink].push_back(id);
    return id;
}

void CUKOServerClient::RemoveSink(CUKOSocketSink* sink) {
    const auto ids = m_idsOf.find(sink);
    if (ids == m_idsOf.end()) return;
    for (const std::uint16_t id : ids->second) {
        const auto [first, last] = m_sinks.equal_range(id);
        for (auto it = first; it != last; ++it)
            if (it->second == sink) {
                m_sinks.erase(it);
                break;
            }
    }
    m_idsOf.erase(ids);
}

void CUKOServerClient::DeliverRecord(CQMMSG* record) {
    if (!record) return;
    record->ResetRead();
    m_pCurrent = record;
    CServerHost::ProcessReceive(this);
    m_pCurrent = nullptr;
}

void CUKOServerClient::Receive(const CQMMSG& msg) {
    CQMMSG copy(msg);
    // A sink may leave while it takes the record.
    const auto sender = static_cast<std::uint16_t>(copy.SenderID());
    std::vector<CUKOSocketSink*> sinks;
    for (auto [it, last] = m_sinks.equal_range(sender); it != last; ++it) sinks.push_back(it->second);
    for (CUKOSocketSink* sink : sinks)
        if (m_idsOf.contains(sink) && sink->SinkID() == sender) {
            copy.ResetRead();
            sink->OnRecord(&copy);
        }
}
