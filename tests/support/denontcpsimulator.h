#pragma once
#include <atomic>
#include <string>

#include "platform/tcpsocket.h"
#include "tests/support/denonsimulator.h"

namespace qmtest {

// The Denon receiver on a loopback TCP port (a free one unless given), serving one connection at
// a time. A test can drop the connection; the simulator then waits for the next.
class DenonTcpSimulator : public DenonSimulator {
public:
    explicit DenonTcpSimulator(DenonReceiver receiver = DenonReceiver(), int port = 0);
    ~DenonTcpSimulator() override;

    bool IsOpen() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }

    // Closes the current connection, as a receiver that restarts does.
    void DropConnection() { m_bDrop.store(true); }
    // The connections accepted so far.
    int Connections() const { return m_nConnections.load(); }
    // Waits up to realMs of real time until count connections have been accepted.
    bool WaitForConnections(int count, std::uint32_t realMs) const;

protected:
    int ReadWire(char* buffer, int cap, std::uint32_t realMs) override;
    void WriteWire(const std::string& bytes) override;

private:
    void Close();

    platform::TcpListener m_listener;
    int m_nPort = 0;
    int m_nClient = -1;  // used by the serving thread only
    std::atomic<bool> m_bDrop{false};
    std::atomic<int> m_nConnections{0};
};

}  // namespace qmtest
