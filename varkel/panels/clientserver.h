#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "platform/socketreadiness.h"
#include "platform/wakeevent.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/loginaccounts.h"
#include "varkel/panels/panelservice.h"
#include "varkel/runtime/serverhost.h"

class CQMMSG;

// The controller's client server: panels and tablet monitors connect to its TCP port, greet,
// log in with the challenge, and then send requests that the answerers and services registered here
// serve.
// It answers the UDP ping by which clients find a controller by system name. One thread of its
// own runs every link; a link that misbehaves is closed alone. Each pass waits once on every
// socket (epoll) and serves only the ready ones: from each it takes at most one read
// (kReadChunk), so a client that floods cannot starve the others, and to each client it writes
// what its records left, in one write.
//
// Settings (gateway section "ClientServer"): "BasePort" (TCP, default 80), "PingPort" (UDP,
// default 444), "Address" (dotted address to listen on, default every interface), "SystemName"
// (default "Quillmont"). The accounts are CLoginAccounts'.
class CClientServer : public CServerHost::CInnerHost {
public:
    static constexpr int kMaxClients = 64;
    // A client that lets more than this pile up unread is dropped (the largest download fits).
    static constexpr std::size_t kMaxPendingBytes = 160 * 1024 * 1024;
    static constexpr int kReadChunk = 65536;
    // A logged-in client's host that leaves the controller's bytes unacknowledged this long is
    // gone (its cable pulled, its power off) and its link ends. With the controller's own
    // keep-alive after 7500 ms of silence there are always such bytes to wait on, so a gone host
    // is noticed at most 27.5 s after its last word; a program that ends, however it ends, at
    // once, as its system closes the socket. A living client's system acknowledges even while
    // the client waits on an answer (up to 30 s), which silence alone could not tell apart.
    static constexpr std::uint32_t kDeadPeerMs = 20000;
    static constexpr std::uint16_t kDefaultBasePort = 80;
    static constexpr std::uint16_t kDefaultPingPort = 444;
    static constexpr const char* kDefaultSystemName = "Quillmont";

    struct Settings {
        platform::SocketAddress listen;   // port 0: a free port
        std::uint16_t pingPort = kDefaultPingPort;  // 0: a free port
        std::string systemName = kDefaultSystemName;
    };
    static Settings ReadSettings();

    // An answerer gets each record of its id from a logged-in client and sends on the link.
    using Answerer = std::function<void(CClientLink& link, CQMMSG& record)>;

    CClientServer();
    ~CClientServer();
    CClientServer(const CClientServer&) = delete;
    CClientServer& operator=(const CClientServer&) = delete;

    void SetAnswerer(std::int16_t messageId, Answerer answerer);
    // The service answers its records, ticks at every pass and hears of every client gone; added
    // before Start, after the house is built, and outliving the server's running.
    void AddService(CPanelService& service);
    // The tabs the services list now, in the order they were added: a tab comes as soon as the
    // house holds what it shows, as when a network's discovery makes the first thermostat.
    std::vector<PanelTab> ServiceTabs() const;
    bool Start(const Settings& settings);
    void Stop();

    // Makes the server's thread run a pass at once (a push noted on another thread, news from the
    // devices that may change what the panels show without a push).
    void Wake();

    // Clients inside the controller (a remote's pages) get the answers a panel gets: their
    // records are answered on the server's thread while the caller waits (at most kInnerWaitMs).
    static constexpr std::uint32_t kInnerWaitMs = 5000;
    bool AnswerInner(CServerClient& client, CQMMSG& record) override;
    void InnerClientGone(CServerClient* client) override;

    std::uint16_t Port() const { return m_nPort; }
    std::uint16_t PingPort() const { return m_nPingPort; }
    int ClientCount() const { return m_nClients.load(); }

private:
    struct Link {
        platform::SocketHandle socket;
        std::unique_ptr<CClientLink> link;
        std::vector<std::uint8_t> pending;  // what the client has not taken yet
        std::size_t sent = 0;               // of pending
        bool hosted = false;                // reachable by the core's sends, once logged in
        bool waitsToWrite = false;          // the readiness wait reports it writable
    };

    void Run();
    // True when the pass had news.
    bool Pass(const std::vector<platform::SocketEvent>& events);
    void Accept(std::uint32_t now);
    void AnswerPing();
    bool ReadLink(Link& link, std::uint32_t now);
    bool WriteLink(int id, Link& link, std::uint32_t now);
    bool SocketFailed(Link& link);
    void CloseLink(Link& link);
    void Dispatch(CClientLink& link, CQMMSG& record);
    // Inner clients (clientserverinner.cpp): each has a link of its own whose output goes to it.
    struct InnerRequest {
        CServerClient* client;
        CQMMSG* record;
        bool done = false;
        bool answered = false;
    };
    void ServeInner();
    bool AnswerInnerHere(CServerClient& client, CQMMSG& record);
    static void Forward(CClientLink& link, CServerClient& client);

    Settings m_settings;
    CLoginAccounts m_accounts;
    std::map<std::int16_t, Answerer> m_answerers;
    std::set<std::int16_t> m_unknownTraced;
    std::vector<CPanelService*> m_services;
    // Pushes from other threads end the readiness wait.
    platform::WakeEvent m_wake;
    platform::SocketReadiness m_readiness;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    platform::SocketHandle m_hPing = platform::kNoSocket;
    std::uint16_t m_nPort = 0;
    std::uint16_t m_nPingPort = 0;
    std::map<int, Link> m_links;  // by client id, the key of its socket in the wait
    int m_nNextClientID = 1;
    bool m_bDispatched = false;  // in this pass
    std::atomic<int> m_nClients{0};
    std::mutex m_innerMutex;
    std::condition_variable m_innerDone;
    std::vector<InnerRequest*> m_innerRequests;
    std::map<CServerClient*, std::unique_ptr<CClientLink>> m_innerLinks;
    // Links of inner clients that went, for the services to hear of on the server's thread.
    std::vector<std::unique_ptr<CClientLink>> m_innerGone;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
