/*
 * Serves the simulated receiver on a listening socket by giving the base class's loop its read and
 * write. ReadWire also accepts and closes connections, so the client handle stays with the serving
 * thread, and other threads reach it only through atomics.
 */
#include "tests/support/denontcpsimulator.h"

#include <chrono>
#include <thread>

#include "platform/fdwait.h"

namespace qmtest {

DenonTcpSimulator::DenonTcpSimulator(DenonReceiver receiver, int port) : DenonSimulator(std::move(receiver)) {
    if (!m_listener.Listen(port)) return;
    m_nPort = m_listener.Port();
    StartServing();
}

DenonTcpSimulator::~DenonTcpSimulator() {
    // The thread must have ended before Close touches the client handle it uses.
    StopServing();
    Close();
}

bool DenonTcpSimulator::WaitForConnections(int count, std::uint32_t realMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (m_nConnections.load() < count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int DenonTcpSimulator::ReadWire(char* buffer, int cap, std::uint32_t realMs) {
    // The exchange takes the request once, so one drop closes one connection.
    if (m_bDrop.exchange(false)) Close();
    if (m_nClient < 0) {
        m_nClient = m_listener.Accept(realMs);
        if (m_nClient >= 0) m_nConnections.fetch_add(1);
        // A turn that accepts reads nothing; the client's bytes wait for the next call.
        return 0;
    }
    if (!platform::WaitReadableReal(m_nClient, realMs)) return 0;
    const int n = platform::SocketRecv(m_nClient, buffer, cap);
    if (n <= 0) Close();  // the driver hung up, or the connection broke
    return n > 0 ? n : 0;
}

void DenonTcpSimulator::WriteWire(const std::string& bytes) {
    if (m_nClient >= 0) platform::SocketSend(m_nClient, bytes.data(), static_cast<int>(bytes.size()));
}

void DenonTcpSimulator::Close() {
    platform::SocketClose(m_nClient);
    m_nClient = -1;
}

}  // namespace qmtest
