#include "platform/socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

struct ErrorNumber {
    int posix;
    int winsock;
};

// errno values and the numbers the system's logic and texts know them by.
constexpr ErrorNumber kErrorNumbers[] = {
    {EINTR, 10004},           {EBADF, 10009},        {EACCES, 10013},          {EFAULT, 10014},
    {EINVAL, 10022},          {EMFILE, 10024},       {EAGAIN, 10035},          {EINPROGRESS, 10036},
    {EALREADY, 10037},        {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},      {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},   {ENETDOWN, 10050},     {ENETUNREACH, 10051},     {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {ECONNRESET, 10054},   {ENOBUFS, 10055},         {EISCONN, 10056},
    {ENOTCONN, 10057},        {ESHUTDOWN, 10058},    {EPIPE, 10058},           {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},       {ECONNREFUSED, 10061}, {ELOOP, 10062},           {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065}, {ENOTEMPTY, 10066},       {EUSERS, 10068},
    {EDQUOT, 10069},          {ESTALE, 10070},       {EREMOTE, 10071},
};

thread_local int t_lastError = 0;

int Failed() {
    int code = errno == EWOULDBLOCK ? EAGAIN : errno;
    t_lastError = 10107;  // a system call failure without a closer match
    for (const ErrorNumber& e : kErrorNumbers)
        if (e.posix == code) t_lastError = e.winsock;
    return -1;
}

int Succeeded(int result) {
    t_lastError = 0;
    return result;
}

int Checked(int result) { return result < 0 ? Failed() : Succeeded(result); }

sockaddr_in ToNative(const SocketAddress& address) {
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_port = address.port;
    native.sin_addr.s_addr = address.address;
    return native;
}

SocketAddress FromNative(const sockaddr_in& native) {
    return SocketAddress{native.sin_addr.s_addr, native.sin_port};
}

SocketHandle OpenSocket(int type) {
    return Checked(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
}

bool SetFlagOption(SocketHandle socket, int level, int option, bool on) {
    int value = on ? 1 : 0;
    return Checked(::setsockopt(socket, level, option, &value, sizeof value)) == 0;
}

}  // namespace

SocketAddress MakeSocketAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port) {
    const std::uint8_t bytes[4] = {a, b, c, d};
    SocketAddress address;
    std::memcpy(&address.address, bytes, sizeof bytes);
    address.port = htons(port);
    return address;
}

std::uint16_t HostPort(const SocketAddress& address) { return ntohs(address.port); }
std::uint16_t NetworkOrder16(std::uint16_t value) { return htons(value); }

int LastSocketError() { return t_lastError; }

bool ResolveHostName(const char* host, SocketAddress& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!host || ::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        t_lastError = kSocketHostNotFound;
        return false;
    }
    address = FromNative(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
    address.port = 0;
    ::freeaddrinfo(found);
    t_lastError = 0;
    return true;
}

SocketHandle OpenStreamSocket() { return OpenSocket(SOCK_STREAM); }
SocketHandle OpenDatagramSocket() { return OpenSocket(SOCK_DGRAM); }

bool ConnectSocket(SocketHandle socket, const SocketAddress& peer) {
    sockaddr_in native = ToNative(peer);
    int result;
    do {
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&native), sizeof native);
    } while (result < 0 && errno == EINTR);
    return Checked(result) == 0;
}

bool BindSocket(SocketHandle socket, const SocketAddress& local) {
    sockaddr_in native = ToNative(local);
    return Checked(::bind(socket, reinterpret_cast<const sockaddr*>(&native), sizeof native)) == 0;
}

bool ListenOnSocket(SocketHandle socket, int backlog) { return Checked(::listen(socket, backlog)) == 0; }

SocketHandle AcceptOnSocket(SocketHandle socket, SocketAddress* peer) {
    sockaddr_in native{};
    socklen_t length = sizeof native;
    SocketHandle accepted = Checked(::accept4(socket, reinterpret_cast<sockaddr*>(&native), &length, SOCK_CLOEXEC));
    if (accepted >= 0 && peer) *peer = FromNative(native);
    return accepted;
}

bool SocketLocalAddress(SocketHandle socket, SocketAddress& local) {
    sockaddr_in native{};
    socklen_t length = sizeof native;
    if (Checked(::getsockname(socket, reinterpret_cast<sockaddr*>(&native), &length)) != 0) return false;
    local = FromNative(native);
    return true;
}

int SendOnSocket(SocketHandle socket, const void* bytes, int length) {
    if (length < 0) return -1;
    return Checked(static_cast<int>(::send(socket, bytes, static_cast<std::size_t>(length), MSG_NOSIGNAL)));
}

