/*
 * Keeps the list of connected clients and carries messages to them, and hands the records of inner
 * clients to the one registered inner host. g_mutex guards the client list and the address,
 * g_innerMutex the host pointer and the set of traced ids. The host is called with neither lock
 * held, whereas a client's Receive runs under g_mutex.
 */
#include "varkel/runtime/serverhost.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "common/addresstext.h"
#include "common/qmmsg.h"
#include "platform/socket.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/traceserver.h"

namespace {
std::mutex g_mutex;
// Not owned: a client must be taken out with RemoveClient before it is destroyed.
std::vector<CServerClient*> g_clients;
std::string g_address;
std::mutex g_innerMutex;
CServerHost::CInnerHost* g_innerHost = nullptr;
std::set<std::int16_t> g_unansweredTraced;
std::atomic<int> g_nextInnerID{1000000};

// A datagram socket "connected" to a documentation address sends nothing, but takes the local
// address of the route out.
std::string PrimaryAddress() {
    const platform::SocketHandle probe = platform::OpenDatagramSocket();
    platform::SocketAddress local{};
    const bool found = probe != platform::kNoSocket &&
                       platform::ConnectSocket(probe, platform::MakeSocketAddress(192, 0, 2, 1, 9)) &&
                       platform::SocketLocalAddress(probe, local);
    platform::CloseSocketHandle(probe);
    if (!found || local.address == 0) return "127.0.0.1";
    std::string text;
    // The lowest byte is the first number of the text: 0x0100007F gives 127.0.0.1.
    for (int shift = 0; shift < 32; shift += 8)
        text += (shift ? "." : "") + std::to_string((local.address >> shift) & 0xFF);
    return text;
}
}  // namespace

int CServerHost::NewInnerClientID() { return g_nextInnerID++; }

std::string CServerHost::GetAddress() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A set address wins; while it is empty, each call asks the system for the route again.
        if (!g_address.empty()) return g_address;
    }
    return PrimaryAddress();
}

void CServerHost::SetAddress(const std::string& address) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_address = address;
}

int CServerHost::IsExistingClient(const CServerClient* client) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return client && std::find(g_clients.begin(), g_clients.end(), client) != g_clients.end();
}

// Delivered under the lock, so that a client that goes away meanwhile is never reached.
int CServerHost::SendToClient(CServerClient* client, std::int16_t sinkId, CQMMSG& msg) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!client || std::find(g_clients.begin(), g_clients.end(), client) == g_clients.end()) return 0;
    // Writes into the caller's message, which keeps this sender id afterwards.
    msg.SetSenderID(sinkId);
    CCallLog::Record("SendToClient(%d, %d, %d)", client->ID(), sinkId, msg.MessageID());
    // g_mutex is not recursive, so a Receive that calls back into the client list or SendToClient
    // would deadlock.
    client->Receive(msg);
    return 1;
}

void CServerHost::AddClient(CServerClient* client) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Adding a client twice keeps one entry, so a broadcast reaches it once.
    if (std::find(g_clients.begin(), g_clients.end(), client) == g_clients.end())
        g_clients.push_back(client);
}

void CServerHost::RemoveClient(CServerClient* client) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Waits for a delivery in progress; once the lock is released, SendToClient no longer
        // reaches this client.
        g_clients.erase(std::remove(g_clients.begin(), g_clients.end(), client), g_clients.end());
    }
    CInnerHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_innerMutex);
        host = g_innerHost;
    }
    // The client is still used here, after it has left the list, so the object must live until
    // this call returns.
    if (host && client && client->IsInner()) host->InnerClientGone(client);
}

std::vector<CServerClient*> CServerHost::Clients() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_clients;
}

int CServerHost::Broadcast(CQMMSG& msg) {
    // Works on a copy because SendToClient takes g_mutex itself. A client removed in the meantime
    // is found missing there and adds 0 to the count.
    const std::vector<CServerClient*> clients = Clients();
    CCallLog::Record("Broadcast(%d)", msg.MessageID());
    int n = 0;
    for (CServerClient* client : clients) n += SendToClient(client, kBroadcastSink, msg);
    return n;
}

void CServerHost::RefreshClients(int what, int value) { CCallLog::Record("RefreshClients(%d, %d)", what, value); }

void CServerHost::SetInnerHost(CInnerHost* host) {
    std::lock_guard<std::mutex> lock(g_innerMutex);
    g_innerHost = host;
    // With a new host, each unanswered message id may be traced once more.
    g_unansweredTraced.clear();
}

int CServerHost::ProcessReceive(CServerClient* client) {
    // The list is searched by address before the client is used, so a pointer that is not
    // registered is not followed.
    CQMMSG* record = client && IsExistingClient(client) ? client->CurrentRecord() : nullptr;
    if (!record) return 0;
    record->ResetRead();
    CInnerHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_innerMutex);
        host = g_innerHost;
    }
    if (host && host->AnswerInner(*client, *record)) return 1;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(g_innerMutex);
        // insert reports true only for an id not yet in the set, so a record that repeats is
        // traced once and does not flood the trace.
        first = g_unansweredTraced.insert(record->MessageID()).second;
    }
    if (first) CTraceServer::Instance().Write(CQMString("Varkel"), CQMString(("server host: record " + std::to_string(record->MessageID()) + " of an inner client is not served").c_str()));
    return 0;
}
