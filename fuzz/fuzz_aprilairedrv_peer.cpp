// The Aprilaire network's peer pass-through, with an 8800 at address 3 on it: the input's pieces
// (see ForEachChunk) are what a peer sends; the answers it gets on its socket are dropped, and
// the lines the check lets through go out on the line unanswered.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "varkel/links/deviceinterface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 1, R"({ "name": "Hall", "type": 2016, "link": "Link", "address": 3 })");
    static int* peer = [] {
        static int sockets[2] = {-1, -1};
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, sockets);
        return sockets;
    }();
    ForEachChunk(data, size, [&](const std::uint8_t* bytes, std::size_t n) { core->Link().HandlePeerSendData(peer[0], bytes, static_cast<int>(n)); });
    char drained[4096];
    while (recv(peer[1], drained, sizeof drained, MSG_DONTWAIT) > 0) {}
    core->Passes();
    return 0;
}
