#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "varkel/runtime/serverclient.h"

class CPK7Device;
class CPK7ServerClient;
class CQMMSG;

// What a remote page's window embeds to take records from the core: its sink id on its server
// client, which records addressed to that id reach.
class CPK7SocketSink {
public:
    explicit CPK7SocketSink(CPK7ServerClient* client = nullptr, bool registered = true);
    virtual ~CPK7SocketSink();
    CPK7SocketSink(const CPK7SocketSink&) = delete;
    CPK7SocketSink& operator=(const CPK7SocketSink&) = delete;

    virtual void OnRecord(CQMMSG*) {}
    void Register();
    void Unregister();
    // Moves the sink to another client (null: none), with a new id from it.
    void SetClient(CPK7ServerClient* client);
    CPK7ServerClient* Client() const { return m_pClient; }
    std::uint16_t SinkID() const { return m_nSinkID; }
    bool IsRegistered() const { return m_bRegistered; }

private:
    CPK7ServerClient* m_pClient;
    std::uint16_t m_nSinkID = 0;
    bool m_bRegistered = false;
};

// A client inside the controller that the core's server host treats like a connected panel: a
// remote page's windows send the panel's records through it and get the core's answers and state
// records at the sink whose id the record names.
class CPK7ServerClient : public CServerClient {
public:
    // A panel's client type, which the core's answerers look at.
    static constexpr int kClientType = 17;

    CPK7ServerClient();
    ~CPK7ServerClient() override;

    // The next id, counting from 0; ids are not used again.
    std::uint16_t AddSink(CPK7SocketSink* sink);
    void RemoveSink(CPK7SocketSink* sink);
    // Hands the record to the core now; its answers reach the sinks before this returns.
    void DeliverRecord(CQMMSG* record);
    // Hands it over on the core's next idle pass (the remote's OnComponentIdle); owned.
    void QueueRecord(std::unique_ptr<CQMMSG> record, CPK7Device& remote);
    // Delivers the oldest queued record; false when none waited.
    bool ProcessNext();
    // The core's records to this client: to every sink of the record's sender id.
    void Receive(const CQMMSG& msg) override;
    CQMMSG* CurrentRecord() override { return m_pCurrent; }
    bool IsInner() const override { return true; }

private:
    std::vector<CPK7SocketSink*> m_sinks;
    std::uint16_t m_nNextSinkID = 0;
    std::mutex m_queueLock;
    std::deque<std::unique_ptr<CQMMSG>> m_queue;
    CQMMSG* m_pCurrent = nullptr;
    std::vector<CPK7Device*> m_remotes;
};
