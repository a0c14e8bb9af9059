#pragma once
#include <cstdint>

#include "platform/socket.h"

class CPK7Packet;

// What a stream sends through: the remote server's socket, which sends frames to a remote's
// address and counts them. True when the whole frame went out.
class CPK7Sender {
public:
    virtual ~CPK7Sender() = default;
    virtual bool SendPacket(const CPK7Packet& packet, const platform::SocketAddress& peer) = 0;
    // An empty frame: an acknowledgement, or the request that opens a stream.
    virtual bool SendAck(std::uint8_t streamId, std::uint8_t sequence, const platform::SocketAddress& peer) = 0;
};
