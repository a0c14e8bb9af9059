/*
 * Runs one listening thread for all players: the first Join starts it and the last Leave ends it.
 * The thread accepts connections, collects each request's header without blocking, finds the
 * player by the peer's address, sends the answer and passes the socket on. The listening socket
 * and the pending list are used by that thread without a lock, while the player list is shared
 * under m_playersLock. Where both locks are needed, g_listenerLock is taken first.
 */
#include "varkel/system/streamlistener.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/qmregistry.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"
#include "varkel/system/system.h"

namespace {

constexpr int kBacklog = 4;
constexpr int kIdleMs = 10;
constexpr int kStoppedMs = 50;
constexpr int kStopWaitMs = 10000;

std::mutex g_listenerLock;
CStreamListener* g_pListener = nullptr;
int g_nPlayers = 0;

void CloseLink(platform::SocketHandle socket) {
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
}

}  // namespace

void CStreamListener::Join(CAudioSystem* player) {
    std::lock_guard<std::mutex> lock(g_listenerLock);
    // The count is raised under the lock, so two players joining at once cannot both start a
    // listener.
    if (g_nPlayers++ == 0) {
        g_pListener = new CStreamListener;
        g_pListener->StartOwnThread("StreamListener");
    }
    std::lock_guard<std::mutex> players(g_pListener->m_playersLock);
    g_pListener->m_players.push_back(player);
}

void CStreamListener::Leave(CAudioSystem* player) {
    CStreamListener* ended = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_listenerLock);
        if (!g_pListener) return;
        {
            std::lock_guard<std::mutex> players(g_pListener->m_playersLock);
            std::erase(g_pListener->m_players, player);
        }
        // Taken out of the global under the lock but stopped after it is released, so that other
        // players' Join and Leave need not wait for the thread to end. A Join in between starts a
        // new listener.
        if (--g_nPlayers == 0) std::swap(ended, g_pListener);
    }
    if (!ended) return;
    ended->WaitStopThread(kStopWaitMs);
    delete ended;
}

int CStreamListener::Port() {
    int port = 0;
    CQMRegistry settings(CQMString("Audio"));
    // A missing setting or one outside 1 to 65535 gives the default; 70000, for instance, is not
    // cut down to 16 bits.
    return settings.ReadDWORD(CQMString("StreamPort"), port) && port > 0 && port < 65536 ? port : kDefaultPort;
}

std::string CStreamListener::Answer() {
    // The blank line ends the header; what follows on the connection is the stream. The
    // icy-metaint field tells the other side how many audio bytes lie between two blocks of
    // metadata.
    return "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: " + std::to_string(kMetaInterval) + "\r\n\r\n";
}

CStreamListener::CStreamListener() : CTraceProducer(CQMString("Stream Listener")) {}

CStreamListener::~CStreamListener() {
    // The thread has to be stopped before Close, which changes the sockets and the list the thread
    // works on.
    StopThread();
    Close();
}

int CStreamListener::ThreadProcedure() {
    while (!ShutDownFlag())
        if (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
    Close();
    return 0;
}

int CStreamListener::Poll() {
    CSystem* system = CSystem::Instance();
    // While the house is not running, the port and the waiting connections are given up; the next
    // pass after it runs again opens the port anew.
    if (!system || !system->IsRunning()) {
        Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(kStoppedMs));
        return 0;
    }
    if (m_listen == platform::kNoSocket) Open();
    bool work = Accept();
    const std::size_t before = m_pending.size();
    // When Serve returns false, the socket is already closed or belongs to a player, so the entry
    // is dropped without closing it here.
    std::erase_if(m_pending, [this](CPending& pending) { return !Serve(pending); });
    return work || m_pending.size() != before ? 1 : 0;
}

