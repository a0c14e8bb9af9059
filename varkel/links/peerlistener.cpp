#include "varkel/links/peerlistener.h"

#include <algorithm>
#include <cstdint>

#include "varkel/house/house.h"
#include "varkel/links/deviceinterface.h"

namespace {

constexpr std::uint64_t kListenKey = 0;
constexpr int kBacklog = 4;
constexpr int kReceiveBytes = 512;

std::uint64_t PeerKey(platform::SocketHandle peer) { return static_cast<std::uint64_t>(peer) + 1; }

}  // namespace

CPeerListener::CPeerListener(CDeviceInterface* link, const CHouseTcp& address) : m_pLink(link) {
    platform::SocketAddress local;
    if (!platform::ResolveHostName(address.host.c_str(), local)) return;
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(address.port));
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket) return;
    if (!platform::SetSocketReuseAddress(socket, true) || !platform::BindSocket(socket, local) ||
        !platform::ListenOnSocket(socket, kBacklog) || !platform::SetSocketNonBlocking(socket, true) || !m_ready.Add(socket, kListenKey)) {
        platform::CloseSocketHandle(socket);
        return;
    }
    m_listen = socket;
}

CPeerListener::~CPeerListener() {
    Stop();
    while (!m_peers.empty()) Drop(m_peers.back());
    if (Listening()) platform::CloseSocketHandle(m_listen);
}

void CPeerListener::Start() {
    if (!Listening() || m_thread.joinable()) return;
    m_bStop = false;
    m_thread = std::thread([this] {
        while (!m_bStop) Pass(kWaitMs);
    });
}

void CPeerListener::Stop() {
    m_bStop = true;
    if (m_thread.joinable()) m_thread.join();
}

void CPeerListener::Step() {
    if (!m_thread.joinable()) Pass(0);
}

void CPeerListener::Pass(int waitMs) {
    if (!Listening() || m_ready.Wait(m_events, waitMs) <= 0) return;
    for (const platform::SocketEvent& event : m_events) {
        if (!event.readable) continue;
        if (event.key == kListenKey) Accept();
        else Receive(static_cast<platform::SocketHandle>(event.key - 1));
    }
}

void CPeerListener::Accept() {
    platform::SocketAddress from;
    const platform::SocketHandle peer = platform::AcceptOnSocket(m_listen, &from);
    if (peer == platform::kNoSocket) return;
    if (static_cast<int>(m_peers.size()) >= kMaxPeers || !platform::SetSocketNonBlocking(peer, true) || !m_ready.Add(peer, PeerKey(peer))) {
        m_pLink->Trace("Peer refused: %d peers connected", static_cast<int>(m_peers.size()));
        platform::CloseSocketHandle(peer);
        return;
    }
    m_peers.push_back(peer);
    m_pLink->Trace("Peer connected (%d)", peer);
}

void CPeerListener::Receive(platform::SocketHandle peer) {
    std::uint8_t bytes[kReceiveBytes];
    const int n = platform::ReceiveOnSocket(peer, bytes, sizeof bytes);
    if (n > 0) {
        m_pLink->HandlePeerSendData(peer, bytes, n);
        return;
    }
    if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) return;
    m_pLink->Trace("Peer gone (%d)", peer);
    Drop(peer);
}

void CPeerListener::Drop(platform::SocketHandle peer) {
    m_ready.Remove(peer);
    std::erase(m_peers, peer);
    platform::ShutdownSocketBoth(peer);
    platform::CloseSocketHandle(peer);
}
