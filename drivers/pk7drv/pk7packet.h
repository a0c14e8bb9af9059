#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

class CGeneralCommThread;

// The remote link's frame escape rule, shared by what is sent and what is taken apart: every byte
// after the start byte that is the start, the escape or the keep-alive byte goes as a pair.
namespace PK7Frame {

constexpr std::uint8_t kStart = 0x24;  // "$"
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kKeepAlive = 0x7E;
constexpr std::uint8_t kEscapedEscape = 0x1B;
constexpr std::uint8_t kEscapedStart = 0x30;
constexpr std::uint8_t kEscapedKeepAlive = 0x31;
// Stream, sequence number and the two length bytes.
constexpr int kHeaderSize = 4;

inline bool IsEscaped(std::uint8_t byte) { return byte == kEscape || byte == kStart || byte == kKeepAlive; }
// After 255 comes 1: 0 names a packet not yet numbered.
inline std::uint8_t NextSequence(std::uint8_t sequence) { return sequence == 255 ? 1 : static_cast<std::uint8_t>(sequence + 1); }

}  // namespace PK7Frame

// One outgoing frame's contents: the payload a stream collects, numbered when the stream sends it.
class CPK7Packet {
public:
    static constexpr int kCapacity = 1602;
    // A frame this long (encoded) is reported, and sent all the same.
    static constexpr int kFrameLimit = 1600;

    CPK7Packet(std::uint8_t streamId = 0, std::uint8_t sequence = 0) { Init(streamId, sequence); }
    void Init(std::uint8_t streamId, std::uint8_t sequence);

    // Bytes beyond the capacity are dropped: a command never asks for more than a packet holds.
    void PutByte(std::uint8_t byte);
    void PutShort(std::uint16_t value);
    void PutLong(std::uint32_t value);
    void PutColor24(std::uint32_t color);
    void PutColor32(std::uint32_t color) { PutLong(color); }
    void PutBytes(const void* bytes, int n);
    void PadTo(int n);

    // The frame: "$", then escaped the stream, the sequence number, the length (low byte first),
    // the payload and the checksum that makes the 8-bit sum of those unescaped bytes 0.
    std::vector<std::uint8_t> Frame() const;
    // Sends the frame to the peer and counts it on the link's statistics (when one is given);
    // true when every byte was taken.
    bool Send(platform::SocketHandle socket, const platform::SocketAddress& peer, CGeneralCommThread* commThread) const;

    std::uint8_t StreamID() const { return m_nStreamID; }
    std::uint8_t Sequence() const { return m_nSequence; }
    void SetSequence(std::uint8_t sequence) { m_nSequence = sequence; }
    const std::uint8_t* Payload() const { return m_payload; }
    int Length() const { return m_nLength; }
    // The payload's length once escaped: what decides when a packet is full.
    int EncodedLength() const { return m_nEncodedLength; }
    int Sent() const { return m_bSent; }
    void MarkSent() { m_bSent = 1; }

private:
    std::uint8_t m_nStreamID = 0;
    std::uint8_t m_nSequence = 0;
    std::uint8_t m_payload[kCapacity] = {};
    int m_nLength = 0;
    int m_nEncodedLength = 0;
    int m_bSent = 0;
};
