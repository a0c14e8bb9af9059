#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A LynX-10 power-line interface on a pseudo-terminal at 1200 baud, 8N1, as the computer meets
// it. Frames both ways are kind, address byte, sequence, payload length, payload and an 8-bit
// sum. Each packet with a good sum is acknowledged (kind 0x01), one with a bad sum refused (kind
// 0x00); a level query (0xB7) of a dimmer the test gave a level is answered with the extended
// dimmer status. Traffic heard on the power line is reported as decoded packets. State is read
// and changed under Lock().
class Lynx10Simulator : public WireDevice {
public:
    struct Packet {
        std::uint8_t address = 0;
        std::uint8_t sequence = 0;
        std::string payload;
    };

    Lynx10Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) {
        return m_wire.WaitUntil(done, ms);
    }
    // Bytes at once (not under Lock()): noise, or a frame made by Frame().
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // A power-line report as the interface sends it (not under Lock()).
    bool Report(const std::string& payload) { return Send(Frame(0x10, payload)); }

    static std::string Frame(std::uint8_t kind, const std::string& payload, std::uint8_t sequence = 0);

    // Under Lock():
    // An interface that takes packets but never acknowledges them.
    void SetAcknowledging(bool on) { m_bAcknowledging = on; }
    // The raw dimmer-status byte the interface answers a level query of this address with.
    void SetDimmerStatus(char house, int unit, std::uint8_t value) { m_levels[{house, unit}] = value; }
    const std::vector<Packet>& Packets() const { return m_packets; }
    std::vector<std::string> Payloads() const;  // hex, "12-01-02-FF"
    const std::string& Stray() const { return m_stray; }
    const std::string& Raw() const { return m_raw; }
    int NRefused() const { return m_nRefused; }

    std::string Receive(const std::string& bytes) override;

private:
    std::string TakeFrame();

    bool m_bAcknowledging = true;
    std::map<std::pair<char, int>, std::uint8_t> m_levels;
    std::string m_pending;
    std::string m_raw;
    std::string m_stray;
    std::vector<Packet> m_packets;
    int m_nRefused = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
