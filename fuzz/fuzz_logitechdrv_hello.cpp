// What a new control connection of the emulated music server brings before its hello is read:
// the input arrives on a local stream connection whose far end then closes.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/logitechdrv/squeezeboxserver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSqueezeBoxServer* server = [] {
        auto* made = new CSqueezeBoxServer;
        made->SetTraceOn(0);
        return made;
    }();
    int ends[2];
    if (size > 4096 || socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
    if (size > 0 && write(ends[1], data, size) != static_cast<ssize_t>(size)) {
        close(ends[0]);
        close(ends[1]);
        return 0;
    }
    close(ends[1]);
    std::vector<std::uint8_t> body;
    if (server->ReadHello(ends[0], &body) && body.size() > CSqueezeBoxServer::kMaxHello) __builtin_trap();
    close(ends[0]);
    return 0;
}
