/*
 * Plays the camera's half of the UDP set-up exchange for tests, on 127.0.0.1. The constructor gets
 * the socket bound and non-blocking before it starts the thread that runs Poll, which empties the
 * socket and passes each datagram to Take for an answer to its sender. The behaviour, the search
 * count and the kept set-ups are shared with the test's thread under one lock.
 */
#include "drivers/veocamdrv/sim/veosetuppeer.h"

#include <algorithm>
#include <cstdio>

#include "tests/support/pollingthread.h"

namespace qmtest {
namespace {

constexpr std::uint8_t kSearch[] = {0x00, 0x0C, 0x03, 0x00, 0x63, 0x04, 0x11, 0x43, 0x15, 0x55, 0x30, 0x00};
constexpr std::uint8_t kSetUp[] = {0x00, 0xA2, 0x04, 0x01, 0x19, 0x73, 0x07, 0x29, 0x14, 0x25, 0x25, 0x00};
constexpr int kSetUpBytes = 162;

std::string Dotted(const std::uint8_t* b) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return text;
}
// A field filled to its 64th byte has no zero and is taken whole.
std::string Text(const std::uint8_t* field) {
    const auto* end = std::find(field, field + 64, 0);
    return std::string(field, end);
}

}  // namespace

VeoSetupPeer::VeoSetupPeer(int port, const MAC& mac, int tcpPort) : m_mac(mac), m_nTcpPort(tcpPort) {
    m_socket = platform::OpenDatagramSocket();
    if (m_socket == platform::kNoSocket) return;
    if (!platform::BindSocket(m_socket, platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(port))) ||
        !platform::SetSocketNonBlocking(m_socket, true)) {
        platform::CloseSocketHandle(m_socket);
        m_socket = platform::kNoSocket;
        return;
    }
    m_thread = std::make_unique<PollingThread>([this] { Poll(); });
}

VeoSetupPeer::~VeoSetupPeer() {
    // The thread goes before the socket it polls is closed.
    m_thread.reset();
    if (m_socket != platform::kNoSocket) platform::CloseSocketHandle(m_socket);
}

void VeoSetupPeer::SetBehaviour(Behaviour behaviour) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_behaviour = behaviour;
}

int VeoSetupPeer::NSearches() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nSearches;
}

std::vector<VeoSetupPeer::SetUp> VeoSetupPeer::SetUps() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_setUps;
}

void VeoSetupPeer::Poll() {
    // The wait is outside the lock, so a test's calls are not held up by it.
    if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 20000) <= 0) return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::uint8_t datagram[2048];
    for (;;) {
        platform::SocketAddress from;
        const int n = platform::ReceiveDatagram(m_socket, datagram, sizeof datagram, &from);
        if (n <= 0) return;
        if (n <= static_cast<int>(sizeof datagram)) Take(datagram, n, from);
    }
}

void VeoSetupPeer::Take(const std::uint8_t* bytes, int n, const platform::SocketAddress& from) {
    if (m_behaviour == Behaviour::kSilent) return;
    if (n == sizeof kSearch && std::equal(bytes, bytes + n, kSearch)) {
        ++m_nSearches;
        // Searches before the first set-up are still answered, so only the later pings fail; they
        // are counted all the same.
        if (m_behaviour == Behaviour::kNoPing && !m_setUps.empty()) return;
        std::vector<std::uint8_t> answer(103, 0);
        answer[1] = m_behaviour == Behaviour::kBadSearchAnswer ? 0x66 : 0x67;
        std::copy(m_mac.begin(), m_mac.end(), answer.begin() + 12);
        const std::uint8_t loopback[] = {127, 0, 0, 1};
        std::copy(std::begin(loopback), std::end(loopback), answer.begin() + 23);
        // High byte first: port 8080 (0x1F90) goes out as 0x1F, 0x90.
        answer[35] = static_cast<std::uint8_t>(m_nTcpPort >> 8);
        answer[36] = static_cast<std::uint8_t>(m_nTcpPort);
        platform::SendDatagram(m_socket, answer.data(), static_cast<int>(answer.size()), from);
        return;
    }
    if (n != kSetUpBytes || !std::equal(std::begin(kSetUp), std::end(kSetUp), bytes) ||
        !std::equal(m_mac.begin(), m_mac.end(), bytes + 12))
        return;
    // The size check above keeps these reads inside the datagram: the password field ends at 98 +
    // 64 = 162. The set-up is kept even when the answer is then 17 bytes.
    m_setUps.push_back({Dotted(bytes + 18), Dotted(bytes + 22), bytes[30] << 8 | bytes[31], Text(bytes + 34), Text(bytes + 98)});
    const std::vector<std::uint8_t> answer(m_behaviour == Behaviour::kBadSetUpAnswer ? 17 : 18, 0);
    platform::SendDatagram(m_socket, answer.data(), static_cast<int>(answer.size()), from);
}

}  // namespace qmtest
