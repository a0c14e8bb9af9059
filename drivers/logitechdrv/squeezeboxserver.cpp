// The emulated music server: one for the plug-in, made by the first SlimProto player and ended
// with the last; its sockets follow the core's running state.
#include "drivers/logitechdrv/squeezeboxserver.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "drivers/logitechdrv/jsonclient.h"
#include "drivers/logitechdrv/slimprotomessage.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "platform/networkadapters.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "squeezeboxserver";
constexpr int kBindLine = 1585;
constexpr int kThreadLine = 1149;
constexpr int kIdleMs = 50;
constexpr int kStoppedMs = 100;
constexpr int kStopWaitMs = 5000;
constexpr int kBacklog = 10;
constexpr int kDiscoveryBytes = 50;
constexpr int kNameBytes = 16;
constexpr std::size_t kTracedJSON = 8000;

std::mutex g_serverLock;
CSqueezeBoxServer* g_pServer = nullptr;
int g_nPlayers = 0;

// The server waits in real time: its timers follow the process clock, which a test moves itself.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ServerUUID() {
    std::vector<platform::NetworkAdapter> adapters;
    if (!platform::GetNetworkAdapters(adapters) || adapters.empty()) return {};
    std::vector<std::uint8_t> mac = adapters.front().hardwareAddress;
    mac.resize(6, 0);
    char text[64];
    std::snprintf(text, sizeof text, "fafafafa-baba-cbcb-dede-%02x%02x%02x%02x%02x%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

std::string Item(const char* tag, const std::string& value) {
    return std::string(tag, 4) + static_cast<char>(std::min<std::size_t>(value.size(), 255)) + value.substr(0, 255);
}

}  // namespace

CSqueezeBoxServer* CSqueezeBoxServer::Join(CSqueezeBox* player, int* playersBefore) {
    std::lock_guard<std::mutex> lock(g_serverLock);
    if (playersBefore) *playersBefore = g_nPlayers;
    if (g_nPlayers++ == 0) {
        g_pServer = new CSqueezeBoxServer;
        g_pServer->StartOwnThread("SlimServer");
    }
    g_pServer->RegisterPlayer(player);
    return g_pServer;
}

void CSqueezeBoxServer::Leave(CSqueezeBox* player) {
    CSqueezeBoxServer* ended = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_serverLock);
        if (!g_pServer) return;
        g_pServer->UnregisterPlayer(player);
        if (--g_nPlayers == 0) std::swap(ended, g_pServer);
    }
    if (!ended) return;
    ended->WaitStopThread(kStopWaitMs);
    delete ended;
}

CSqueezeBoxServer::CSqueezeBoxServer() : CTraceProducer(CQMString("SqueezeCenter Emulator")), m_uuid(ServerUUID()) {}

CSqueezeBoxServer::~CSqueezeBoxServer() {
    if (IsThreadRunning()) AssertWrap(kSource, kThreadLine);
    StopThread();
    CloseSockets();
    m_jsonClients.clear();
}

void CSqueezeBoxServer::RegisterPlayer(CSqueezeBox* player) {
    std::lock_guard<std::mutex> lock(m_playersLock);
    m_players.push_back(player);
}

void CSqueezeBoxServer::UnregisterPlayer(CSqueezeBox* player) {
    std::lock_guard<std::mutex> lock(m_playersLock);
    if (auto found = std::find(m_players.begin(), m_players.end(), player); found != m_players.end()) m_players.erase(found);
}

int CSqueezeBoxServer::PortSetting(const char* name, int fallback) {
    std::lock_guard<std::mutex> lock(m_playersLock);
    const int port = m_players.empty() ? 0 : m_players.front()->Settings().Int(name);
    return port > 0 ? port : fallback;
}

int CSqueezeBoxServer::ControlPort() const {
    std::lock_guard<std::mutex> lock(m_socketLock);
    return m_control == platform::kNoSocket ? 0 : m_nControlPort;
}

