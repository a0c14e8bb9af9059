#include "varkel/runtime/sinkserver.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/serverhost.h"

void CSinkServer::AddSink(CServerClient* client, std::int16_t sinkId) {
    {
        CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
        m_sinks.push_back({client, sinkId});
    }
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

void CSinkServer::AddSink(CObjectSink* sink) {
    if (!sink) return;
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    m_objectSinks.push_back(sink);
}

void CSinkServer::RemoveSink(CObjectSink* sink) {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    const auto at = std::find(m_objectSinks.begin(), m_objectSinks.end(), sink);
    if (at != m_objectSinks.end()) m_objectSinks.erase(at);
}

int CSinkServer::NObjectSinks() {
    CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
    return static_cast<int>(m_objectSinks.size());
}

int CSinkServer::NotifyObjectSinks(int sender, int flags, void* data) {
    std::vector<CObjectSink*> sinks;
    {
        CQMCriticalLock lock(m_lock, "sinkserver", __LINE__);
        sinks = m_objectSinks;
    }
    int answers = 0;
    for (CObjectSink* sink : sinks) answers += sink->NotifyState(sender, flags, data);
    return answers;
}
