// Simulated device: a Denon DVD-3910/5910 or DVD-1940CI disc player on its own serial line.
// Frames both ways: STX, command byte, four parameter bytes, ETX, then the sum of the bytes from
// the command byte through ETX (modulo 256) as two upper-case hex characters. Every well-formed
// frame is answered at once with a frame of the same command byte; a command that changes the play
// status is followed by a status frame (command "0", a blank, the status as its tenth byte).
// Garbage: bytes before STX are skipped, a frame with a wrong ETX or checksum is dropped without an
// answer. Delays: none. A player that does not answer is the wire's (DeviceWire::SetAnswering).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class DenonDiscPlayer : public WireDevice {
public:
    static constexpr std::size_t kFrameSize = 9;
    // Play status characters.
    static constexpr char kOff = '0', kStopped = 'A', kPlaying = 'C', kPaused = 'D', kScanning = 'E', kSlow = 'F';

    std::string Receive(const std::string& bytes) override;

    // A frame with its checksum, of a command byte and up to four parameter bytes (zeros after).
    static std::string Frame(std::uint8_t command, const std::string& parameters = "");
    static std::string StatusFrame(char status);

    // The well-formed frames taken, whole, in order; and how many were dropped.
    const std::vector<std::string>& Frames() const { return m_frames; }
    int BadFrames() const { return m_nBadFrames; }
    char PlayStatus() const { return m_status; }
    void SetPlayStatus(char status) { m_status = status; }

private:
    std::string Answer(const std::string& frame);

    std::string m_pending;
    std::vector<std::string> m_frames;
    int m_nBadFrames = 0;
    char m_status = kOff;
};

}  // namespace qmtest
