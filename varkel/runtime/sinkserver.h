#pragma once
#include <cstdint>
#include <vector>

#include "varkel/runtime/qmcritical.h"

class CObjectSink;
class CQMMSG;
class CServerClient;

// The watchers of an object: (client, sink id) pairs that get its state records, and the objects
// inside the controller that follow it (told of each change by its flag bits).
class CSinkServer {
public:
    struct CSink {
        CServerClient* pClient;
        std::int16_t nSinkID;
    };

    CSinkServer() = default;
    CSinkServer(const CSinkServer&) = delete;
    CSinkServer& operator=(const CSinkServer&) = delete;
    // Its object sinks no longer follow it.
    virtual ~CSinkServer();

    void AddSink(CServerClient* client, std::int16_t sinkId);
    void RemoveSink(CServerClient* client, std::int16_t sinkId);
    // Every sink of a client that went away.
    void RemoveClient(CServerClient* client);
    bool HasSink(CServerClient* client, std::int16_t sinkId);
    int NSinks();
    CSink Sink(int i);
    // Sends msg to every sink through the server host; the number of sinks reached.
    int SendToSinks(CQMMSG& msg);

    void AddSink(CObjectSink* sink);
    // The first registration of the sink.
    void RemoveSink(CObjectSink* sink);
    int NObjectSinks();
    // Tells every object sink; the sum of their answers.
    int NotifyObjectSinks(int sender, int flags, void* data = nullptr);

    // Called after a sink was added, so the object can send its state to the new watcher.
    virtual void SinkAdded() {}

private:
    CQMCritical m_lock;
    std::vector<CSink> m_sinks;
    friend class CObjectSink;
    std::vector<CObjectSink*> m_objectSinks;
};
