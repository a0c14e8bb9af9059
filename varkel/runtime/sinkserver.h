#pragma once
#include <cstdint>
#include <vector>

#include "varkel/runtime/qmcritical.h"

class CQMMSG;
class CServerClient;

// The watchers of an object: (client, sink id) pairs that get its state records.
class CSinkServer {
public:
    struct CSink {
        CServerClient* pClient;
        std::int16_t nSinkID;
    };

    CSinkServer() = default;
    virtual ~CSinkServer() = default;

    void AddSink(CServerClient* client, std::int16_t sinkId);
    void RemoveSink(CServerClient* client, std::int16_t sinkId);
    // Every sink of a client that went away.
    void RemoveClient(CServerClient* client);
    bool HasSink(CServerClient* client, std::int16_t sinkId);
    int NSinks();
    CSink Sink(int i);
    // Sends msg to every sink through the server host; the number of sinks reached.
    int SendToSinks(CQMMSG& msg);

    // Called after a sink was added, so the object can send its state to the new watcher.
    virtual void SinkAdded() {}

private:
    CQMCritical m_lock;
    std::vector<CSink> m_sinks;
};
