#pragma once
#include <string>

#include "drivers/x10drv/sim/insteonmodem.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// The PowerLinc V2 INSTEON modem on a pseudo-terminal at 4800 baud, 8N1. The modem and its
// devices are read and changed under Lock().
class InsteonSimulator : public WireDevice {
public:
    InsteonSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Bytes at once (not under Lock()): device messages, X10 heard, runs of 0x15, garbage.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    InsteonModem& Modem() { return m_modem; }
    std::string Receive(const std::string& bytes) override { return m_modem.Take(bytes); }

private:
    InsteonModem m_modem;
    DeviceWire m_wire;
};

}  // namespace qmtest
