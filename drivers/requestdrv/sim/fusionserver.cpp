/*
 * Runs the device on a polling thread: Step accepts a controller, receives its bytes and hands
 * them to Take, which cuts them into records, updates the state and answers through Send. One
 * controller is served at a time. The mutex guards the peer handle, the pending bytes, the log and
 * the playback state, because callers on other threads read and set them while Step runs. It is
 * not recursive, so code that holds it calls ReportLocked, not Report, and lets go before calling
 * Send.
 */
#include "drivers/requestdrv/sim/fusionserver.h"

#include "drivers/requestdrv/sim/requestzones.h"

namespace qmtest {

namespace {
constexpr int kZone = 0xFF;
}  // namespace

// Binds to port 0, so the system picks a free port, which is then read back from the socket. A
// failure returns before the thread exists, which is how Listening() comes to be false.
FusionServer::FusionServer(std::uint8_t lastByte) : m_address("127.0.0." + std::to_string(lastByte)) {
    m_listener = platform::OpenStreamSocket();
    platform::SocketAddress bound;
    if (m_listener == platform::kNoSocket || !platform::SetSocketReuseAddress(m_listener, true) ||
        !platform::BindSocket(m_listener, platform::MakeSocketAddress(127, 0, 0, lastByte, 0)) ||
        !platform::ListenOnSocket(m_listener, 2) || !platform::SocketLocalAddress(m_listener, bound))
        return;
    m_nPort = platform::HostPort(bound);
    m_thread = std::make_unique<PollingThread>([this] { Step(); });
}

FusionServer::~FusionServer() {
    // The thread goes before the sockets are closed, since Step waits on and reads from both.
    m_thread.reset();
    for (platform::SocketHandle socket : {m_listener, m_peer})
        if (socket != platform::kNoSocket) platform::CloseSocketHandle(socket);
}

std::string FusionServer::RollCallReply(const std::string& name) const {
    return "ARQName: " + name + "\nCtrlPort: " + std::to_string(m_nPort) + "\nHDAddress: " + m_address + "\n";
}

bool FusionServer::Connected() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peer != platform::kNoSocket;
}

// A new controller's connection stands in for the one before.
void FusionServer::Step() {
    // The zero timeout only looks for a newcomer, so a connected controller's bytes are not held
    // up.
    if (platform::WaitForSocket(m_listener, platform::SocketReady::Readable, 0) > 0) {
        const platform::SocketHandle peer = platform::AcceptOnSocket(m_listener, nullptr);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_peer != platform::kNoSocket) platform::CloseSocketHandle(m_peer);
        m_peer = peer;
        // Half a record left by the old connection would otherwise be joined to the new one's
        // first bytes.
        m_pending.clear();
    }
    platform::SocketHandle peer = platform::kNoSocket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the handle is copied under the lock; holding it through the wait below would block
        // Connected, Send and the getters.
        peer = m_peer;
    }
    if (peer == platform::kNoSocket || platform::WaitForSocket(peer, platform::SocketReady::Readable, 2000) <= 0) {
        // With no controller the wait is on the listener, which keeps the thread from spinning;
        // the next Step accepts the connection.
        if (peer == platform::kNoSocket) platform::WaitForSocket(m_listener, platform::SocketReady::Readable, 2000);
        return;
    }
    char bytes[2048];
    const int n = platform::ReceiveOnSocket(peer, bytes, sizeof bytes);
    if (n <= 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_peer == peer) {
            platform::CloseSocketHandle(m_peer);
            m_peer = platform::kNoSocket;
        }
        return;
    }
    Take(std::string(bytes, static_cast<std::size_t>(n)));
}

// Each record by its command: "M" carries its length, the others have two or three bytes.
void FusionServer::Take(const std::string& bytes) {
    // Answers gather here and go out after the block, because Send takes the same mutex.
    std::string answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending += bytes;
        for (;;) {
            if (m_pending.size() < 2) break;
            const char command = m_pending[0];
            // "M", 0x05 and "a.mp3" make 2 + 5 = 7 bytes. The cast keeps lengths above 127 from
            // turning negative. An incomplete record stays in m_pending until more bytes arrive.
            std::size_t size = command == '3' ? 3 : 2;
            if (command == 'M') size = 2 + static_cast<std::uint8_t>(m_pending[1]);
            if (m_pending.size() < size) break;
            const std::string record = m_pending.substr(0, size);
            m_pending.erase(0, size);
            m_log.push_back(record);
            const int code = static_cast<std::uint8_t>(record[1]);
            if (command == '0') {
                // 0xA0 stops and also sets the elapsed time back to 0, while 0x0E leaves it. Codes
                // not named here are logged without changing the state.
                if (code == 0x0E || code == 0xA0) m_nTransport = kStopped;
                if (code == 0x84) m_nTransport = kPaused;
                if (code == 0x8C) m_nTransport = kPlaying;
                if (code == 0xA0) m_nElapsed = 0;
            } else if (command == 'I') {
                m_nVolume = code;
            } else if (command == 'M') {
                m_file = record.substr(2);
            }
            // The report is built right after its own record, so two commands in one receive give
            // two reports, each with the state of that moment.
            if (reportAfterCommand && (command == '0' || command == 'I')) answer += ReportLocked();
        }
    }
    if (!answer.empty()) Send(answer);
}

bool FusionServer::Send(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_peer == platform::kNoSocket) return false;
    // A partial send counts as failure. The lock is held throughout, so bytes from two threads
    // cannot mix and Step cannot close the peer meanwhile.
    return platform::SendOnSocket(m_peer, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

std::vector<std::string> FusionServer::Log() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::string FusionServer::File() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file;
}

int FusionServer::Transport() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nTransport;
}

int FusionServer::Volume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nVolume;
}

void FusionServer::SetTimes(int elapsed, int length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nElapsed = elapsed;
    m_nLength = length;
}

void FusionServer::SetTransport(int transport) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nTransport = transport;
}

std::string FusionServer::Report() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReportLocked();
}

// The caller must hold m_mutex, as Report and Take do.
std::string FusionServer::ReportLocked() const {
    return RequestZones::IntReport(0x07, m_nLength, kZone) + RequestZones::IntReport(0x06, m_nElapsed, kZone) +
           RequestZones::ByteReport(0x05, m_nTransport, kZone) + RequestZones::PowerReport(100, m_nVolume, kZone);
}

}  // namespace qmtest
