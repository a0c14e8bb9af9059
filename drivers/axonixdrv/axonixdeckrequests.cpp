#include "drivers/axonixdrv/axonixdeckrequests.h"

#include "drivers/axonixdrv/axonixinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// The first command asks at once, as if the pause had passed since the start.
CAxonixDeckRequests::CAxonixDeckRequests() { m_addressTimer.SetElapsed(static_cast<std::int32_t>(kResolveMs) + 1); }

CAxonixInterface* CAxonixDeckRequests::LinkOf(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<CAxonixInterface*>(bridge->DeviceInterface()) : nullptr;
}

bool CAxonixDeckRequests::Ready(const CBridgeClient& client, CTraceProducer& trace, bool needPlayerId) {
    const auto missing = [&] {
        std::lock_guard<std::mutex> lock(m_lock);
        return (needPlayerId && m_playerId.empty()) || m_serverAddress.empty() || m_deckAddress.empty();
    };
    if (!missing()) return true;
    bool due;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        due = m_addressTimer.Elapsed() > kResolveMs;
        if (due) m_addressTimer.Restart();
    }
    if (due) Resolve(client, trace);
    return !missing();
}

void CAxonixDeckRequests::Resolve(const CBridgeClient& client, CTraceProducer& trace) {
    CAxonixInterface* link = LinkOf(client);
    if (!link || !link->NetworkBridge()) return;
    const std::string server = link->ServerAddress();
    const std::size_t dot = server.rfind('.');
    std::string playerId = link->DeckPlayerId(client.DeviceNetID());
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_serverAddress = server;
        m_nServerPort = link->Port();
        m_deckAddress = dot == std::string::npos ? std::string() : server.substr(0, dot + 1) + std::to_string(client.DeviceNetID());
        m_nDeckPort = link->Settings().Int("DeckPort");
        m_playerId = playerId;
    }
    if (trace.TraceOn()) trace.Trace("Found IP,Mac: %s  %s", server.c_str(), playerId.c_str());
}

void CAxonixDeckRequests::Forget() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_deckAddress.clear();
    m_playerId.clear();
}

void CAxonixDeckRequests::Queue(std::unique_ptr<CAxonixRequest> request) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.push_back(std::move(request));
}

void CAxonixDeckRequests::QueueKey(const std::string& key, int id) {
    std::string host;
    int port;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        host = m_deckAddress;
        port = m_nDeckPort;
    }
    Queue(std::make_unique<CAxonixRequest>(host, port, "ethernet_rc.cgi?%7Fsim_key=" + key, id));
}

void CAxonixDeckRequests::QueueServer(const std::string& path, int id, long track) {
    std::string host;
    int port;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        host = m_serverAddress;
        port = m_nServerPort;
    }
    Queue(std::make_unique<CAxonixRequest>(host, port, path, id, track));
}

std::unique_ptr<CAxonixRequest> CAxonixDeckRequests::Take() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_requests.empty()) return nullptr;
    std::unique_ptr<CAxonixRequest> head = std::move(m_requests.front());
    m_requests.pop_front();
    return head;
}

void CAxonixDeckRequests::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.clear();
}

std::string CAxonixDeckRequests::PlayerId() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_playerId;
}

std::string CAxonixDeckRequests::DeckAddress() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_deckAddress;
}
