#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

// A socket bound to 127.0.0.1 on a free port (a listening one for streams); its end point goes
// to bound. kNoSocket when the system refuses.
platform::SocketHandle OpenLoopbackStream(platform::SocketAddress& bound);
platform::SocketHandle OpenLoopbackDatagram(platform::SocketAddress& bound);
// A listening stream socket of a test server on 127.0.0.lastByte and the port (0: a free one),
// its address reused; kNoSocket when the system refuses.
platform::SocketHandle OpenServerListener(std::uint8_t lastByte, std::uint16_t port, platform::SocketAddress& bound);
// A loopback port that was free a moment ago for TCP and UDP, for a program or peer started next.
std::uint16_t FreeLoopbackPort();

// For test peers polled on their own thread: a link that arrives within the wait (made
// non-blocking), else kNoSocket.
platform::SocketHandle AcceptWithin(platform::SocketHandle listener, std::int64_t microseconds);
// Appends what a non-blocking link holds within the wait: false once the other end has closed it.
bool ReadWithin(platform::SocketHandle link, std::vector<std::uint8_t>& into, std::int64_t microseconds);
// Sends all the bytes on a link that may not take them at once, waiting for it up to 5 s between
// parts; false when the link failed or stayed full.
bool SendAll(platform::SocketHandle link, const std::string& bytes);

}  // namespace qmtest
