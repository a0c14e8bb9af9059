// The one UDP socket of all SliMP3 players: opened by the socket owner's comm thread, which
// hands each player the packets from its address; every player sends through it.
#include <cstring>

#include "drivers/logitechdrv/slimp3.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

constexpr const char* kSource = "slimp3";
constexpr int kAlreadyOpenLine = 788;
constexpr int kBindLine = 808;
constexpr int kNotOwnerLine = 1910;
// Room for a datagram longer than a packet, so that its length shows.
constexpr int kReceiveBytes = 2048;

}  // namespace

bool CSliMP3::IsSocketOwner() const { return m_pSocketOwner.load() == this; }

void CSliMP3::OpenSharedSocket() {
    if (m_socket != platform::kNoSocket) {
        AssertWrap(kSource, kAlreadyOpenLine);
        return;
    }
    m_socket = platform::OpenDatagramSocket();
    if (m_socket == platform::kNoSocket) {
        AssertWrap(kSource, kBindLine);
        return;
    }
    platform::SetSocketNonBlocking(m_socket, true);
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(Port()));
    if (!platform::BindSocket(m_socket, local)) {
        Trace("the shared socket could not be bound to port %d (error %d)", Port(), platform::LastSocketError());
        platform::CloseSocketHandle(m_socket);
        m_socket = platform::kNoSocket;
        AssertWrap(kSource, kBindLine);
    }
}

void CSliMP3::CloseSharedSocket() {
    if (m_socket == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(m_socket);
    platform::CloseSocketHandle(m_socket);
    m_socket = platform::kNoSocket;
}

bool CSliMP3::ReceiveFromSocket() {
    if (m_socket == platform::kNoSocket) return false;
    std::uint8_t bytes[kReceiveBytes];
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_socket, bytes, sizeof bytes, &from);
    if (n < 0) return false;
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    for (CSliMP3* player : m_players) {
        if (player->PlayerIPv4() != from.address) continue;
        player->TakeDatagram(bytes, std::min(n, kReceiveBytes));
        return true;
    }
    const auto* b = reinterpret_cast<const std::uint8_t*>(&from.address);
    Trace("RECV From Unknown Player %d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return true;
}

void CSliMP3::TakeDatagram(const std::uint8_t* bytes, int count) {
    if (!bytes || count != kPacketLength) {
        Trace("RECV: a datagram of %d bytes is no player packet; dropped", count);
        AddNReceiveErrors();
        return;
    }
    Packet packet;
    std::memcpy(packet.bytes.data(), bytes, kPacketLength);
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        m_received.push_back(packet);
    }
    CommWake().Signal();
}

bool CSliMP3::Send(const std::uint8_t* bytes, int count) {
    CSliMP3* owner = m_pSocketOwner.load();
    if (!owner) {
        AssertWrap(kSource, kNotOwnerLine);
        AddNSendErrors();
        return false;
    }
    platform::SocketAddress to;
    to.address = PlayerIPv4();
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(Port()));
    const platform::SocketHandle socket = owner->m_socket;
    if (socket == platform::kNoSocket || !to.address || platform::SendDatagram(socket, bytes, count, to) != count) {
        AddNSendErrors();
        return false;
    }
    AddNBytesSent(count);
    AddNSends();
    return true;
}
