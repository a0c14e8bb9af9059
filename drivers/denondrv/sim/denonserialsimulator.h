#pragma once
#include <string>

#include "drivers/denondrv/sim/denonsimulator.h"

namespace qmtest {

// The Denon receiver on a pseudo-terminal: the driver opens DevicePath() as its serial port.
class DenonSerialSimulator : public DenonSimulator {
public:
    explicit DenonSerialSimulator(DenonReceiver receiver = DenonReceiver())
        : DenonSimulator(std::move(receiver)), m_wire(*this, DeviceWire::Transport::kSerial) {}

    // False when no pseudo-terminal could be opened.
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

private:
    DeviceWire m_wire;
};

}  // namespace qmtest