void CStreamListener::Open() {
    const int port = Port();
    m_listen = platform::OpenStreamSocket();
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    // The socket is made non-blocking so that one thread can look for new connections and serve
    // the waiting ones in turn. A failure at any step leaves m_listen at none, which is what makes
    // Poll try again.
    if (m_listen == platform::kNoSocket || !platform::SetSocketReuseAddress(m_listen, true) ||
        !platform::BindSocket(m_listen, local) || !platform::ListenOnSocket(m_listen, kBacklog) ||
        !platform::SetSocketNonBlocking(m_listen, true)) {
        // Tried again on the next pass; said once.
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) CSystem::Report("the stream listener cannot listen on port %d", port);
        if (m_listen != platform::kNoSocket) platform::CloseSocketHandle(m_listen);
        m_listen = platform::kNoSocket;
        return;
    }
    Trace("Listening for streams on port %d", port);
}

void CStreamListener::Close() {
    for (CPending& pending : m_pending) CloseLink(pending.socket);
    m_pending.clear();
    if (m_listen != platform::kNoSocket) platform::CloseSocketHandle(m_listen);
    m_listen = platform::kNoSocket;
}

bool CStreamListener::Accept() {
    if (m_listen == platform::kNoSocket) return false;
    CPending pending;
    // Takes one connection a pass; Poll then reports work, so the next pass follows without the
    // idle sleep.
    pending.socket = platform::AcceptOnSocket(m_listen, &pending.peer);
    if (pending.socket == platform::kNoSocket) return false;
    platform::SetSocketNonBlocking(pending.socket, true);
    m_pending.push_back(std::move(pending));
    return true;
}

bool CStreamListener::Serve(CPending& pending) {
    char bytes[512];
    for (;;) {
        // Never reads past kMaxHeader in total. With 100 bytes left the room is 100, not 512; with
        // none left n becomes 0 and the request is closed as too long.
        const int room = std::min<int>(static_cast<int>(sizeof bytes), kMaxHeader - static_cast<int>(pending.header.size()));
        const int n = room > 0 ? platform::ReceiveWaiting(pending.socket, bytes, room, false) : 0;
        if (n == 0 || (n < 0 && platform::LastSocketError() != platform::kSocketWouldBlock)) break;
        if (n < 0) {
            // Nothing is waiting at the moment: the entry stays for a later pass until its age
            // exceeds kHeaderMs.
            if (pending.age.Elapsed() <= kHeaderMs) return true;
            Trace("A stream request came too slowly, closed");
            CloseLink(pending.socket);
            return false;
        }
        pending.header.append(bytes, static_cast<std::size_t>(n));
        // The whole header is searched, not just the new bytes, as the blank line may arrive split
        // over two reads.
        if (pending.header.find("\r\n\r\n") != std::string::npos) {
            HandOver(pending);
            return false;
        }
    }
    if (static_cast<int>(pending.header.size()) >= kMaxHeader) Trace("A stream request's header was too long, closed");
    else Trace("A stream request ended without its header, closed");
    CloseLink(pending.socket);
    return false;
}

void CStreamListener::HandOver(CPending& pending) {
    const std::uint32_t a = pending.peer.address;
    // Held until the socket is handed over, so Leave cannot take the player off the list in the
    // middle of it.
    std::lock_guard<std::mutex> lock(m_playersLock);
    for (CAudioSystem* player : m_players) {
        if (!player->IsDeviceIP(static_cast<int>(a & 0xFF), static_cast<int>((a >> 8) & 0xFF),
                                static_cast<int>((a >> 16) & 0xFF), static_cast<int>(a >> 24)))
            continue;
        // Back to blocking before the answer is sent, and the player receives the socket in that
        // mode.
        platform::SetSocketNonBlocking(pending.socket, false);
        const std::string answer = Answer();
        const int length = static_cast<int>(answer.size());
        if (platform::SendOnSocket(pending.socket, answer.data(), length) != length) {
            Trace("The stream answer to %s could not be sent", NarrowText(player->Name()).c_str());
            CloseLink(pending.socket);
            return;
        }
        Trace("Stream connection handed to %s", NarrowText(player->Name()).c_str());
        // From here on the socket is the player's; the listener neither closes nor reads it again.
        player->SetStreamSocket(pending.socket);
        return;
    }
    Trace("A stream request from %u.%u.%u.%u, no player there, closed", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24);
    CloseLink(pending.socket);
}
