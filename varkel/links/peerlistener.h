#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "platform/socketreadiness.h"

class CDeviceInterface;
struct CHouseTcp;

// The listener the house gives a link for the parties that pass lines through it to its bus: what
// a connected peer sends reaches the link's HandlePeerSendData with the peer's socket, on which
// the link answers it. At most kMaxPeers at a time; a peer beyond them, or one that closes or
// breaks its link, is dropped. It runs on a thread of its own, or in the steps of a test.
class CPeerListener {
public:
    static constexpr int kMaxPeers = 8;
    static constexpr int kWaitMs = 200;

    CPeerListener(CDeviceInterface* link, const CHouseTcp& address);
    ~CPeerListener();
    CPeerListener(const CPeerListener&) = delete;
    CPeerListener& operator=(const CPeerListener&) = delete;

    // False when the address could not be listened on (taken, or not this host's).
    bool Listening() const { return m_listen != platform::kNoSocket; }
    void Start();
    void Stop();
    // A test's step, unless the listener runs on its thread: one pass that waits for nothing.
    void Step();

private:
    // Takes a new peer and what the peers sent, waiting up to waitMs for either.
    void Pass(int waitMs);
    void Accept();
    void Receive(platform::SocketHandle peer);
    void Drop(platform::SocketHandle peer);

    CDeviceInterface* m_pLink;
    platform::SocketHandle m_listen = platform::kNoSocket;
    std::vector<platform::SocketHandle> m_peers;
    platform::SocketReadiness m_ready;
    std::vector<platform::SocketEvent> m_events;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
