#include "platform/tcpsocket.h"

#include "platform/fdwait.h"
#include "platform/socket.h"

namespace platform {

int TcpConnect(const std::string& host, int port, std::uint32_t timeoutMs) {
    SocketAddress peer;
    if (port <= 0 || port > 65535 || !ResolveHostName(host.c_str(), peer)) return -1;
    peer.port = NetworkOrder16(static_cast<std::uint16_t>(port));
    const SocketHandle s = OpenStreamSocket();
    if (s < 0) return -1;
    const bool connected =
        SetSocketNonBlocking(s, true) &&
        (ConnectSocket(s, peer) ||
         (LastSocketError() == kSocketInProgress &&
          WaitForSocket(s, SocketReady::Writable, std::int64_t{timeoutMs} * 1000) > 0 && SocketPendingError(s) == 0));
    if (!connected) {
        CloseSocketHandle(s);
        return -1;
    }
    SetSocketNoDelay(s, true);
    return s;
}

int SocketSend(int socket, const void* bytes, int n) {
    const char* p = static_cast<const char*>(bytes);
    int done = 0;
    while (done < n) {
        const int sent = SendOnSocket(socket, p + done, n - done);
        if (sent > 0) {
            done += sent;
            continue;
        }
        if (sent < 0 && LastSocketError() == kSocketInterrupted) continue;
        // A full send buffer gets a second to drain before the send gives up.
        if (sent < 0 && LastSocketError() == kSocketWouldBlock &&
            WaitForSocket(socket, SocketReady::Writable, 1'000'000) > 0)
            continue;
        return done > 0 ? done : -1;
    }
    return done;
}

int SocketRecv(int socket, void* buffer, int n) { return ReceiveWaiting(socket, buffer, n, false); }

int SocketBytesWaiting(int socket) { return SocketReadableCount(socket); }

int SocketPeek(int socket, void* buffer, int n) { return ReceiveWaiting(socket, buffer, n, true); }

void SocketClose(int socket) { CloseSocketHandle(socket); }

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(int port) {
    Close();
    m_socket = OpenStreamSocket();
    if (m_socket < 0) return false;
    SetSocketReuseAddress(m_socket, true);
    SocketAddress local = MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(port));
    if (!BindSocket(m_socket, local) || !ListenOnSocket(m_socket, 4) || !SocketLocalAddress(m_socket, local)) {
        Close();
        return false;
    }
    m_port = HostPort(local);
    return true;
}

int TcpListener::Accept(std::uint32_t realMs) {
    if (m_socket < 0 || !WaitReadableReal(m_socket, realMs)) return -1;
    return AcceptOnSocket(m_socket, nullptr);
}

void TcpListener::Close() {
    CloseSocketHandle(m_socket);
    m_socket = -1;
    m_port = 0;
}

}  // namespace platform
