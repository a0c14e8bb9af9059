#include "tests/support/loopback.h"

namespace qmtest {
namespace {

platform::SocketHandle BindLoopback(platform::SocketHandle socket, platform::SocketAddress& bound) {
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

platform::SocketHandle OpenLoopbackDatagram(platform::SocketAddress& bound) {
    return BindLoopback(platform::OpenDatagramSocket(), bound);
}

}  // namespace qmtest
