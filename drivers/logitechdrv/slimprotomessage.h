#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/socket.h"

// The SlimProto control connection's framing. To the player: a 2-byte big-endian length (opcode
// and body), the 4-byte opcode, the body. From the player: the 4-byte opcode, a 4-byte
// big-endian body length, the body.
namespace SlimProto {

inline constexpr int kBufferBytes = 2048;
inline constexpr int kInboundHeader = 8;
// Bodies longer than this close the connection.
inline constexpr int kMaxInboundBody = 2040;

// What the player sends, by opcode; kUnknown for anything else.
enum class Kind { kHello = 0, kInfrared = 1, kStatus = 2, kBye = 3, kResponse = 4, kUnknown = -1 };
Kind KindOf(const std::uint8_t* opcode);
const char* KindName(Kind kind);
std::uint32_t BigEndian32(const std::uint8_t* bytes);
// "a.b.c.d:port", as the traces and the touch player's JSON show an address.
std::string AddressText(const platform::SocketAddress& address);

// One message to the player, built in place: its length field follows every append. Items
// appended one at a time (a byte, a 16- or 32-bit value) are ignored once the body holds more
// than 2043 bytes; a block that would overflow the buffer is cut to what fits.
class Message {
public:
    explicit Message(const char* opcode);

    void AddByte(std::uint8_t value);
    void AddShort(std::uint16_t value);
    void AddInt(std::uint32_t value);
    void AddBytes(const void* bytes, int count);
    void AddText(const std::string& text) { AddBytes(text.data(), static_cast<int>(text.size())); }

    const std::uint8_t* Bytes() const { return m_bytes.data(); }
    int Length() const { return m_nAt; }
    int BodyLength() const { return m_nAt - kHeader; }
    std::string Opcode() const { return std::string(reinterpret_cast<const char*>(&m_bytes[2]), 4); }

private:
    static constexpr int kHeader = 6;
    static constexpr int kMaxTypedBody = 2043;
    bool TypedRoom(int count) const { return BodyLength() <= kMaxTypedBody && m_nAt + count <= kBufferBytes; }
    void Seal();

    std::array<std::uint8_t, kBufferBytes> m_bytes{};
    int m_nAt = kHeader;
};

}  // namespace SlimProto
