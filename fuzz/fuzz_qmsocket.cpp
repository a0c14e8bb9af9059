// The controller socket's framing: the stream in pieces the input chooses, written into the
// peer end of a local socket pair and pumped as the server pumps it (receive, take each whole
// record as a view, read it, consume it).
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "common/qmmsg.h"
#include "common/qmsocket.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/recordreads.h"

namespace {

constexpr std::uint8_t kReadOrder[] = {2, 5, 0, 1, 7, 11};

// Takes every whole record held; false once the socket gave up the link.
bool Pump(CQMSocket& socket) {
    for (int received = socket.Receive(0); received != 0; received = socket.Receive(-1)) {
        if (received != 3) return true;
        const QMT_HEADER* header = socket.NextMessage();
        if (!header) return true;
        const int count = static_cast<int>(sizeof(QMT_HEADER)) + header->nDataSize;
        {
            CQMMSG record(header);
            ReadEveryItem(record, kReadOrder, sizeof kReadOrder);
        }
        socket.Consume(header, count);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
    CQMSocket socket;
    socket.SetGreeting(0);
    bool open = socket.Attach(ends[0]) != 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (open && n > 0 && ::write(ends[1], piece, n) == static_cast<ssize_t>(n)) open = Pump(socket);
    });
    ::close(ends[1]);
    if (open) Pump(socket);
    if (socket.IsConnected()) socket.Disconnect();
    return 0;
}
