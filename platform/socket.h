#pragma once
#include <cstdint>

// IPv4 sockets in the shape the system's logic was written for: plain handles, -1 for none, and
// error numbers of the original platform's socket interface (10035 = the call would block).
namespace platform {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;

// An IPv4 end point as the socket interface stores it: both fields in network order, so the
// address a.b.c.d has a in its lowest byte on this little-endian host.
struct SocketAddress {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

// Builds an end point from the four address bytes and a port in host order.
SocketAddress MakeSocketAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port);
std::uint16_t HostPort(const SocketAddress& address);
std::uint16_t NetworkOrder16(std::uint16_t value);

// Error numbers the logic acts on.
inline constexpr int kSocketInterrupted = 10004;
inline constexpr int kSocketWouldBlock = 10035;
inline constexpr int kSocketInProgress = 10036;
inline constexpr int kSocketConnectionRefused = 10061;
inline constexpr int kSocketHostNotFound = 11001;

// The last socket error of this thread as the original platform numbers it (0 when none).
int LastSocketError();

// The first IPv4 address of a host name (or dotted address), port 0; false with the last
// socket error set to kSocketHostNotFound when the name does not resolve.
bool ResolveHostName(const char* host, SocketAddress& address);

SocketHandle OpenStreamSocket();
SocketHandle OpenDatagramSocket();
bool ConnectSocket(SocketHandle socket, const SocketAddress& peer);
bool BindSocket(SocketHandle socket, const SocketAddress& local);
bool ListenOnSocket(SocketHandle socket, int backlog);
SocketHandle AcceptOnSocket(SocketHandle socket, SocketAddress* peer);
bool SocketLocalAddress(SocketHandle socket, SocketAddress& local);

// Byte counts, or -1 on an error; a receive of 0 means the peer closed the link. Sending on a
// link the peer has closed fails with an error, it never raises a signal.
int SendOnSocket(SocketHandle socket, const void* bytes, int length);
int ReceiveOnSocket(SocketHandle socket, void* buffer, int size);
// What is waiting, never waiting for more, even on a blocking socket; peek leaves it waiting.
int ReceiveWaiting(SocketHandle socket, void* buffer, int size, bool peek);
int SendDatagram(SocketHandle socket, const void* bytes, int length, const SocketAddress& to);
// The datagram's full length, even when only size bytes of it fit into the buffer; -1 on an error.
int ReceiveDatagram(SocketHandle socket, void* buffer, int size, SocketAddress* from);

enum class SocketReady { Readable, Writable };
// 1 when the socket becomes ready within the time-out, 0 when it does not, -1 on an error.
// A socket whose link broke counts as ready, as with select(): the next call reports the break.
int WaitForSocket(SocketHandle socket, SocketReady what, std::int64_t timeoutMicroseconds);

bool SetSocketNonBlocking(SocketHandle socket, bool nonBlocking);
bool SetSocketNoDelay(SocketHandle socket, bool noDelay);
bool SetSocketBroadcast(SocketHandle socket, bool broadcast);
bool SetSocketReuseAddress(SocketHandle socket, bool reuse);
// Sent bytes that the peer's host leaves unacknowledged this long end the link (a host gone or
// a cable pulled); the next read or write reports the break.
bool SetSocketUnacknowledgedTimeout(SocketHandle socket, std::uint32_t ms);
// The error a non-blocking connect ended with, as LastSocketError numbers it; 0 when none.
int SocketPendingError(SocketHandle socket);
// The bytes waiting to be read, or -1 on an error.
int SocketReadableCount(SocketHandle socket);
// The kernel's buffer sizes for the link (the kernel may round them).
bool SetSocketBufferSizes(SocketHandle socket, int receiveBytes, int sendBytes);
void ShutdownSocketReceive(SocketHandle socket);
// Both directions, before a socket is closed.
void ShutdownSocketBoth(SocketHandle socket);
// Membership of an IPv4 multicast group on the interface with the given address, and the
// interface that multicast datagrams leave by (addresses as SocketAddress holds them).
bool JoinMulticastGroup(SocketHandle socket, std::uint32_t group, std::uint32_t interfaceAddress);
bool SetMulticastInterface(SocketHandle socket, std::uint32_t interfaceAddress);
void CloseSocketHandle(SocketHandle socket);

}  // namespace platform
