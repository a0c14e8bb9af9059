// What a touch interface sends to the emulated music server's JSON port: HTTP requests cut by
// their Content-Length and the JSON messages in their bodies, arriving on a local stream
// connection whose far end then stops sending and only reads.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "drivers/logitechdrv/squeezeboxserver.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The handshake's client id is the tick count: "1000" at every run.
    static platform::FakeClock clock;
    clock.SetTick(1000);
    static CSqueezeBoxServer* server = [] {
        auto* made = new CSqueezeBoxServer;
        made->SetTraceOn(0);
        return made;
    }();
    int ends[2];
    // The replies stay within what the far end's buffer holds unread.
    if (size > 8192 || socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
    if (size > 0 && write(ends[1], data, size) != static_cast<ssize_t>(size)) {
        close(ends[0]);
        close(ends[1]);
        return 0;
    }
    shutdown(ends[1], SHUT_WR);
    server->TakeJSONClient(ends[0], platform::SocketAddress());
    // The input is read, then its end closes the connection; the server removes the client.
    // The clock moves on between passes, so that subscriptions come due.
    for (int pass = 0; pass < 64 && server->NJSONClients() > 0; ++pass) {
        server->PollJSONClients();
        clock.Advance(11000);
    }
    if (server->NJSONClients() != 0) __builtin_trap();
    close(ends[1]);
    return 0;
}
