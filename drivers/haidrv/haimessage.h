#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The CRC-16/ARC (reflected polynomial 0xA001, start 0) of n bytes.
std::uint16_t HAICrc16(const std::uint8_t* bytes, std::size_t n);

// The bytes in hexadecimal, for the link's trace.
std::string HAIHex(const std::uint8_t* bytes, int n);

// One frame for the Omni controller: 0x5A, the length L (type and data), the type, the data, and
// the CRC of the length, type and data, low byte first.
class CHAIMessage {
public:
    static constexpr std::uint8_t kStart = 0x5A;
    static constexpr int kCapacity = 256;
    static constexpr int kAcknowledge = 5;

    // An acknowledge is complete at once and wants no reply.
    explicit CHAIMessage(int type);

    int Type() const { return m_frame[2]; }
    // A byte past the frame's capacity is reported and dropped.
    void Append(std::uint8_t byte);
    // Writes the CRC after the bytes so far; the frame sent is then Size() bytes.
    void AppendCRC();
    const std::uint8_t* Bytes() const { return m_frame; }
    // The bytes written before the CRC.
    int Count() const { return m_nCount; }
    int Size() const { return m_nCount + 2; }

    int expectsReply = 1;
    std::uint8_t statusPoints = 0;
    int attempts = 0;
    int priority = 0;

private:
    // Room for the CRC behind a full frame.
    std::uint8_t m_frame[kCapacity + 2] = {};
    int m_nCount = 0;
};
