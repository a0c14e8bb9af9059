#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The frames of the pool controller's RS-485 bus: FF 00 FF A5, house code, destination, source,
// action, data length, the data and a 16-bit big-endian sum of the bytes from A5 on.
namespace pentair {

constexpr int kHeader = 9;       // preamble to data length
constexpr int kOverhead = 11;    // header and checksum
constexpr int kMaxSendData = 117;
constexpr int kHouseCodeAt = 4;
constexpr int kSourceAt = 6;
constexpr int kActionAt = 7;
constexpr int kLengthAt = 8;
constexpr std::uint8_t kPoolController = 0x10;
constexpr std::uint8_t kActionStatus = 2;
constexpr std::uint8_t kActionPump = 7;

// The sum of bytes 3 to size-3 of a frame of that size (at least 5).
std::uint16_t Checksum(const std::uint8_t* frame, int size);
// The checksum in the frame's last two bytes matches its bytes.
bool ChecksumHolds(const std::uint8_t* frame, int size);
// The frame as the traces show it: each byte "%02X " (the action byte "{%02X} "), at most 64 of
// them, then "..." when it is longer.
std::string TraceHex(const std::uint8_t* frame, int size);
// The trace text of a request or set action sent ("%d" takes the first data byte), or null.
const char* CommandText(std::uint8_t action);

}  // namespace pentair

// One frame to send: the request or set command with the reply it waits for, the command class
// and its tries so far. The house code and checksum are written on every send, so a command that
// goes again after the house code was learned carries the new one.
class CPentairCommand {
public:
    // Command classes: programs, temperatures, and colour-light show k as 4 << k.
    static constexpr int kProgramClass = 1;
    static constexpr int kTemperatureClass = 2;

    // source: 0x22 on EasyTouch models, else 0x23.
    CPentairCommand(std::uint8_t source, std::uint8_t action, std::uint8_t reply, int commandClass = 0);

    // Appends a data byte; beyond 117 bytes it is dropped with an assertion report.
    void AddByte(std::uint8_t value);
    // The whole frame for a send under that house code.
    std::vector<std::uint8_t> Frame(std::uint8_t houseCode);

    std::uint8_t Action() const { return m_bytes[pentair::kActionAt]; }
    std::uint8_t ExpectedReply() const { return m_nReply; }
    int CommandClass() const { return m_nClass; }
    int DataLength() const { return static_cast<int>(m_bytes.size()) - pentair::kHeader; }
    const std::uint8_t* Data() const { return m_bytes.data() + pentair::kHeader; }
    int Retries() const { return m_nRetries; }
    void CountRetry() { ++m_nRetries; }

private:
    std::vector<std::uint8_t> m_bytes;  // header and data, without the checksum
    std::uint8_t m_nReply;
    int m_nClass;
    int m_nRetries = 0;
};
