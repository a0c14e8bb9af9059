#include "platform/tcpsocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/fdwait.h"

namespace platform {
namespace {

bool ResolveIPv4(const std::string& host, int port, sockaddr_in* address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    *address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    address->sin_port = htons(static_cast<std::uint16_t>(port));
    ::freeaddrinfo(found);
    return true;
}

}  // namespace

int TcpConnect(const std::string& host, int port, std::uint32_t timeoutMs) {
    sockaddr_in address{};
    if (port <= 0 || port > 65535 || !ResolveIPv4(host, port, &address)) return -1;
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        pollfd p{s, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        if (errno != EINPROGRESS || ::poll(&p, 1, static_cast<int>(timeoutMs)) <= 0 ||
            ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            ::close(s);
            return -1;
        }
    }
    int one = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return s;
}

int SocketSend(int socket, const void* bytes, int n) {
    const char* p = static_cast<const char*>(bytes);
    int done = 0;
    while (done < n) {
        ssize_t w = ::send(socket, p + done, static_cast<size_t>(n - done), MSG_NOSIGNAL);
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        pollfd out{socket, POLLOUT, 0};
        if (w < 0 && errno == EAGAIN && ::poll(&out, 1, 1000) > 0) continue;
        return done > 0 ? done : -1;
    }
    return done;
}

int SocketRecv(int socket, void* buffer, int n) {
    ssize_t r = ::recv(socket, buffer, static_cast<size_t>(n), MSG_DONTWAIT);
    return r >= 0 ? static_cast<int>(r) : -1;
}

int SocketBytesWaiting(int socket) {
    int count = 0;
    return ::ioctl(socket, FIONREAD, &count) == 0 ? count : -1;
}

int SocketPeek(int socket, void* buffer, int n) {
    ssize_t r = ::recv(socket, buffer, static_cast<size_t>(n), MSG_PEEK | MSG_DONTWAIT);
    return r >= 0 ? static_cast<int>(r) : -1;
}

void SocketClose(int socket) {
    if (socket >= 0) ::close(socket);
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(int port) {
    Close();
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) return false;
    int one = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 4) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Close();
        return false;
    }
    m_port = ntohs(address.sin_port);
    return true;
}

int TcpListener::Accept(std::uint32_t realMs) {
    if (m_socket < 0 || !WaitReadableReal(m_socket, realMs)) return -1;
    return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
}

void TcpListener::Close() {
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
    m_port = 0;
}

}  // namespace platform
