/*
 * Simulates the device with a UDP socket for commands and a TCP listener that keeps one stream
 * connection at a time. A single polling thread runs Step, which in each pass looks for a
 * datagram, then for a new connection, then for audio. The audio and the last sender's address are
 * shared with the test's thread under m_mutex, while the switches for closing, refusing and
 * stalling are atomics.
 */
#include "drivers/mp3legacydrv/sim/barixsimulator.h"

#include <chrono>
#include <thread>

namespace qmtest {
namespace {

constexpr std::int64_t kWaitMicroseconds = 1000;

void CloseLink(platform::SocketHandle& socket) {
    if (socket == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(socket);
    platform::CloseSocketHandle(socket);
    socket = platform::kNoSocket;
}

}  // namespace

// A socket that fails any step of its setup is closed and left at kNoSocket. Both are
// non-blocking, since Step polls them in turn and waiting on one would hold up the other.
BarixSimulator::BarixSimulator(std::uint8_t lastByte, std::uint16_t commandPort, std::uint16_t streamPort)
    : m_nLastByte(lastByte) {
    m_command = platform::OpenDatagramSocket();
    if (m_command != platform::kNoSocket &&
        (!platform::BindSocket(m_command, platform::MakeSocketAddress(127, 0, 0, lastByte, commandPort)) ||
         !platform::SetSocketNonBlocking(m_command, true)))
        CloseLink(m_command);
    m_listener = platform::OpenStreamSocket();
    if (m_listener != platform::kNoSocket &&
        (!platform::SetSocketReuseAddress(m_listener, true) ||
         !platform::BindSocket(m_listener, platform::MakeSocketAddress(127, 0, 0, lastByte, streamPort)) ||
         !platform::ListenOnSocket(m_listener, 4) || !platform::SetSocketNonBlocking(m_listener, true)))
        CloseLink(m_listener);
    if (IsOpen()) m_pThread = std::make_unique<PollingThread>([this] { Step(); });
}

BarixSimulator::~BarixSimulator() {
    // The thread uses all three sockets, so it goes before they are closed.
    m_pThread.reset();
    CloseLink(m_link);
    CloseLink(m_listener);
    CloseLink(m_command);
}

std::string BarixSimulator::Host() const { return "127.0.0." + std::to_string(m_nLastByte); }

// Replies to whoever sent the last datagram, so it returns false until one has come. True means
// that all bytes were handed over.
bool BarixSimulator::Answer(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bHeard && platform::SendDatagram(m_command, bytes.data(), static_cast<int>(bytes.size()), m_controller) ==
                           static_cast<int>(bytes.size());
}

std::vector<std::uint8_t> BarixSimulator::Audio() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audio;
}

void BarixSimulator::Step() {
    bool busy = false;
    char datagram[2048];
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_command, datagram, sizeof datagram, &from);
    if (n >= 0) {
        busy = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_controller = from;
            m_bHeard = true;
        }
        // Logged after the sender is stored, so a test that sees the datagram here can call Answer
        // straight away.
        m_datagrams.Add(std::string(datagram, static_cast<std::size_t>(std::min<int>(n, sizeof datagram))));
    }
    // The exchange takes the request and clears it in one step, so one request closes one
    // connection.
    if (m_bClose.exchange(false)) CloseLink(m_link);
    if (platform::SocketHandle link = platform::AcceptOnSocket(m_listener, nullptr); link != platform::kNoSocket) {
        busy = true;
        if (m_bRefuse.load()) {
            platform::CloseSocketHandle(link);
        } else {
            // A new connection replaces the one still open.
            CloseLink(m_link);
            m_link = link;
            platform::SetSocketNonBlocking(m_link, true);
            ++m_nConnections;
        }
    }
    m_bConnected.store(m_link != platform::kNoSocket);
    // While stalled the connection stays open but unread, so the sender's buffers fill up.
    if (m_link != platform::kNoSocket && !m_bStall.load() &&
        platform::WaitForSocket(m_link, platform::SocketReady::Readable, kWaitMicroseconds) > 0) {
        std::uint8_t bytes[8192];
        const int count = platform::ReceiveOnSocket(m_link, bytes, sizeof bytes);
        if (count > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_audio.insert(m_audio.end(), bytes, bytes + count);
        } else if (count == 0 || platform::LastSocketError() != platform::kSocketWouldBlock) {
            CloseLink(m_link);
        }
        // After a read the next pass follows at once, as more may be waiting. The sleep below is
        // for passes in which nothing came in.
        return;
    }
    if (!busy) std::this_thread::sleep_for(std::chrono::microseconds(kWaitMicroseconds));
}

}  // namespace qmtest
