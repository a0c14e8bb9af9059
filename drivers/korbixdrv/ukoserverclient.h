#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "varkel/runtime/serverclient.h"

class CQMMSG;
class CUKOServerClient;

// What a keypad page's window embeds to take records from the core: its sink id on its server
// client, registered for as long as the sink has the client.
class CUKOSocketSink {
public:
    explicit CUKOSocketSink(CUKOServerClient* client = nullptr);
    virtual ~CUKOSocketSink();
    CUKOSocketSink(const CUKOSocketSink&) = delete;
    CUKOSocketSink& operator=(const CUKOSocketSink&) = delete;

    virtual void OnRecord(CQMMSG*) {}
    // Moves the sink to another client (null: none), with a new id from it.
    void SetClient(CUKOServerClient* client);
    CUKOServerClient* Client() const { return m_pClient; }
    std::uint16_t SinkID() const { return m_nSinkID; }

private:
    CUKOServerClient* m_pClient;
    std::uint16_t m_nSinkID = 0;
};

// A client inside the controller that the core's server host treats like a connected panel: a
// keypad page's windows hand the core the panel's records through it, at once, and get the
// core's answers and state records at the sink whose id the record names.
class CUKOServerClient : public CServerClient {
public:
    CUKOServerClient();
    ~CUKOServerClient() override;

    // The next id, counting from 0; ids are not used again.
    std::uint16_t AddSink(CUKOSocketSink* sink);
    // Every entry of the sink.
    void RemoveSink(CUKOSocketSink* sink);
    // Hands the record to the core now; its answers reach the sinks before this returns.
    void DeliverRecord(CQMMSG* record);
    // The core's records to this client: to every sink of the record's sender id.
    void Receive(const CQMMSG& msg) override;
    CQMMSG* CurrentRecord() override { return m_pCurrent; }
    bool IsInner() const override { return true; }
    int NSinks() const { return static_cast<int>(m_sinks.size()); }

private:
    // By id, and each sink's ids: a music list holds a sink for each of up to 100,000 rows, which
    // must come and go, and take records, without a walk over all of them.
    std::multimap<std::uint16_t, CUKOSocketSink*> m_sinks;
    std::unordered_map<CUKOSocketSink*, std::vector<std::uint16_t>> m_idsOf;
    std::uint16_t m_nNextSinkID = 0;
    CQMMSG* m_pCurrent = nullptr;
};