int ReceiveOnSocket(SocketHandle socket, void* buffer, int size) {
    if (size < 0) return -1;
    return Checked(static_cast<int>(::recv(socket, buffer, static_cast<std::size_t>(size), 0)));
}

int ReceiveWaiting(SocketHandle socket, void* buffer, int size, bool peek) {
    if (size < 0) return -1;
    const int flags = MSG_DONTWAIT | (peek ? MSG_PEEK : 0);
    return Checked(static_cast<int>(::recv(socket, buffer, static_cast<std::size_t>(size), flags)));
}

int SendDatagram(SocketHandle socket, const void* bytes, int length, const SocketAddress& to) {
    if (length < 0) return -1;
    sockaddr_in native = ToNative(to);
    return Checked(static_cast<int>(::sendto(socket, bytes, static_cast<std::size_t>(length), MSG_NOSIGNAL,
                                             reinterpret_cast<const sockaddr*>(&native), sizeof native)));
}

int ReceiveDatagram(SocketHandle socket, void* buffer, int size, SocketAddress* from) {
    if (size < 0) return -1;
    sockaddr_in native{};
    socklen_t length = sizeof native;
    int result = Checked(static_cast<int>(::recvfrom(socket, buffer, static_cast<std::size_t>(size), MSG_TRUNC,
                                                     reinterpret_cast<sockaddr*>(&native), &length)));
    if (result >= 0 && from) *from = FromNative(native);
    return result;
}

int WaitForSocket(SocketHandle socket, SocketReady what, std::int64_t timeoutMicroseconds) {
    if (socket < 0) return 0;
    pollfd entry{socket, static_cast<short>(what == SocketReady::Readable ? POLLIN : POLLOUT), 0};
    if (timeoutMicroseconds < 0) timeoutMicroseconds = 0;
    timespec timeout{static_cast<time_t>(timeoutMicroseconds / 1'000'000),
                     static_cast<long>(timeoutMicroseconds % 1'000'000) * 1000};
    int result = ::ppoll(&entry, 1, &timeout, nullptr);
    if (result < 0 && errno == EINTR) return Succeeded(0);  // a signal cut the wait short: nothing came
    if (result > 0 && (entry.revents & POLLNVAL)) {
        errno = EBADF;
        result = -1;
    }
    return Checked(result);
}

bool SetSocketNonBlocking(SocketHandle socket, bool nonBlocking) {
    int flags = Checked(::fcntl(socket, F_GETFL));
    if (flags < 0) return false;
    flags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return Checked(::fcntl(socket, F_SETFL, flags)) == 0;
}

bool SetSocketNoDelay(SocketHandle socket, bool noDelay) { return SetFlagOption(socket, IPPROTO_TCP, TCP_NODELAY, noDelay); }
bool SetSocketBroadcast(SocketHandle socket, bool broadcast) { return SetFlagOption(socket, SOL_SOCKET, SO_BROADCAST, broadcast); }

bool SetSocketReuseAddress(SocketHandle socket, bool reuse) {
    return SetFlagOption(socket, SOL_SOCKET, SO_REUSEADDR, reuse);
}

bool SetSocketUnacknowledgedTimeout(SocketHandle socket, std::uint32_t ms) {
    unsigned int value = ms;
    return Checked(::setsockopt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &value, sizeof value)) == 0;
}

int SocketPendingError(SocketHandle socket) {
    int error = 0;
    socklen_t length = sizeof error;
    if (Checked(::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length)) != 0) return LastSocketError();
    if (error == 0) return 0;
    errno = error;
    Failed();
    return LastSocketError();
}

int SocketReadableCount(SocketHandle socket) {
    int count = 0;
    return Checked(::ioctl(socket, FIONREAD, &count)) == 0 ? count : -1;
}

bool SetSocketBufferSizes(SocketHandle socket, int receiveBytes, int sendBytes) {
    return Checked(::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes)) == 0 &&
           Checked(::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes)) == 0;
}

void ShutdownSocketReceive(SocketHandle socket) {
    if (socket >= 0) ::shutdown(socket, SHUT_RD);
}

void ShutdownSocketBoth(SocketHandle socket) {
    if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
}

bool JoinMulticastGroup(SocketHandle socket, std::uint32_t group, std::uint32_t interfaceAddress) {
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group;
    request.imr_interface.s_addr = interfaceAddress;
    return Checked(::setsockopt(socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request)) == 0;
}

bool SetMulticastInterface(SocketHandle socket, std::uint32_t interfaceAddress) {
    in_addr address{};
    address.s_addr = interfaceAddress;
    return Checked(::setsockopt(socket, IPPROTO_IP, IP_MULTICAST_IF, &address, sizeof address)) == 0;
}

void CloseSocketHandle(SocketHandle socket) {
    if (socket >= 0) ::close(socket);
}

}  // namespace platform
