#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// An X10 CM11 interface on a pseudo-terminal at 4800 baud, 8N1, as the computer meets it: it
// answers each transmission with its 8-bit checksum, sends it to the power line once the
// computer acknowledges with 0x00 and reports 0x55 when done. Traffic the test puts on the power
// line is announced with 0x5A (once a second) and uploaded after 0xC3; a power failure is
// announced with 0xA5 until the computer sends the clock (0x9B and six bytes). State is read and
// changed under Lock().
class Cm11Simulator : public WireDevice {
public:
    enum class ChecksumMode { kCorrect, kWrong, kSilent };

    // One transmission as the interface decoded it from the computer's bytes.
    struct Transmission {
        std::string bytes;
        bool function = false;
        bool extended = false;
        char house = 0;      // the house letter; for a preset dim the letter of the level nibble
        int unit = 0;        // address: 1..16; extended: the unit the code names
        int code = -1;       // function: the X10 function 0..15
        int data = 0;        // extended: data and command bytes
        int command = 0;
        bool acknowledged = false;
        std::string Text() const;  // "C5", "C ON", "C EXT 3 1F 31"
    };

    Cm11Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) {
        return m_wire.WaitUntil(done, ms);
    }

    // Bytes at once, as noise on the line (not under Lock()).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    void SetChecksumMode(ChecksumMode mode) { m_mode = mode; }
    void SetCompleteDelayMs(int ms) { m_completeDelayMs = ms; }
    // Traffic heard on the power line, uploaded as length, function/address mask and bytes (at
    // most eight); a raw upload as given, whatever its length.
    void PutOnLine(const std::vector<std::uint8_t>& bytes, std::uint8_t functionMask);
    void PutRawUpload(const std::string& upload);
    void PowerFail();
    // A power cycle: whatever was under way is forgotten.
    void Restart();
    const std::vector<Transmission>& Transmissions() const { return m_transmissions; }
    std::vector<std::string> Texts() const;
    // Bytes that were no transmission and no answer (the computer's 0x52 on opening the port).
    const std::string& Stray() const { return m_stray; }
    const std::string& ClockAnswer() const { return m_clock; }
    int Uploads() const { return m_nUploads; }

    static std::uint8_t AddressByte(char house, int unit);
    static std::uint8_t FunctionByte(char house, int function);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { kIdle, kFrame, kAwaitAck, kClock };
    std::string Take(std::uint8_t byte);
    std::string EndFrame();
    Transmission Decode(const std::string& frame) const;

    ChecksumMode m_mode = ChecksumMode::kCorrect;
    int m_completeDelayMs = 5;
    Phase m_phase = Phase::kIdle;
    std::string m_frame;
    std::size_t m_frameLength = 0;
    std::vector<Transmission> m_transmissions;
    std::string m_stray;
    std::string m_clock;
    std::string m_upload;
    bool m_bPowerFail = false;
    bool m_bCompletePending = false;
    Clock::time_point m_completeAt;
    Clock::time_point m_nextPoll;
    int m_nUploads = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
