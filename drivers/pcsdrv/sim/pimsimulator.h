#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A UPB powerline interface module on a pseudo-terminal at 4800 baud, as the computer meets it:
// it takes 0x14 (transmit), 0x12 (read registers) and 0x17 (write registers) frames of hex text,
// a checksum and a carriage return, and answers "PE" for a bad frame, "PR" with the registers
// read, "PA" for a write or a packet accepted for transmission, then "PK" or "PN" after the
// transmission (ACK pulse seen or not). Behind it a powerline of UPB devices, each with its
// register image and level: they act on Goto, Fade Start and Stop, Report State, Activate and
// Deactivate Link by their receive tables; what they send back the PIM reports as "PU" lines.
// The devices also answer the configuration messages: Get Device Signature (0x8F, the signature
// in data bytes 4-7), Get Register Value (0x90, the start register and 16 values), Set Register
// Value once write-enabled by their password (or in setup mode), Write Protect; a device in setup
// mode answers at unit 254 (on any network) until Stop Setup Mode. With bit 0x02 of register
// 0x70 clear the PIM is in pulse mode: a Null with an ID-pulse request to unit 0 brings one 'A'
// (a device) or 'N' line for each of the 256 ids.
// State is read and changed under Lock().
class PimSimulator : public WireDevice {
public:
    struct Device {
        std::array<std::uint8_t, 256> registers{};
        int level = 0;
        int fadeRate = -1;   // the rate of the last fade started, -1 when none runs
        bool writeEnabled = false;
        bool silent = false;  // hears everything, answers nothing
        bool staysInSetup = false;  // neither acknowledges nor obeys Stop Setup Mode
        // What Get Device Signature answers: a hash of the registers.
        std::uint32_t Signature() const;
    };
    struct Packet {
        std::uint16_t control = 0;
        std::uint8_t nid = 0, did = 0, sid = 0, mdid = 0;
        std::vector<std::uint8_t> data;
        bool Link() const { return (control & 0x8000) != 0; }
        bool AckPulse() const { return (control & 0x10) != 0; }
    };

    explicit PimSimulator(std::uint8_t network = 1);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) {
        return m_wire.WaitUntil(done, ms);
    }
    // Bytes at once (not under Lock()).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    Device& AddDevice(int unit);
    Device* DeviceAt(int unit);
    // The device in setup mode (one at a time), with its registers 0x00 (network) and 0x01 (unit).
    Device& AddSetupDevice();
    bool InSetupMode() const { return m_setup.has_value(); }
    const Device& SetupDevice() const { return *m_setup; }
    std::uint8_t ModeRegister() const { return m_registers[0x70]; }
    void SetModeRegister(std::uint8_t value) { m_registers[0x70] = value; }
    // Silent: frames are taken but never answered.
    void SetSilent(bool on) { m_bSilent = on; }
    const std::vector<std::string>& Frames() const { return m_frames; }   // the hex text of each frame
    const std::vector<Packet>& Transmitted() const { return m_packets; }
    // The "PU" line of a packet as the PIM reports it (the checksum included).
    static std::string Report(const Packet& packet);
    // Hex text into bytes; false for an odd length or a character that is no hex digit.
    static bool Decode(const std::string& hex, std::vector<std::uint8_t>& bytes);
    // The unit's button sends its link packet, heard by every device and reported to the computer.
    std::string PressButton(int unit, int link, std::uint8_t mdid);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Take(const std::string& frame);
    std::string Transmit(const Packet& packet);
    // What the devices make of a packet on the line; the reports they send back.
    std::string Powerline(const Packet& packet);
    std::string DeviceState(int unit, const Device& device) const;
    // A message to one device; the report of its answer, if any.
    std::string Configure(const Packet& packet, int unit, Device& device);
    std::string PulseReplies() const;
    std::string Answer(int unit, std::uint8_t mdid, std::vector<std::uint8_t> data) const;
    bool Reaches(const Packet& packet) const { return packet.nid == m_network || packet.nid == 0; }

    std::uint8_t m_network;
    std::array<std::uint8_t, 256> m_registers{};
    std::map<int, Device> m_devices;
    std::optional<Device> m_setup;
    std::string m_pending;
    std::vector<std::string> m_frames;
    std::vector<Packet> m_packets;
    bool m_bSilent = false;
    DeviceWire m_wire;
};

}  // namespace qmtest
