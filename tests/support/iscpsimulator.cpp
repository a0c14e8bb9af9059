/*
 * A thread runs Serve until m_bStop is set, polling the pseudo-terminal or the TCP socket a few
 * milliseconds at a time so that it notices the flag soon. Input goes to Take, which cuts it into
 * commands, writes the device's answers and records the commands, under m_mutex. Test threads
 * reach the same state through that mutex and wait on m_changed, which is signalled after input
 * and after a new connection. Methods ending in Locked expect the caller to hold the mutex.
 */
#include "tests/support/iscpsimulator.h"

#include "platform/fdwait.h"
#include "tests/support/iscplinereader.h"
#include "tests/support/iscppacketreader.h"

namespace qmtest {

namespace {
constexpr std::uint32_t kPollMs = 5;
constexpr int kChunk = 512;
}  // namespace

static std::unique_ptr<IscpReader> MakeReader(IscpSimulator::Transport transport) {
    if (transport == IscpSimulator::Transport::kTcp) return std::make_unique<IscpPacketReader>();
    return std::make_unique<IscpLineReader>();
}

// m_options is declared before the members derived from it, so it is filled by the time they read
// it. An end mark given in the options wins over the transport's usual one.
IscpSimulator::IscpSimulator(Options options)
    : m_options(std::move(options)),
      m_endMark(m_options.endMark.value_or(m_options.transport == Transport::kTcp
                                               ? IscpEndMark::kEofCrLf
                                               : IscpEndMark::kEof)),
      m_device(m_options.units),
      m_reader(MakeReader(m_options.transport)) {}

IscpSimulator::~IscpSimulator() {
    m_bStop = true;
    // Joined before the mutex is taken: the thread locks it in its own steps, so joining while
    // holding it could deadlock.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseConnectionLocked();
}

bool IscpSimulator::Start() {
    bool open = m_options.transport == Transport::kTcp ? m_listener.Listen(m_options.tcpPort)
                                                       : m_pty.Open();
    if (!open) return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void IscpSimulator::Serve() {
    while (!m_bStop) {
        if (m_options.transport == Transport::kTcp) ServeTcp();
        else ServeSerial();
    }
}

void IscpSimulator::ServeSerial() {
    if (!m_pty.WaitInput(kPollMs)) return;
    char buffer[kChunk];
    int n = m_pty.ReadAvailable(buffer, sizeof buffer);
    if (n > 0) Take(std::string(buffer, static_cast<std::size_t>(n)));
}

void IscpSimulator::ServeTcp() {
    int socket;
    {
        // Only the copy is made under the lock, so the waits below don't block the test's threads.
        std::lock_guard<std::mutex> lock(m_mutex);
        socket = m_socket;
    }
    // One connection at a time: a further one is accepted only after m_socket is back at -1.
    if (socket < 0) {
        int accepted = m_listener.Accept(kPollMs);
        if (accepted < 0) return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_socket = accepted;
        ++m_nConnections;
        m_changed.notify_all();
        return;
    }
    if (!platform::WaitReadableReal(socket, kPollMs)) return;
    char buffer[kChunk];
    int n = platform::SocketRecv(socket, buffer, sizeof buffer);
    if (n > 0) {
        Take(std::string(buffer, static_cast<std::size_t>(n)));
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // DropConnection may have closed the socket during the wait, hence the comparison. A negative
    // result leaves the connection as it is.
    if (n == 0 && m_socket == socket) CloseConnectionLocked();  // the controller hung up
}

void IscpSimulator::Take(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raw += bytes;
    m_reader->Append(bytes);
    while (auto command = m_reader->Next()) {
        // A silent device still records the command, so a test can wait for one that got no
        // answer.
        if (!m_bSilent)
            for (const std::string& message : m_device.Answer(*command)) WriteLocked(Frame(message));
        m_received.push_back(*command);
    }
    m_changed.notify_all();
}

// For TCP the end mark goes inside the packet, as part of its payload.
std::string IscpSimulator::Frame(const std::string& message) const {
    std::string framed = message + IscpEndBytes(m_endMark);
    return m_options.transport == Transport::kTcp ? MakeIscpPacket(framed) : framed;
}

bool IscpSimulator::WriteLocked(const std::string& bytes) {
    const int n = static_cast<int>(bytes.size());
    // A partial write counts as a failure; the rest isn't sent later.
    if (m_options.transport == Transport::kSerial) return m_pty.Write(bytes.data(), n) == n;
    return m_socket >= 0 && platform::SocketSend(m_socket, bytes.data(), n) == n;
}

void IscpSimulator::CloseConnectionLocked() {
    if (m_socket < 0) return;
    platform::SocketClose(m_socket);
    m_socket = -1;
    // The count is saved before the reader is replaced. With 2 pieces dropped on the first
    // connection and 1 on the second, Dropped() gives 3. The new reader starts without leftovers
    // of a half-received command.
    m_nDroppedBefore += m_reader->Dropped();
    m_reader = MakeReader(m_options.transport);
}

std::vector<std::string> IscpSimulator::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::string IscpSimulator::RawReceived() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raw;
}

void IscpSimulator::ClearReceived() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_raw.clear();
    // m_nWaited is an index into m_received; left as it was, it would skip the next commands to
    // arrive.
    m_nWaited = 0;
}

bool IscpSimulator::WaitForCommand(const std::string& text, std::uint32_t realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(realMs), [&] {
        // The search resumes where the last one stopped and uses up what it passes. With A, B, A
        // received, waiting for B leaves m_nWaited at 2, so the next wait for A finds the last
        // one, not the first.
        for (; m_nWaited < m_received.size(); ++m_nWaited)
            if (m_received[m_nWaited] == text) {
                ++m_nWaited;
                return true;
            }
        return false;
    });
}

bool IscpSimulator::WaitForCommands(std::size_t count, std::uint32_t realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(realMs),
                              [&] { return m_received.size() >= count; });
}

int IscpSimulator::Dropped() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nDroppedBefore + m_reader->Dropped();
}

bool IscpSimulator::Send(const std::string& message) { return SendRaw(Frame(message)); }

bool IscpSimulator::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteLocked(bytes);
}

void IscpSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void IscpSimulator::DropConnection() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseConnectionLocked();
}

bool IscpSimulator::WaitForConnections(int count, std::uint32_t realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts all connections accepted so far; a dropped one isn't subtracted.
    return m_changed.wait_for(lock, std::chrono::milliseconds(realMs),
                              [&] { return m_nConnections >= count; });
}

}  // namespace qmtest
