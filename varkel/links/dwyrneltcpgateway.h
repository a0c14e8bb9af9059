#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/qmsocket.h"
#include "varkel/links/dwyrnelcommunicatorclient.h"

// The content-service gateway on its host, reached over TCP: requests go out as the foundation's
// records, framed back to back; a reply comes back with its request's sender id and goes to the
// client that asked. Replies and time-outs are delivered on the gateway's own thread.
class CDwyrnelTcpGateway : public CDwyrnelGateway {
public:
    static constexpr std::uint16_t kDefaultPort = 18000;
    static constexpr const char* kSettingSection = "Dwyrnel";
    static constexpr const char* kHostSetting = "Host";

    // "host[:port]" of the setting; empty when none is set.
    static std::string HostSetting();

    explicit CDwyrnelTcpGateway(std::string host);
    ~CDwyrnelTcpGateway() override;
    CDwyrnelTcpGateway(const CDwyrnelTcpGateway&) = delete;
    CDwyrnelTcpGateway& operator=(const CDwyrnelTcpGateway&) = delete;

    void Call(CDwyrnelCommunicatorClient& client, const CQMMSG& request, int timeoutSeconds) override;
    void Forget(CDwyrnelCommunicatorClient& client) override;

private:
    struct Pending {
        CDwyrnelCommunicatorClient* client;
        std::int16_t sender;
        std::uint32_t sent;
        std::uint32_t timeoutMs;
    };
    void Run();
    bool SendWaiting();
    void ReceiveReplies();
    void Deliver(CQMMSG& reply);
    void ExpireDue();

    const std::string m_host;
    std::mutex m_mutex;  // guards the outbox and the pending requests
    std::vector<std::vector<std::uint8_t>> m_outbox;
    std::list<Pending> m_pending;
    // Held while a client hears of its reply or time-out, so that Forget waits for that to end.
    std::recursive_mutex m_delivering;
    std::atomic<bool> m_bStop{false};
    CQMSocket m_socket;  // the gateway thread's
    std::thread m_thread;
};
