#pragma once
#include <cstdint>
#include <string>

// TCP streams as the drivers use them: plain socket numbers, -1 for none. Results follow the
// socket calls the driver logic was written for.
namespace platform {

// Connects to host:port within timeoutMs; the socket, or -1.
int TcpConnect(const std::string& host, int port, std::uint32_t timeoutMs);
// Sends all n bytes; the count sent, or -1 on a socket error.
int SocketSend(int socket, const void* bytes, int n);
// Receives what is waiting, up to n bytes, without waiting: the count, 0 when the peer closed,
// -1 when nothing is waiting or on an error.
int SocketRecv(int socket, void* buffer, int n);
// The count of bytes waiting to be read, or -1 on an error.
int SocketBytesWaiting(int socket);
// Looks at up to n waiting bytes without taking them: count, 0 when the peer closed, -1 none yet.
int SocketPeek(int socket, void* buffer, int n);
void SocketClose(int socket);

// A listening socket on a loopback port (tests' device peers); port 0 picks a free one.
class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    bool Listen(int port = 0);
    int Port() const { return m_port; }
    // A connected socket within realMs of real time, or -1.
    int Accept(std::uint32_t realMs);
    void Close();

private:
    int m_socket = -1;
    int m_port = 0;
};

}  // namespace platform
