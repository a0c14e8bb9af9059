#pragma once
#include "common/qmserver.h"
#include "platform/socket.h"
#include "varkel/panels/clientserver.h"

namespace qmtest {

// The controller's client server in this process, as benchmarks run it without the gateway
// program: on a free loopback port, without its ping.
inline bool StartOnLoopback(CClientServer& server) {
    CClientServer::Settings settings;
    settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
    settings.pingPort = 0;
    return server.Start(settings);
}

// A panel connection logged in to it, its keep-alive off (a benchmark's loop is never silent).
inline bool LogInTo(CQMServer& panel, const CClientServer& server) {
    panel.SetKeepAlive(0);
    return panel.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server.Port()), 0) == 1;
}

}  // namespace qmtest
