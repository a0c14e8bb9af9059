/*
 * Runs the network side of the panels on one thread: it accepts clients, answers pings and moves
 * bytes between sockets and their CClientLink objects. Run waits for socket events or a wake and
 * hands them to Pass, which serves the inner host, ticks the services, reads the links, then
 * writes out whatever each link has queued. Complete records come back from a link through
 * Dispatch, which finds the answerer registered for the message id. A closed link stays in m_links
 * with no socket until the end of the pass, so closing one never disturbs a loop over the map.
 * Other threads get the server's attention through Wake.
 */
#include "varkel/panels/clientserver.h"

#include <algorithm>
#include <cstring>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/clock.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/idlewake.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"
#include "varkel/panels/unservedanswers.h"

namespace {

// The wait after a pass that had news (records, a push, news from the devices, a service that
// ticks); after each quiet one the wait doubles up to kQuietPollMs, so an idle server wakes about
// once a second and not twenty times.
constexpr std::uint32_t kPollMs = 50;
constexpr std::uint32_t kQuietPollMs = 1000;
// The keys of the server's own sockets in the wait; a link's is its client id.
constexpr std::uint64_t kListenerKey = 1ull << 40;
// An int client id stays below 2^31, so keys from 2^40 up cannot meet one, and Pass can tell the
// two kinds apart by comparing with kListenerKey.
constexpr std::uint64_t kPingKey = kListenerKey + 1;
constexpr std::uint64_t kWakeKey = kListenerKey + 2;
constexpr int kPingRequestBytes = 8;
constexpr std::int32_t kPingRequestType = 1;
constexpr std::int32_t kPingReplyType = 2;
constexpr int kPingReplyBytes = 40;
constexpr std::uint8_t kControllerKind = 1;
constexpr int kSystemNameBytes = 28;

platform::SocketHandle OpenListener(const platform::SocketAddress& address, bool stream) {
    platform::SocketHandle socket = stream ? platform::OpenStreamSocket() : platform::OpenDatagramSocket();
    if (socket == platform::kNoSocket) return socket;
    platform::SetSocketReuseAddress(socket, true);
    if (!platform::BindSocket(socket, address) || (stream && !platform::ListenOnSocket(socket, CClientServer::kMaxClients))) {
        // On failure the socket is closed here, so the caller gets either a usable socket or
        // kNoSocket and has nothing to release.
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    return socket;
}

std::uint16_t LocalPort(platform::SocketHandle socket) {
    platform::SocketAddress local;
    return platform::SocketLocalAddress(socket, local) ? platform::HostPort(local) : 0;
}

// The address a client reaches this controller by: the listening address, or else the one the
// system routes the answer to that client from.
std::uint32_t AddressSeenBy(const platform::SocketAddress& client, std::uint32_t listening) {
    if (listening != 0) return listening;
    // Connecting a datagram socket sends nothing; it makes the system choose a route, and the
    // socket's local address is then that of the outgoing interface. With no route the result is
    // 0.
    platform::SocketHandle probe = platform::OpenDatagramSocket();
    platform::SocketAddress local;
    const bool found = probe != platform::kNoSocket && platform::ConnectSocket(probe, client) &&
                       platform::SocketLocalAddress(probe, local);
    if (probe != platform::kNoSocket) platform::CloseSocketHandle(probe);
    return found ? local.address : 0;
}

}  // namespace

CClientServer::Settings CClientServer::ReadSettings() {
    Settings settings;
    CQMRegistry registry(CQMString("ClientServer"));
    int port = kDefaultBasePort, pingPort = kDefaultPingPort;
    registry.ReadDWORD(CQMString("BasePort"), port);
    registry.ReadDWORD(CQMString("PingPort"), pingPort);
    settings.listen.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    settings.pingPort = static_cast<std::uint16_t>(pingPort);
    CQMString text("");
    platform::SocketAddress address;
    // An address that does not resolve leaves settings.listen.address as it was.
    if (registry.ReadString(CQMString("Address"), text) && platform::ResolveHostName(NarrowText(text).c_str(), address))
        settings.listen.address = address.address;
    CQMString name(kDefaultSystemName);
    registry.ReadString(CQMString("SystemName"), name);
    settings.systemName = NarrowText(name);
    return settings;
}

CClientServer::CClientServer() = default;

CClientServer::~CClientServer() { Stop(); }

// A second answerer for the same id replaces the first. Dispatch reads this map on the server's
// thread without a lock, so registration belongs before Start.
void CClientServer::SetAnswerer(std::int16_t messageId, Answerer answerer) { m_answerers[messageId] = std::move(answerer); }

void CClientServer::AddService(CPanelService& service) {
    // The lambda holds a reference, and m_services a pointer, so a service must outlive its use by
    // the server.
    for (std::int16_t id : service.Records())
        SetAnswerer(id, [&service](CClientLink& link, CQMMSG& record) { service.Answer(link, record); });
    m_services.push_back(&service);
}

std::vector<PanelTab> CClientServer::ServiceTabs() const {
    std::vector<PanelTab> tabs;
    for (const CPanelService* service : m_services)
        for (PanelTab& tab : service->Tabs()) tabs.push_back(std::move(tab));
    return tabs;
}

bool CClientServer::Start(const Settings& settings) {
    m_settings = settings;
    m_hListener = OpenListener(settings.listen, true);
    if (m_hListener == platform::kNoSocket) {
        CSystem::Report("client server: cannot listen on port %u", platform::HostPort(settings.listen));
        return false;
    }
    // Read back from the socket rather than from the settings: with port 0 configured the system
    // picks a free one, and the ping reply has to carry the real number.
    m_nPort = LocalPort(m_hListener);
    platform::SocketAddress ping = settings.listen;
    ping.port = platform::NetworkOrder16(settings.pingPort);
    m_hPing = OpenListener(ping, false);
    if (m_hPing == platform::kNoSocket)
        CSystem::Report("client server: no ping answers, port %u is taken", settings.pingPort);  // clients may still connect by address
    else
        m_nPingPort = LocalPort(m_hPing);
    m_readiness.Add(m_hListener, kListenerKey);
    if (m_hPing != platform::kNoSocket) m_readiness.Add(m_hPing, kPingKey);
    m_readiness.Add(m_wake.Fd(), kWakeKey);
    CSystem::Report("client server: listening on port %u", m_nPort);
    m_bStop = false;
    // The thread starts only after the sockets and the wait are set up, since Run uses them from
    // its first pass. Clearing m_bStop before it lets a Start follow a Stop.
    m_thread = std::thread([this] { Run(); });
    CServerHost::SetInnerHost(this);
    return true;
}

void CClientServer::Stop() {
    CServerHost::SetInnerHost(nullptr);
    if (m_thread.joinable()) {
        {
            // Changing the flag under the mutex means that a thread which tests it under the same
            // mutex before waiting on m_innerDone cannot miss the notification.
            std::lock_guard lock(m_innerMutex);
            m_bStop = true;
        }
        m_innerDone.notify_all();
        m_wake.Signal();
        // Signal cuts short a wait of up to kQuietPollMs. After the join no pass is running, so
        // the links can be closed from the calling thread.
        m_thread.join();
        // Services hear Stopped before the ClientGone calls for the clients still connected, and
        // only if the thread had been started; both must work in that order.
        for (CPanelService* service : m_services) service->Stopped();
    }
    for (auto& [id, link] : m_links) CloseLink(link);
    m_links.clear();
    std::lock_guard lock(m_innerMutex);
    for (auto& [inner, link] : m_innerLinks) {
        CServerHost::RemoveClient(&link->Client());
        for (CPanelService* service : m_services) service->ClientGone(&link->Client());
    }
    m_innerLinks.clear();
    m_innerGone.clear();
    m_nClients = 0;
    for (auto* socket : {&m_hListener, &m_hPing})
        if (*socket != platform::kNoSocket) {
            m_readiness.Remove(*socket);
            platform::CloseSocketHandle(*socket);
            *socket = platform::kNoSocket;
        }
}

void CClientServer::Run() {
    std::vector<platform::SocketEvent> events;
    std::uint32_t waitMs = kPollMs;
    while (!m_bStop) {
        if (m_readiness.Wait(events, static_cast<int>(waitMs)) < 0) continue;
        const bool news = Pass(events);
        // A fake clock's time is not waited on: its steps come with the short poll.
        const bool fakeClock = dynamic_cast<platform::FakeClock*>(&platform::CurrentClock()) != nullptr;
        // Quiet passes wait 100, 200, 400 and 800 ms, then 1000, because 1600 is cut to
        // kQuietPollMs. The first pass with news brings the wait back to 50 ms.
        waitMs = news || fakeClock ? kPollMs : std::min(2 * waitMs, kQuietPollMs);
    }
}

// Does one round of work in a fixed order and returns whether anything happened, which sets the
// next wait. Links accepted in this pass have no read event yet and are first read in a later one.
bool CClientServer::Pass(const std::vector<platform::SocketEvent>& events) {
    const std::uint32_t now = platform::TickCount();
    m_bDispatched = false;
    for (const platform::SocketEvent& event : events) {
        if (event.key == kListenerKey)
            Accept(now);
        else if (event.key == kPingKey)
            AnswerPing();
        else if (event.key == kWakeKey)
            m_wake.Clear();
    }
    // The wake is cleared before the work it announces is looked for, so a signal that comes
    // during the pass stays set and ends the next wait.
    ServeInner();
    // The services step before the records of this pass are read.
    for (CPanelService* service : m_services) service->Tick(now);
    for (const platform::SocketEvent& event : events) {
        // The narrowed key means nothing for the server's own sockets, which is why the comparison
        // with kListenerKey stands before any use of the entry found.
        auto found = m_links.find(static_cast<int>(event.key));
        if (event.key >= kListenerKey || found == m_links.end() || !event.readable || found->second.socket == platform::kNoSocket)
            continue;
        Link& link = found->second;
        // A link ended by its input still gets what it was answered (a refusal).
        if (!ReadLink(link, now)) {
            WriteLink(found->first, link, now);
            CloseLink(link);
        }
    }
    // Visits every link, not just those with events: a wake does not say which client got a
    // record, and the keep-alive has to run for silent clients.
    for (auto& [id, link] : m_links) {
        if (link.socket == platform::kNoSocket) continue;
        // A client joins the server host once, in the pass that read its login. Records that
        // arrived in the same read behind the login have already been dispatched by then.
        if (!link.hosted && link.link->LoggedIn()) {
            link.hosted = true;
            CServerClient& client = link.link->Client();
            CServerHost::AddClient(&client);
            CSystem::Report("client server: client %d logged in (client type %d, machine \"%s\")", client.ID(), client.m_nClientType,
                            client.m_strMachineName.c_str());
        }
        // KeepAlive comes first so that a record it queues leaves in this pass. WriteLink runs
        // even when the link is to end, which gives the client its last output.
        const bool open = link.link->KeepAlive(now);
        if (!WriteLink(id, link, now) || !open) CloseLink(link);
    }
    std::erase_if(m_links, [](const auto& entry) { return entry.second.socket == platform::kNoSocket; });
    m_nClients = static_cast<int>(m_links.size());
    // What the clients asked for may have queued commands for the devices, or work for the idle pass.
    if (m_bDispatched) {
        CCommWake::CommandQueued();
        CIdleWake::Signal();
    }
    return !events.empty() || m_bDispatched ||
           std::any_of(m_services.begin(), m_services.end(), [](const CPanelService* service) { return service->Ticking(); });
}

void CClientServer::Accept(std::uint32_t now) {
    platform::SocketAddress peer;
    platform::SocketHandle socket = platform::AcceptOnSocket(m_hListener, &peer);
    if (socket == platform::kNoSocket) return;
    // Links that have not logged in yet count as well. The new connection is shut down before it
    // gets an id or a link.
    if (m_links.size() >= kMaxClients) {
        CSystem::Report("client server: %d clients already, one more refused", kMaxClients);
        platform::ShutdownSocketBoth(socket);
        platform::CloseSocketHandle(socket);
        return;
    }
    platform::SetSocketNoDelay(socket, true);
    // A logged-in client may stay silent, so a vanished host shows only by data it does not
    // acknowledge. The link's own keep-alive records supply that data when nothing else is sent.
    platform::SetSocketUnacknowledgedTimeout(socket, kDeadPeerMs);
    platform::SetSocketNonBlocking(socket, true);  // one slow client must not hold up the others
    auto dispatch = [this](CClientLink& link, CQMMSG& record) { Dispatch(link, record); };
    // Ids count up and serve as the key in the wait, as the key in m_links and as the client's id,
    // so all three must stay the same number.
    const int id = m_nNextClientID++;
    if (!m_readiness.Add(socket, static_cast<std::uint64_t>(id))) {
        CSystem::Report("client server: a client's socket cannot be waited on, refused");
        platform::CloseSocketHandle(socket);
        return;
    }
    // The link calls Wake from threads other than the server's; it only signals, and the queued
    // record is written by the next pass.
    m_links.emplace(id, Link{socket, std::make_unique<CClientLink>(id, m_accounts, dispatch, now, [this] { Wake(); }), {}, 0, false, false});
}

void CClientServer::Wake() { m_wake.Signal(); }

void CClientServer::AnswerPing() {
    std::uint8_t request[64];
    platform::SocketAddress from;
    const int length = platform::ReceiveDatagram(m_hPing, request, sizeof request, &from);
    std::int32_t type = 0;
    // Datagrams of another length or type get no reply; a failed receive ends here too.
    if (length != kPingRequestBytes) return;
    std::memcpy(&type, request, sizeof type);
    if (type != kPingRequestType) return;
    std::uint8_t reply[kPingReplyBytes] = {};
    const std::uint32_t address = AddressSeenBy(from, m_settings.listen.address);
    std::memcpy(reply, &kPingReplyType, 4);
    std::memcpy(reply + 4, &address, 4);
    // The port goes low byte first: 4660, which is 0x1234, becomes 0x34 and 0x12. Byte 11 stays
    // zero.
    reply[8] = static_cast<std::uint8_t>(m_nPort & 0xff);
    reply[9] = static_cast<std::uint8_t>(m_nPort >> 8);
    reply[10] = kControllerKind;
    // The name fills bytes 12 to 39. At most 27 characters are copied into the zeroed buffer, so a
    // longer name is cut and still ends in a zero.
    std::strncpy(reinterpret_cast<char*>(reply + 12), m_settings.systemName.c_str(), kSystemNameBytes - 1);
    platform::SendDatagram(m_hPing, reply, sizeof reply, from);
}

bool CClientServer::ReadLink(Link& link, std::uint32_t now) {
    std::uint8_t buffer[kReadChunk];
    // One read of at most kReadChunk bytes per pass lets a client that sends a lot take turns with
    // the others. A count of 0 is the orderly end of the connection.
    const int count = platform::ReceiveWaiting(link.socket, buffer, sizeof buffer, false);
    if (count == 0) return link.link->Close("ended by the client");
    if (count < 0) return SocketFailed(link);
    return link.link->Feed(buffer, count, now);
}

// Sends what the socket takes now; the rest waits until the client reads on, and meanwhile the
// wait reports when the socket takes more.
bool CClientServer::WriteLink(int id, Link& link, std::uint32_t now) {
    std::vector<std::uint8_t> output = link.link->TakeOutput();
    if (link.pending.empty())
        link.pending.swap(output);
    else
        link.pending.insert(link.pending.end(), output.begin(), output.end());
    // Counts only what is still unsent: pending keeps its sent bytes at the front until all have
    // gone, and sent marks where the rest begins.
    if (link.pending.size() - link.sent > kMaxPendingBytes) return link.link->Close("the client reads too little");
    if (link.pending.empty()) return true;
    while (link.sent < link.pending.size()) {
        const int count = platform::SendOnSocket(link.socket, link.pending.data() + link.sent,
                                                 static_cast<int>(std::min<std::size_t>(link.pending.size() - link.sent, 1 << 20)));
        if (count < 0) {
            // A full socket is no error: the loop stops and the rest stays in pending. Other
            // errors end the link.
            if (platform::LastSocketError() != platform::kSocketWouldBlock) return SocketFailed(link);
            break;
        }
        link.sent += static_cast<std::size_t>(count);
        link.link->NoteSent(now);
    }
    if (link.sent == link.pending.size()) {
        link.pending.clear();
        link.sent = 0;
    }
    // The wait is told only when the need changes. Left on with nothing pending, it would report a
    // writable socket at once, again and again, and the server would never get quiet.
    if (link.waitsToWrite != !link.pending.empty()) {
        link.waitsToWrite = !link.pending.empty();
        m_readiness.WantWrite(link.socket, static_cast<std::uint64_t>(id), link.waitsToWrite);
    }
    return true;
}

bool CClientServer::SocketFailed(Link& link) {
    return link.link->Close("socket error " + std::to_string(platform::LastSocketError()));
}

// Releases what the host and the services hold for the client, then the socket. The CClientLink
// itself lives on until the entry is erased, so the pointer given to ClientGone is still valid
// during the call. A second call does nothing.
void CClientServer::CloseLink(Link& link) {
    if (link.socket == platform::kNoSocket) return;
    CServerHost::RemoveClient(&link.link->Client());
    for (CPanelService* service : m_services) service->ClientGone(&link.link->Client());
    CSystem::Report("client server: link of client %d closed (%s), its sinks and watches released", link.link->Client().ID(),
                    link.link->CloseReason().empty() ? "the server stops" : link.link->CloseReason().c_str());
    // Taken out of the wait before closing, since the system may give the same handle value to the
    // next socket.
    m_readiness.Remove(link.socket);
    platform::ShutdownSocketBoth(link.socket);
    platform::CloseSocketHandle(link.socket);
    link.socket = platform::kNoSocket;
}

void CClientServer::Dispatch(CClientLink& link, CQMMSG& record) {
    // Set for unserved records too; it makes Pass wake the device and idle work and keeps the next
    // wait short.
    m_bDispatched = true;
    const auto answerer = m_answerers.find(record.MessageID());
    if (answerer != m_answerers.end()) {
        answerer->second(link, record);
        return;
    }
    const bool answered = AnswerUnserved(link, record);
    // insert reports true only for a new id, so each unserved id is traced once for the whole
    // server, whichever client sent it, though every such record still goes through
    // AnswerUnserved.
    if (m_unknownTraced.insert(record.MessageID()).second)
        CSystem::Report("client server: record %d is not served; %s", record.MessageID(), answered ? "answered \"none\"" : "ignored");
}
