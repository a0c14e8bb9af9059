#pragma once
#include "platform/socket.h"

namespace qmtest {

// A socket bound to 127.0.0.1 on a free port (a listening one for streams); its end point goes
// to bound. kNoSocket when the system refuses.
platform::SocketHandle OpenLoopbackStream(platform::SocketAddress& bound);
platform::SocketHandle OpenLoopbackDatagram(platform::SocketAddress& bound);

}  // namespace qmtest
