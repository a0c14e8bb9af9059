#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A PowerLinc II X10 interface on a pseudo-terminal at 9600 baud, 8N1, as the computer meets it.
// The ready request 0x02 is answered with the line 0x06 (0x15 while busy); each command after it
// (a 5-byte X10 command "c house key function A", or a raw bit frame 0x80, length, bits) with a
// line echoing it (a raw frame by its header). What the test puts on the power line is reported as "x" lines (house and key
// letters) or "e" lines (raw X10 bits). State is read and changed under Lock().
class PowerLincSimulator : public WireDevice {
public:
    PowerLincSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Bytes at once (not under Lock()).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // A decoded power-line report: "x", the house letter code, the key (unit or function) code.
    bool Hear(std::uint8_t house, std::uint8_t key) { return Send(std::string{'x', char(house), char(key), '\r'}); }
    // Raw X10 bits as the interface heard them.
    bool HearRaw(const std::string& bits) { return Send("e" + bits + "\r"); }

    // Under Lock():
    void SetBusy(bool busy) { m_bBusy = busy; }
    // An interface that grants the request but never answers it.
    void SetAnswering(bool on) { m_bAnswering = on; }
    // The commands as hex ("63 46 4C 45 41").
    const std::vector<std::string>& Commands() const { return m_commands; }
    const std::vector<std::string>& RawCommands() const { return m_rawCommands; }
    int NReadyRequests() const { return m_nReadyRequests; }
    const std::string& Stray() const { return m_stray; }

    std::string Receive(const std::string& bytes) override;

private:
    std::string TakeCommand();

    bool m_bBusy = false;
    bool m_bAnswering = true;
    bool m_bGranted = false;
    std::string m_pending;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_rawCommands;
    int m_nReadyRequests = 0;
    std::string m_stray;
    DeviceWire m_wire;
};

}  // namespace qmtest
