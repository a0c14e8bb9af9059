// Simulated device: a Primare processor (SP31.7, SP31, SPA20, SPA21) on a serial line, a register
// machine of binary frames: STX, "W" register value or "R" register, DLE ETX, where a DLE inside
// the frame goes twice. Registers: 1 power, 2 input (1-15), 3 volume (0-99); a request names the
// register with its top bit set. Every request is answered at once with STX, the register without
// its top bit, its value (a DLE value doubled), DLE ETX. Garbage: bytes outside a frame are
// dropped; a frame of another letter, of a register it lacks or cut short gets no answer. While
// silent it takes every frame and answers nothing.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class PrimareSimulator : public WireDevice {
public:
    static constexpr std::uint8_t kPower = 1;
    static constexpr std::uint8_t kInput = 2;
    static constexpr std::uint8_t kVolume = 3;

    // One frame as the device took it, unescaped.
    struct Request {
        char letter;            // 'W' or 'R'
        std::uint8_t reg;       // as sent, with its top bit
        std::uint8_t value;     // 0 for a read
        std::string wire;       // the frame's bytes as they came
    };

    PrimareSimulator();
    ~PrimareSimulator() override;
    PrimareSimulator(const PrimareSimulator&) = delete;
    PrimareSimulator& operator=(const PrimareSimulator&) = delete;

    // False when no pseudo-terminal could be opened.
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

    void SetSilent(bool silent);
    // A change at the device's own front panel, reported at once as a reply frame.
    void FrontPanel(std::uint8_t reg, std::uint8_t value);
    // Bytes as they stand, for garbage and broken frames.
    void SendRaw(const std::string& bytes);

    std::uint8_t Register(std::uint8_t reg) const;
    std::vector<Request> Requests() const;
    // Waits up to realMs of real time until count frames have come and their answers are out.
    bool WaitForRequests(std::size_t count, int realMs = DeviceWire::kWaitMs);

    // A reply frame of the device.
    static std::string Reply(std::uint8_t reg, std::uint8_t value);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    std::string Answer(const Request& request);
    void TakeByte(std::uint8_t byte, std::string* out);

    mutable std::mutex m_mutex;
    std::condition_variable m_settled;
    std::map<std::uint8_t, std::uint8_t> m_registers{{kPower, 0}, {kInput, 1}, {kVolume, 40}};
    bool m_bSilent = false;
    // The frame being received: after STX, its unescaped body, and whether a DLE came last.
    bool m_bInFrame = false;
    bool m_bEscape = false;
    std::string m_body;
    std::string m_wireBytes;
    std::string m_pending;  // bytes the device sends on its own, on the line's next turn
    std::vector<Request> m_requests;
    std::size_t m_nSettled = 0;
    DeviceWire m_wire;  // last: its thread starts once the device is whole
};

}  // namespace qmtest
