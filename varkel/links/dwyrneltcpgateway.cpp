/*
 * Carries requests to the gateway host on a single thread, which in each pass sends what is
 * queued, takes in replies and then expires overdue requests. Call only queues, from any thread,
 * under m_mutex. Client handlers run with m_delivering held but m_mutex free, so a handler may
 * itself call Call or Forget. Where both locks are needed, m_delivering is taken first; the
 * reverse order could deadlock.
 */
#include "varkel/links/dwyrneltcpgateway.h"

#include <chrono>
#include <cstring>

#include "common/qmregistry.h"
#include "platform/clock.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {
constexpr int kReceiveSliceMs = 10;
}  // namespace

std::string CDwyrnelTcpGateway::HostSetting() {
    CQMRegistry registry{CQMString(kSettingSection)};
    CQMString host("");
    registry.ReadString(CQMString(kHostSetting), host);
    return NarrowText(host);
}

CDwyrnelTcpGateway::CDwyrnelTcpGateway(std::string host) : m_host(std::move(host)) {
    m_socket.SetGreeting(0);
    // Without a host no thread starts, and Call throws instead of queuing.
    if (!m_host.empty()) m_thread = std::thread([this] { Run(); });
}

CDwyrnelTcpGateway::~CDwyrnelTcpGateway() {
    m_bStop = true;
    // The join comes before Disconnect because the socket belongs to the thread until it ends.
    if (m_thread.joinable()) m_thread.join();
    m_socket.Disconnect();
}

void CDwyrnelTcpGateway::Call(CDwyrnelCommunicatorClient& client, const CQMMSG& request, int timeoutSeconds) {
    if (m_host.empty()) {
        CSystem::Report("content gateway: request %d not sent: no host is set (setting %s %s)", request.MessageID(),
                        kSettingSection, kHostSetting);
        throw CDwyrnelError(std::string("no content gateway host is set (setting ") + kSettingSection + " " + kHostSetting + ")");
    }
    CQMMSG copy(request);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(copy.Header());
    std::lock_guard<std::mutex> lock(m_mutex);
    // The bytes are copied, so the request need not outlive the call. Record and pending entry go
    // in under one lock; otherwise a quick reply could find nobody waiting.
    m_outbox.emplace_back(bytes, bytes + copy.MessageSize());
    // Time runs from queuing, not from sending, so a slow connect counts against it. A timeout of
    // 60 s is kept as 60000 ms, a negative one as 0.
    m_pending.push_back({&client, request.SenderID(), platform::TickCount(),
                         static_cast<std::uint32_t>(timeoutSeconds > 0 ? timeoutSeconds : 0) * 1000u});
}

void CDwyrnelTcpGateway::Forget(CDwyrnelCommunicatorClient& client) {
    // Waits for a handler that is running on the gateway's thread. The mutex is recursive, so a
    // handler can forget a client without blocking itself.
    std::lock_guard<std::recursive_mutex> delivering(m_delivering);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.remove_if([&client](const Pending& pending) { return pending.client == &client; });
}

void CDwyrnelTcpGateway::Run() {
    while (!m_bStop) {
        const bool linked = SendWaiting();
        // With a link up, the wait inside Receive paces the loop; without one the sleep does, so
        // that it does not spin.
        if (linked)
            ReceiveReplies();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(kReceiveSliceMs));
        ExpireDue();
    }
}

// Sends what waits, connecting first when needed: whether the link is up. Records that cannot go
// are dropped; their requests time out.
bool CDwyrnelTcpGateway::SendWaiting() {
    std::vector<std::vector<std::uint8_t>> outbox;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping the queue out keeps the lock short, so Call is not held up by a connect or a
        // send.
        outbox.swap(m_outbox);
    }
    // Connecting needs a waiting record: a lost link stays down until the next request.
    if (!outbox.empty() && !m_socket.IsConnected()) {
        platform::SocketAddress address;
        if (!ResolveAddress(m_host, address, kDefaultPort) || !m_socket.Connect(address, 0))
            CSystem::Report("content gateway: %s cannot be reached; %zu request(s) not sent", m_host.c_str(), outbox.size());
    }
    for (const auto& record : outbox)
        if (m_socket.IsConnected() && !m_socket.Send(static_cast<int>(record.size()), record.data()))
            CSystem::Report("content gateway: the link to %s failed while sending", m_host.c_str());
    return m_socket.IsConnected();
}

void CDwyrnelTcpGateway::ReceiveReplies() {
    // Only the first Receive is given the slice. A result below 2 ends the loop, and of the others
    // only 3 goes on to take a message.
    for (int received = m_socket.Receive(kReceiveSliceMs); received >= 2; received = m_socket.Receive(-1)) {
        if (received != 3) continue;
        const QMT_HEADER* header = m_socket.NextMessage();
        if (!header) return;
        const int count = static_cast<int>(sizeof(QMT_HEADER)) + header->nDataSize;
        // The reply is copied before Consume gives the message back to the socket, so delivery
        // does not rely on the header.
        std::unique_ptr<CQMMSG> reply(CQMMSG(header).CreateCopy());
        m_socket.Consume(header, count);
        Deliver(*reply);
    }
}

// To the oldest request of the reply's sender id.
void CDwyrnelTcpGateway::Deliver(CQMMSG& reply) {
    std::lock_guard<std::recursive_mutex> delivering(m_delivering);
    CDwyrnelCommunicatorClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Call appends, so the first match is the oldest. It is erased before the handler runs and
        // therefore cannot time out as well.
        for (auto pending = m_pending.begin(); pending != m_pending.end(); ++pending)
            if (pending->sender == reply.SenderID()) {
                client = pending->client;
                m_pending.erase(pending);
                break;
            }
    }
    if (!client) {
        CSystem::Report("content gateway: reply %d for sender %d, which waits for none", reply.MessageID(), reply.SenderID());
        return;
    }
    reply.ResetRead();
    client->OnDwyrnelReply(&reply);
}

void CDwyrnelTcpGateway::ExpireDue() {
    std::lock_guard<std::recursive_mutex> delivering(m_delivering);
    for (;;) {
        // One entry is taken per turn and the scan then restarts, because the handler may change
        // the list and leave a kept iterator invalid.
        Pending due{};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Read under the lock, so no entry was queued after it; an earlier reading could make
            // now - sent wrap to a huge value and expire a new request at once. With 60000 ms, an
            // entry stays at a difference of 59999 and goes at 60000.
            const std::uint32_t now = platform::TickCount();
            auto expired = m_pending.begin();
            while (expired != m_pending.end() && now - expired->sent < expired->timeoutMs) ++expired;
            if (expired == m_pending.end()) return;
            due = *expired;
            m_pending.erase(expired);
        }
        due.client->OnDwyrnelTimeout(due.sender);
    }
}
