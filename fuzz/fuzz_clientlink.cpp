// A client's bytes as the controller's side of a link takes them: greeting, framing, the
// challenge login and records of a logged-in client. Each piece of the input (see ForEachChunk)
// is one read from the socket.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "varkel/panels/clientlink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRoot();
    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink& served, CQMMSG& record) { served.Send(record); }, 0);
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (!link.Feed(piece, static_cast<int>(n), now += 1000)) return;
        link.KeepAlive(now);
        link.TakeOutput();
    });
    return 0;
}
