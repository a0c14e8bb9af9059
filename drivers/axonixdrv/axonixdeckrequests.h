#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/axonixdrv/axonixrequest.h"
#include "varkel/runtime/qmtimer.h"

class CAxonixInterface;
class CBridgeClient;
class CTraceProducer;

// What both components of a deck share: the server's and the deck's addresses, resolved from the
// link when a command needs them, and the queue of requests the component's thread sends. The
// deck's own page is on the server's address with its last number replaced by the deck number.
class CAxonixDeckRequests {
public:
    static constexpr std::uint32_t kResolveMs = 3000;

    CAxonixDeckRequests();

    // The Axonix link of the component's bridge, or null.
    static CAxonixInterface* LinkOf(const CBridgeClient& client);

    // The addresses are known, or were found now (at most every 3000 ms while missing); the
    // player id counts only where the server's play requests name it.
    bool Ready(const CBridgeClient& client, CTraceProducer& trace, bool needPlayerId);
    // The deck's address and player id are asked again at the next command.
    void Forget();

    // "ethernet_rc.cgi?%7Fsim_key=<key>" to the deck's page.
    void QueueKey(const std::string& key, int id);
    // A path to the server.
    void QueueServer(const std::string& path, int id, long track = 0);
    // The head of the queue, or null.
    std::unique_ptr<CAxonixRequest> Take();
    void Clear();

    std::string PlayerId();
    std::string DeckAddress();

private:
    void Resolve(const CBridgeClient& client, CTraceProducer& trace);
    void Queue(std::unique_ptr<CAxonixRequest> request);

    std::mutex m_lock;
    std::string m_playerId;
    std::string m_serverAddress;
    std::string m_deckAddress;
    int m_nServerPort = 8000;
    int m_nDeckPort = 2020;
    CQMTimer m_addressTimer;
    std::deque<std::unique_ptr<CAxonixRequest>> m_requests;
};
