/*
 * Opens sockets on loopback addresses and moves bytes over them with bounded waits. The openers
 * report the address the system really assigned, which callers need when they ask for port 0, and
 * return kNoSocket on failure. The transfer functions suit non-blocking links: they wait for
 * readiness first or after a refused send, and tell a link that is merely not ready from one that
 * has failed.
 */
#include "tests/support/loopback.h"

#include <unistd.h>

#include <atomic>

namespace qmtest {
namespace {

platform::SocketHandle BindLoopback(platform::SocketHandle socket, platform::SocketAddress& bound) {
    // A socket that could not be opened is passed through, so callers check only the final result.
    if (socket == platform::kNoSocket) return socket;
    if (!platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, 1, 0)) ||
        !platform::SocketLocalAddress(socket, bound) || !platform::SetSocketNonBlocking(socket, true)) {
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    return socket;
}

}  // namespace

platform::SocketHandle OpenLoopbackStream(platform::SocketAddress& bound) {
    platform::SocketHandle socket = BindLoopback(platform::OpenStreamSocket(), bound);
    if (socket != platform::kNoSocket && !platform::ListenOnSocket(socket, 8)) {
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    return socket;
}

platform::SocketHandle OpenServerListener(std::uint8_t lastByte, std::uint16_t port, platform::SocketAddress& bound) {
    platform::SocketHandle listener = platform::OpenStreamSocket();
    // Address reuse has to be set before the bind to have an effect on it.
    platform::SetSocketReuseAddress(listener, true);
    if (listener == platform::kNoSocket || !platform::BindSocket(listener, platform::MakeSocketAddress(127, 0, 0, lastByte, port)) ||
        !platform::ListenOnSocket(listener, 8) || !platform::SocketLocalAddress(listener, bound)) {
        platform::CloseSocketHandle(listener);
        return platform::kNoSocket;
    }
    return listener;
}

platform::SocketHandle OpenLoopbackDatagram(platform::SocketAddress& bound) {
    return BindLoopback(platform::OpenDatagramSocket(), bound);
}

std::uint16_t FreeLoopbackPort() {
    // Below the system's ephemeral range (from 32768), where no connection made meanwhile by any
    // process on the machine takes the port before the program binds it; free for both TCP and
    // UDP, so one port serves either. Each process starts at a place of its own, and ports are
    // handed out a stride apart, so that a program using the next few ports finds them free too.
    constexpr int kFirst = 10000, kCount = 22000, kStride = 7;
    static std::atomic<int> next{static_cast<int>(::getpid() * 7919 % kCount)};
    for (int tries = 0; tries < kCount; ++tries) {
        // The atomic step gives concurrent callers different values. From 21998 the port is 31998;
        // the next value, 22005, wraps to 5 and gives 10005. As 7 and 22000 share no factor, the
        // steps pass through every place before repeating.
        const auto port = static_cast<std::uint16_t>(kFirst + next.fetch_add(kStride) % kCount);
        const platform::SocketAddress address = platform::MakeSocketAddress(127, 0, 0, 1, port);
        platform::SocketHandle tcp = platform::OpenStreamSocket(), udp = platform::OpenDatagramSocket();
        // Both sockets are bound at the same time, which shows that the one number is free for TCP
        // and UDP together.
        const bool free = platform::BindSocket(tcp, address) && platform::BindSocket(udp, address);
        // Closed before the port is returned, or the caller could not bind it.
        platform::CloseSocketHandle(tcp);
        platform::CloseSocketHandle(udp);
        if (free) return port;
    }
    // Port 0 means that no try found a free port.
    return 0;
}

platform::SocketHandle AcceptWithin(platform::SocketHandle listener, std::int64_t microseconds) {
    // A timeout and a failed wait give the same result.
    if (platform::WaitForSocket(listener, platform::SocketReady::Readable, microseconds) <= 0) return platform::kNoSocket;
    platform::SocketHandle link = platform::AcceptOnSocket(listener, nullptr);
    if (link != platform::kNoSocket) platform::SetSocketNonBlocking(link, true);
    return link;
}

bool ReadWithin(platform::SocketHandle link, std::vector<std::uint8_t>& into, std::int64_t microseconds) {
    // Nothing to read within the wait is not an end: true means the link may still deliver, and
    // into is left unchanged.
    if (platform::WaitForSocket(link, platform::SocketReady::Readable, microseconds) <= 0) return true;
    std::uint8_t chunk[4096];
    int count = platform::ReceiveOnSocket(link, chunk, sizeof chunk);
    // The link can turn out empty despite the wait; only other errors count as closed.
    if (count < 0) return platform::LastSocketError() == platform::kSocketWouldBlock;
    into.insert(into.end(), chunk, chunk + count);
    // A count of 0 is the end of the stream.
    return count > 0;
}

}  // namespace qmtest

namespace qmtest {

bool SendAll(platform::SocketHandle link, const std::string& bytes) {
    constexpr std::int64_t kWaitMicroseconds = 5'000'000;
    // A send may take only part: of 10 bytes with 4 taken, the next call starts at offset 4 with 6
    // left. Empty input succeeds without touching the link.
    for (std::size_t sent = 0; sent < bytes.size();) {
        const int count = platform::SendOnSocket(link, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && platform::LastSocketError() != platform::kSocketWouldBlock) return false;
        // The limit applies to each stall, not to the whole transfer, so a slow but moving link
        // may take longer in all.
        if (platform::WaitForSocket(link, platform::SocketReady::Writable, kWaitMicroseconds) <= 0) return false;
    }
    return true;
}

}  // namespace qmtest
