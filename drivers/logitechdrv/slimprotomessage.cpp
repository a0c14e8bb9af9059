#include "drivers/logitechdrv/slimprotomessage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace SlimProto {

namespace {

constexpr const char* kOpcodes[] = {"HELO", "IR  ", "STAT", "BYE!", "RESP"};
constexpr const char* kNames[] = {"HELO", "IR", "STAT", "BYE!", "RESP"};

}  // namespace

Kind KindOf(const std::uint8_t* opcode) {
    for (int i = 0; i < 5; ++i)
        if (std::memcmp(opcode, kOpcodes[i], 4) == 0) return static_cast<Kind>(i);
    return Kind::kUnknown;
}

std::string AddressText(const platform::SocketAddress& address) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&address.address);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d:%d", b[0], b[1], b[2], b[3], platform::HostPort(address));
    return text;
}

const char* KindName(Kind kind) { return kind == Kind::kUnknown ? "UNKNOWN" : kNames[static_cast<int>(kind)]; }

std::uint32_t BigEndian32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 | static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

Message::Message(const char* opcode) {
    std::memcpy(&m_bytes[2], opcode, 4);
    Seal();
}

void Message::AddByte(std::uint8_t value) {
    if (!TypedRoom(1)) return;
    m_bytes[static_cast<std::size_t>(m_nAt++)] = value;
    Seal();
}

void Message::AddShort(std::uint16_t value) {
    if (!TypedRoom(2)) return;
    m_bytes[static_cast<std::size_t>(m_nAt++)] = static_cast<std::uint8_t>(value >> 8);
    m_bytes[static_cast<std::size_t>(m_nAt++)] = static_cast<std::uint8_t>(value);
    Seal();
}

void Message::AddInt(std::uint32_t value) {
    if (!TypedRoom(4)) return;
    for (int shift = 24; shift >= 0; shift -= 8) m_bytes[static_cast<std::size_t>(m_nAt++)] = static_cast<std::uint8_t>(value >> shift);
    Seal();
}

void Message::AddBytes(const void* bytes, int count) {
    const int n = std::clamp(count, 0, kBufferBytes - m_nAt);
    if (n > 0) std::memcpy(&m_bytes[static_cast<std::size_t>(m_nAt)], bytes, static_cast<std::size_t>(n));
    m_nAt += n;
    Seal();
}

void Message::Seal() {
    const int length = m_nAt - 2;
    m_bytes[0] = static_cast<std::uint8_t>(length >> 8);
    m_bytes[1] = static_cast<std::uint8_t>(length);
}

}  // namespace SlimProto
