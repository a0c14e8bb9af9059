#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

// One datagram a Barix device sent to the shared command socket: its sender and its bytes.
class CBarixPacket {
public:
    CBarixPacket(const platform::SocketAddress& from, const std::uint8_t* data, int length)
        : m_from(from), m_data(data && length > 0 ? std::vector<std::uint8_t>(data, data + length) : std::vector<std::uint8_t>()) {}

    const platform::SocketAddress& From() const { return m_from; }
    const std::uint8_t* Data() const { return m_data.data(); }
    int Length() const { return static_cast<int>(m_data.size()); }

private:
    platform::SocketAddress m_from;
    std::vector<std::uint8_t> m_data;
};
