/*
 * Links the sinks of a remote's windows with the core: records go in through CPK7ServerClient, and
 * those coming back are handed to the sinks whose id they name. A record is either delivered at
 * once or queued with QueueRecord, which also tells the remote that this client has work waiting.
 * Each ProcessNext call then delivers one record, oldest first.
 */
#include "drivers/pk7drv/pk7serverclient.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/runtime/serverhost.h"

CPK7SocketSink::CPK7SocketSink(CPK7ServerClient* client, bool registered) : m_pClient(client) {
    if (m_pClient && registered) Register();
}

CPK7SocketSink::~CPK7SocketSink() { Unregister(); }

void CPK7SocketSink::Register() {
    if (m_bRegistered || !m_pClient) return;
    m_nSinkID = m_pClient->AddSink(this);
    m_bRegistered = true;
}

void CPK7SocketSink::Unregister() {
    if (!m_bRegistered) return;
    if (m_pClient) m_pClient->RemoveSink(this);
    m_bRegistered = false;
}

void CPK7SocketSink::SetClient(CPK7ServerClient* client) {
    if (client == m_pClient) return;
    // Must come before the pointer changes, since Unregister takes the sink off the client that
    // m_pClient names.
    Unregister();
    m_pClient = client;
    if (m_pClient) Register();
}

CPK7ServerClient::CPK7ServerClient() : CServerClient(CServerHost::NewInnerClientID(), 1) {
    m_nClientType = kClientType;
    CServerHost::AddClient(this);
}

CPK7ServerClient::~CPK7ServerClient() {
    CServerHost::RemoveClient(this);
    for (CPK7Device* remote : m_remotes) remote->RemovePendingClient(this);
}

std::uint16_t CPK7ServerClient::AddSink(CPK7SocketSink* sink) {
    m_sinks.push_back(sink);
    return m_nNextSinkID++;
}

void CPK7ServerClient::RemoveSink(CPK7SocketSink* sink) {
    const auto at = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (at != m_sinks.end()) m_sinks.erase(at);
}

void CPK7ServerClient::DeliverRecord(CQMMSG* record) {
    if (!record) return;
    record->ResetRead();
    m_pCurrent = record;
    CServerHost::ProcessReceive(this);
    m_pCurrent = nullptr;
}

void CPK7ServerClient::QueueRecord(std::unique_ptr<CQMMSG> record, CPK7Device& remote) {
    if (!record) return;
    {
        std::lock_guard lock(m_queueLock);
        m_queue.push_back(std::move(record));
        if (std::find(m_remotes.begin(), m_remotes.end(), &remote) == m_remotes.end()) m_remotes.push_back(&remote);
    }
    remote.AddPendingClient(this);
}

bool CPK7ServerClient::ProcessNext() {
    std::unique_ptr<CQMMSG> record;
    {
        std::lock_guard lock(m_queueLock);
        if (m_queue.empty()) return false;
        record = std::move(m_queue.front());
        m_queue.pop_front();
    }
    // Runs with the lock released: a sink that gets an answer here may call QueueRecord, and a
    // std::mutex must not be locked twice by one thread.
    DeliverRecord(record.get());
    return true;
}

void CPK7ServerClient::Receive(const CQMMSG& msg) {
    CQMMSG copy(msg);
    // A copy, because OnRecord may add or remove sinks while the loop runs; a sink added meanwhile
    // does not get this record.
    const std::vector<CPK7SocketSink*> sinks = m_sinks;
    for (CPK7SocketSink* sink : sinks) {
        // A sink before it may have deleted it (a keypad view rebuilding its keys).
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end()) continue;
        // Only the low 16 bits of the sender id count: 65537 reaches sink 1.
        if (sink->SinkID() == static_cast<std::uint16_t>(copy.SenderID())) {
            copy.ResetRead();
            sink->OnRecord(&copy);
        }
    }
}
