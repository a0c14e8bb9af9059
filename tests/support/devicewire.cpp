/*
 * Runs a simulated device behind a pseudo-terminal or a TCP listener. Each Step on the polling
 * thread waits briefly for input, passes it to the device, writes the answer and then writes what
 * the device has due. One mutex covers the device, the socket and the counters, and the waits for
 * input happen without it so that tests can get in between turns.
 */
#include "tests/support/devicewire.h"

#include <algorithm>
#include <chrono>

#include "platform/fdwait.h"

namespace qmtest {

namespace {
constexpr std::uint32_t kPollMs = 5;
}  // namespace

DeviceWire::DeviceWire(WireDevice& device, Transport transport, int tcpPort)
    : m_device(device), m_transport(transport) {
    m_bOpen = transport == Transport::kTcp ? m_listener.Listen(tcpPort) : m_pty.Open();
    if (m_bOpen && transport == Transport::kSerial) platform::RegisterModemLines(m_pty.DevicePath(), m_modemLines);
    m_device.SetOutputWake([this] { m_wake.Signal(); });
    if (m_bOpen) m_thread = std::make_unique<PollingThread>([this] { Step(); });
}

DeviceWire::~DeviceWire() {
    // The thread goes first, since its Step uses the device, the line and the wake event that are
    // taken apart below.
    m_thread.reset();
    if (m_transport == Transport::kSerial) platform::UnregisterModemLines(m_pty.DevicePath());
    m_device.SetOutputWake(nullptr);
    // The device may be half gone by now: close without telling it.
    if (m_socket >= 0) platform::SocketClose(m_socket);
}

void DeviceWire::Step() {
    // Clearing comes before the work: a signal raised later in this turn stays set and ends the
    // next wait early, so output queued after Due is not left for a full poll.
    m_wake.Clear();
    if (m_transport == Transport::kTcp)
        StepTcp();
    else
        StepSerial();
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteLocked(m_device.Due());
}

void DeviceWire::StepSerial() {
    // The wake event can end this wait as well as input can, so the read may find nothing.
    if (!m_pty.WaitInput(kPollMs, m_wake.Fd())) return;
    char buffer[4096];
    const int n = m_pty.ReadAvailable(buffer, sizeof buffer);
    if (n > 0) Take(buffer, n);
}

void DeviceWire::StepTcp() {
    int socket;
    {
        // The handle is copied so that the wait below does not hold the mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        socket = m_socket;
    }
    if (socket < 0) {
        const int accepted = m_listener.Accept(kPollMs);
        if (accepted < 0) return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_socket = accepted;
        ++m_nConnections;
        // The greeting is written under the same lock that counts the connection, so a test that
        // sees the count can rely on the greeting having been handed to the socket first.
        WriteLocked(m_device.Connected());
        m_changed.notify_all();
        return;
    }
    const int waited[] = {socket, m_wake.Fd()};
    // The first wait also ends for the wake event; the second, with no waiting time, makes sure it
    // is the socket that has something, so that the receive does not block.
    if (!platform::WaitAnyReadableReal(waited, 2, kPollMs) || !platform::WaitReadableReal(socket, 0)) return;
    char buffer[4096];
    const int n = platform::SocketRecv(socket, buffer, sizeof buffer);
    if (n > 0) {
        Take(buffer, n);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // DropConnection may have closed the socket since it was copied; the comparison keeps the
    // device from being told twice.
    if (n == 0 && m_socket == socket) CloseLocked();  // the controller hung up
}

void DeviceWire::Take(const char* bytes, int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string answer = m_device.Receive(std::string(bytes, static_cast<std::size_t>(n)));
    if (m_bAnswering) WriteLocked(answer);
    m_changed.notify_all();
}

bool DeviceWire::WriteLocked(const std::string& bytes) {
    const int n = static_cast<int>(bytes.size());
    // Writing nothing succeeds on the serial line, but over TCP it still needs a connection.
    if (m_transport == Transport::kSerial) return n == 0 || m_pty.Write(bytes.data(), n) == n;
    return m_socket >= 0 && (n == 0 || platform::SocketSend(m_socket, bytes.data(), n) == n);
}

void DeviceWire::CloseLocked() {
    if (m_socket < 0) return;
    platform::SocketClose(m_socket);
    m_socket = -1;
    m_device.Disconnected();
}

bool DeviceWire::Send(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteLocked(bytes);
}

void DeviceWire::SetAnswering(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bAnswering = on;
}

bool DeviceWire::WaitUntil(const std::function<bool()>& done, int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), done);
}

int DeviceWire::Connections() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nConnections;
}

bool DeviceWire::WaitForConnections(int count, int ms) {
    return WaitUntil([&] { return m_nConnections >= count; }, ms);
}

void DeviceWire::DropConnection() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLocked();
}

// Keeps an unfinished line in m_pending between calls: "AB" and then "C\rD" records "ABC" and
// leaves "D" waiting. The answers to all lines completed in one call are joined in order.
std::string LineDevice::Receive(const std::string& bytes) {
    std::string answer;
    for (char c : bytes) {
        if (c != '\r') {
            m_pending.push_back(c);
            continue;
        }
        m_lines.push_back(m_pending);
        answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

int LineDevice::Count(const std::string& line) const {
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

}  // namespace qmtest
