#pragma once
#include <cstdint>

#include "drivers/denondrv/sim/denonsimulator.h"

namespace qmtest {

// The Denon receiver on a loopback TCP port (a free one unless given), serving one connection at
// a time. A test can drop the connection; the simulator then waits for the next.
class DenonTcpSimulator : public DenonSimulator {
public:
    explicit DenonTcpSimulator(DenonReceiver receiver = DenonReceiver(), int port = 0)
        : DenonSimulator(std::move(receiver)), m_wire(*this, DeviceWire::Transport::kTcp, port) {}

    bool IsOpen() const { return m_wire.IsOpen(); }
    int Port() const { return m_wire.Port(); }

    // Closes the current connection, as a receiver that restarts does.
    void DropConnection() { m_wire.DropConnection(); }
    // The connections accepted so far.
    int Connections() { return m_wire.Connections(); }
    // Waits up to realMs of real time until count connections have been accepted.
    bool WaitForConnections(int count, std::uint32_t realMs) {
        return m_wire.WaitForConnections(count, static_cast<int>(realMs));
    }

private:
    DeviceWire m_wire;
};

}  // namespace qmtest
