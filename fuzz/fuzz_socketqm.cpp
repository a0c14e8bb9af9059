// The panel's socket wrapper cutting its input into records: the stream in pieces the input
// chooses, sent by a loopback peer, each record handed out read as a view.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "brevant/core/socket/socketqm.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/recordreads.h"
#include "platform/socket.h"

namespace {

constexpr std::uint8_t kReadOrder[] = {2, 5, 0, 1, 7, 11};

// The peer's listening socket on a free loopback port, opened once.
struct Listener {
    Listener() {
        socket = platform::OpenStreamSocket();
        if (socket == platform::kNoSocket || !platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, 1, 0)) ||
            !platform::ListenOnSocket(socket, 4) || !platform::SocketLocalAddress(socket, address)) {
            std::fprintf(stderr, "no loopback listener\n");
            std::abort();
        }
    }
    platform::SocketHandle socket;
    platform::SocketAddress address;
};

void TakeRecords(CSocketQM& wrapper) {
    while (wrapper.IsConnected() && wrapper.ReceiveMessage()) {
        CQMMSG record(reinterpret_cast<const QMT_HEADER*>(wrapper.CopyBuffer()));
        ReadEveryItem(record, kReadOrder, sizeof kReadOrder);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Listener listener;
    CSocketQM wrapper("127.0.0.1", platform::HostPort(listener.address), 1000);
    const platform::SocketHandle peer = platform::AcceptOnSocket(listener.socket, nullptr);
    if (peer == platform::kNoSocket) return 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (!wrapper.IsConnected() || n == 0) return;
        platform::SendOnSocket(peer, piece, static_cast<int>(n));
        platform::WaitForSocket(wrapper.Handle(), platform::SocketReady::Readable, 100000);
        TakeRecords(wrapper);
    });
    platform::CloseSocketHandle(peer);
    TakeRecords(wrapper);
    wrapper.Close("done");
    return 0;
}
