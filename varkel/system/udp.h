#pragma once
#include <cstdint>

#include "platform/socket.h"

// A UDP socket of a driver: unbound for sending broadcasts, or bound to a port for what comes to
// the controller there. Broadcasts go to the network's broadcast address, a controller setting
// (section "Network", "BroadcastAddress", default 255.255.255.255), so that tests keep them on
// the machine.
class CUDP {
public:
    CUDP();
    // Bound to the port on the house's address (any address when the house names one, so that
    // broadcast answers arrive; loopback when it names none).
    explicit CUDP(int port);
    ~CUDP();
    CUDP(const CUDP&) = delete;
    CUDP& operator=(const CUDP&) = delete;

    bool IsOpen() const { return m_socket != platform::kNoSocket; }
    // Sends the bytes to the broadcast address at the port: false when they did not go.
    bool SendBroadcast(const void* bytes, int length, int port);
    // One datagram waiting, without waiting for one: its length (it may be larger than size,
    // of which size bytes were kept), 0 when none waits.
    int Receive(void* buffer, int size);

    static platform::SocketAddress BroadcastAddress();

private:
    platform::SocketHandle m_socket = platform::kNoSocket;
};