int CSqueezeBoxServer::ThreadProcedure() {
    while (!ShutDownFlag())
        if (!Poll()) Pause(kIdleMs);
    SetRunState(false);
    return 0;
}

int CSqueezeBoxServer::Poll() {
    CSystem* system = CSystem::Instance();
    if (!system || !system->IsRunning()) {
        SetRunState(false);
        Pause(kStoppedMs);
        return 0;
    }
    SetRunState(true);
    bool work = ServeDiscovery();
    work = ServeJSON() || work;
    return ServeControl() || work ? 1 : 0;
}

void CSqueezeBoxServer::SetRunState(bool running) {
    if (running) {
        if (!m_bRunning) Trace("SetRunState() RUNNING");
        m_bRunning = true;
        // A socket that could not be opened is tried again on every pass.
        OpenSockets();
        return;
    }
    if (!m_bRunning.exchange(false)) return;
    Trace("SetRunState() STOPPED");
    CloseSockets();
}

namespace {

platform::SocketHandle OpenListener(int port) {
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket) return socket;
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    if (!platform::SetSocketReuseAddress(socket, true) || !platform::BindSocket(socket, local) ||
        !platform::ListenOnSocket(socket, kBacklog) || !platform::SetSocketNonBlocking(socket, true)) {
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    return socket;
}

void Close(platform::SocketHandle& socket) {
    if (socket == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
    socket = platform::kNoSocket;
}

}  // namespace

void CSqueezeBoxServer::OpenSockets() {
    const int port = PortSetting(CSqueezeBox::kServerPortSetting, kDefaultPort);
    const int jsonPort = PortSetting(CSqueezeBox::kJSONPortSetting, kDefaultJSONPort);
    std::lock_guard<std::mutex> lock(m_socketLock);
    if (m_discovery == platform::kNoSocket) {
        m_discovery = platform::OpenDatagramSocket();
        platform::SocketAddress local;
        local.address = QMLoadIPAddress();
        local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
        if (m_discovery != platform::kNoSocket &&
            (!platform::SetSocketNonBlocking(m_discovery, true) || !platform::BindSocket(m_discovery, local))) {
            Trace("the discovery socket could not be bound to port %d (error %d)", port, platform::LastSocketError());
            Close(m_discovery);
            AssertWrap(kSource, kBindLine);
        }
    }
    if (m_control == platform::kNoSocket) {
        m_control = OpenListener(port);
        m_nControlPort = port;
    }
    if (m_json == platform::kNoSocket) m_json = OpenListener(jsonPort);
}

void CSqueezeBoxServer::CloseSockets() {
    std::lock_guard<std::mutex> lock(m_socketLock);
    Close(m_discovery);
    Close(m_control);
    Close(m_json);
}

std::string CSqueezeBoxServer::DiscoveryReply() {
    std::string reply(18, '\0');
    reply[0] = 'D';
    const std::string name = NarrowText(CSystem::SystemName()).substr(0, kNameBytes);
    std::copy(name.begin(), name.end(), reply.begin() + 1);
    return reply;
}

std::string CSqueezeBoxServer::JSONDiscoveryReply() const {
    const std::string port = std::to_string(const_cast<CSqueezeBoxServer*>(this)->PortSetting(CSqueezeBox::kJSONPortSetting, kDefaultJSONPort));
    return "E" + Item("NAME", NarrowText(CSystem::SystemName())) + Item("JSON", port) + Item("VERS", "7.5.1") + Item("UUID", m_uuid);
}

void CSqueezeBoxServer::SendDiscoveryReply(const platform::SocketAddress& to) {
    const std::string reply = DiscoveryReply();
    std::lock_guard<std::mutex> lock(m_socketLock);
    if (m_discovery != platform::kNoSocket) platform::SendDatagram(m_discovery, reply.data(), static_cast<int>(reply.size()), to);
}

bool CSqueezeBoxServer::ServeDiscovery() {
    std::uint8_t bytes[kDiscoveryBytes];
    platform::SocketAddress from;
    int n;
    {
        std::lock_guard<std::mutex> lock(m_socketLock);
        if (m_discovery == platform::kNoSocket) return false;
        n = platform::ReceiveDatagram(m_discovery, bytes, sizeof bytes, &from);
    }
    if (n < 1) return false;
    if (bytes[0] == 'd') {
        Trace("RECV Discovery: %s", SlimProto::AddressText(from).c_str());
        SendDiscoveryReply(from);
        return true;
    }
    if (bytes[0] == 'e') {
        Trace("RECV JSON Discovery: %s", SlimProto::AddressText(from).c_str());
        const std::string reply = JSONDiscoveryReply();
        std::lock_guard<std::mutex> lock(m_socketLock);
        if (m_discovery != platform::kNoSocket) platform::SendDatagram(m_discovery, reply.data(), static_cast<int>(reply.size()), from);
        return true;
    }
    return false;
}

bool CSqueezeBoxServer::ServeJSON() {
    bool work = false;
    platform::SocketAddress peer;
    platform::SocketHandle socket = platform::kNoSocket;
    {
        std::lock_guard<std::mutex> lock(m_socketLock);
        if (m_json != platform::kNoSocket) socket = platform::AcceptOnSocket(m_json, &peer);
    }
    if (socket != platform::kNoSocket) {
        Trace("JSON CLIENT CONNECTED (%08X) %s", static_cast<unsigned>(socket), SlimProto::AddressText(peer).c_str());
        TakeJSONClient(socket, peer);
        work = true;
    }
    return PollJSONClients() || work;
}

void CSqueezeBoxServer::TakeJSONClient(platform::SocketHandle socket, const platform::SocketAddress& peer) {
    std::lock_guard<std::mutex> lock(m_jsonLock);
    m_jsonClients.push_back(std::make_unique<CJSONClient>(*this, socket, peer));
}

bool CSqueezeBoxServer::PollJSONClients() {
    bool work = false;
    // A client's poll may hand requests to another client, never add or remove one.
    for (const std::unique_ptr<CJSONClient>& client : m_jsonClients)
        if (client->Poll()) work = true;
    std::lock_guard<std::mutex> lock(m_jsonLock);
    std::erase_if(m_jsonClients, [](const std::unique_ptr<CJSONClient>& client) { return client->IsFinished(); });
    return work;
}

CJSONClient* CSqueezeBoxServer::FindJSONClient(const CQMString& clientId) const {
    for (const std::unique_ptr<CJSONClient>& client : m_jsonClients)
        if (client->ClientId() == clientId) return client.get();
    return nullptr;
}

int CSqueezeBoxServer::NJSONClients() const {
    std::lock_guard<std::mutex> lock(m_jsonLock);
    return static_cast<int>(m_jsonClients.size());
}

void CSqueezeBoxServer::TraceJSONBlock(bool send, platform::SocketHandle socket, const std::string& json) {
    if (!TraceOn()) return;
    const std::string rule(42, '=');
    Trace("%s", rule.c_str());
    Trace(send ? "SEND TO: %08X" : "RECV FROM: %08X", static_cast<unsigned>(socket));
    Trace("%s", rule.c_str());
    // A trace line holds a bounded text: a long body is cut.
    if (!json.empty()) Trace("%s", json.substr(0, kTracedJSON).c_str());
}

bool CSqueezeBoxServer::ServeControl() {
    platform::SocketAddress peer;
    platform::SocketHandle socket;
    {
        std::lock_guard<std::mutex> lock(m_socketLock);
        if (m_control == platform::kNoSocket) return false;
        socket = platform::AcceptOnSocket(m_control, &peer);
    }
    if (socket == platform::kNoSocket) return false;
    Trace("Inbound TCP From: %s", SlimProto::AddressText(peer).c_str());
    platform::SetSocketNonBlocking(socket, true);
    std::vector<std::uint8_t> body;
    if (!ReadHello(socket, &body)) {
        Close(socket);
        return true;
    }
    OfferHello(socket, peer, body);
    return true;
}
