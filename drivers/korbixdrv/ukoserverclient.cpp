#include "drivers/korbixdrv/ukoserverclient.h"

#include <algorithm>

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
    m_sinks.push_back(sink);
    return m_nNextSinkID++;
}

void CUKOServerClient::RemoveSink(CUKOSocketSink* sink) { std::erase(m_sinks, sink); }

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
    const std::vector<CUKOSocketSink*> sinks = m_sinks;
    const auto sender = static_cast<std::uint16_t>(copy.SenderID());
    for (CUKOSocketSink* sink : sinks)
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end() && sink->SinkID() == sender) {
            copy.ResetRead();
            sink->OnRecord(&copy);
        }
}
