/*
 * Wraps one datagram socket that sends broadcasts or receives on a bound port. Each send looks up
 * its destination afresh, and receiving polls without waiting. If opening or binding fails, the
 * object stays closed and its sends and receives return false or 0.
 */
#include "varkel/system/udp.h"

#include "common/qmregistry.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kDefaultBroadcast = "255.255.255.255";
}  // namespace

CUDP::CUDP() : m_socket(platform::OpenDatagramSocket()) {
    if (IsOpen()) platform::SetSocketBroadcast(m_socket, true);
}

CUDP::CUDP(int port) : m_socket(platform::OpenDatagramSocket()) {
    if (!IsOpen()) return;
    platform::SocketAddress local;
    CSystem* system = CSystem::Instance();
    // Address 0 binds to all interfaces; otherwise QMLoadIPAddress supplies the address, also when
    // no system exists yet.
    local.address = system && !system->House().address.empty() ? 0 : QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    // Has to come before the bind, which is where address reuse is checked.
    platform::SetSocketReuseAddress(m_socket, true);
    if (platform::BindSocket(m_socket, local) && platform::SetSocketNonBlocking(m_socket, true)) return;
    // Clearing the handle after closing makes IsOpen false, so the destructor won't close it
    // again.
    platform::CloseSocketHandle(m_socket);
    m_socket = platform::kNoSocket;
}

CUDP::~CUDP() {
    if (IsOpen()) platform::CloseSocketHandle(m_socket);
}

platform::SocketAddress CUDP::BroadcastAddress() {
    CQMString text;
    platform::SocketAddress address;
    const bool set = CQMRegistry(CQMString("Network")).ReadString(CQMString("BroadcastAddress"), text);
    if (!set || !platform::ResolveHostName(NarrowText(text).c_str(), address))
        platform::ResolveHostName(kDefaultBroadcast, address);
    return address;
}

bool CUDP::SendBroadcast(const void* bytes, int length, int port) {
    if (!IsOpen()) return false;
    platform::SocketAddress to = BroadcastAddress();
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    return platform::SendDatagram(m_socket, bytes, length, to) == length;
}

int CUDP::Receive(void* buffer, int size) {
    if (!IsOpen()) return 0;
    if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 0) != 1) return 0;
    const int n = platform::ReceiveDatagram(m_socket, buffer, size, nullptr);
    // A receive error reads as 0, the same as nothing waiting or an empty datagram.
    return n < 0 ? 0 : n;
}
