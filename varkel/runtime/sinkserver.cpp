/*
 * Keeps two separate lists of watchers and passes changes on to them. Client pairs sit under each
 * server's own m_lock and are reached through CServerHost. Object sinks are linked in both
 * directions, server to sink and sink to server, under one mutex shared by all servers and sinks,
 * so whichever end is destroyed first can unhook itself from the other. Both sending paths copy
 * their list under the lock and call out after letting it go.
 */
#include "varkel/runtime/sinkserver.h"

#include <algorithm>
#include <mutex>

#include "common/qmmsg.h"
#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/serverhost.h"

void CSinkServer::AddSink(CServerClient* client, std::int16_t sinkId) {
    {
        CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
        // Duplicates are not filtered: a pair added twice gets each message twice, and one
        // RemoveSink drops both entries.
        m_sinks.push_back({client, sinkId});
    }
    // The pair is already listed and this call's hold on m_lock is over, so an override can send
    // state without making other threads wait for the lock.
    SinkAdded();
}

void CSinkServer::RemoveSink(CServerClient* client, std::int16_t sinkId) {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    m_sinks.erase(std::remove_if(m_sinks.begin(), m_sinks.end(),
                                 [&](const CSink& s) { return s.pClient == client && s.nSinkID == sinkId; }),
                  m_sinks.end());
}

void CSinkServer::RemoveClient(CServerClient* client) {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    std::erase_if(m_sinks, [&](const CSink& s) { return s.pClient == client; });
}

bool CSinkServer::HasSink(CServerClient* client, std::int16_t sinkId) {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    return std::any_of(m_sinks.begin(), m_sinks.end(), [&](const CSink& s) { return s.pClient == client && s.nSinkID == sinkId; });
}

int CSinkServer::NSinks() {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    return static_cast<int>(m_sinks.size());
}

CSinkServer::CSink CSinkServer::Sink(int i) {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    // The list may shrink between a caller's NSinks and this call, so an index out of range gives
    // a null client.
    return i >= 0 && i < static_cast<int>(m_sinks.size()) ? m_sinks[i] : CSink{nullptr, 0};
}

int CSinkServer::SendToSinks(CQMMSG& msg) {
    std::vector<CSink> sinks;
    {
        CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
        sinks = m_sinks;
    }
    int reached = 0;
    for (const CSink& sink : sinks) reached += CServerHost::SendToClient(sink.pClient, sink.nSinkID, msg);
    return reached;
}

namespace {

// Both sides of every object sink's registrations: a sink or a server may go first.
std::mutex g_objectSinks;

}  // namespace

CObjectSink::~CObjectSink() { LeaveAll(); }

void CObjectSink::LeaveAll() {
    std::lock_guard lock(g_objectSinks);
    for (CSinkServer* server : m_servers) std::erase(server->m_objectSinks, this);
    m_servers.clear();
}

CSinkServer::~CSinkServer() {
    std::lock_guard lock(g_objectSinks);
    for (CObjectSink* sink : m_objectSinks) {
        // A sink registered twice appears twice in m_objectSinks, so each pass takes out just one
        // back link.
        const auto at = std::find(sink->m_servers.begin(), sink->m_servers.end(), this);
        if (at != sink->m_servers.end()) sink->m_servers.erase(at);
    }
}

void CSinkServer::AddSink(CObjectSink* sink) {
    if (!sink) return;
    std::lock_guard lock(g_objectSinks);
    m_objectSinks.push_back(sink);
    sink->m_servers.push_back(this);
}

void CSinkServer::RemoveSink(CObjectSink* sink) {
    std::lock_guard lock(g_objectSinks);
    const auto at = std::find(m_objectSinks.begin(), m_objectSinks.end(), sink);
    if (at == m_objectSinks.end()) return;
    // One registration goes together with one back link, which keeps the counts on both sides
    // equal.
    m_objectSinks.erase(at);
    const auto back = std::find(sink->m_servers.begin(), sink->m_servers.end(), this);
    if (back != sink->m_servers.end()) sink->m_servers.erase(back);
}

int CSinkServer::NObjectSinks() {
    std::lock_guard lock(g_objectSinks);
    return static_cast<int>(m_objectSinks.size());
}

int CSinkServer::NotifyObjectSinks(int sender, int flags, void* data) {
    std::vector<CObjectSink*> sinks;
    {
        std::lock_guard lock(g_objectSinks);
        sinks = m_objectSinks;
    }
    int answers = 0;
    // g_objectSinks must be free here: it is not recursive, and a NotifyState that calls AddSink
    // or LeaveAll would lock it again.
    for (CObjectSink* sink : sinks) answers += sink->NotifyState(sender, flags, data);
    return answers;
}
