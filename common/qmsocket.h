#pragma once
#include <cstdint>
#include <memory>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "platform/socket.h"

class CConnectStatus;
class CReceiveProgress;

// What the controller socket needs of the connection that owns it. The defaults serve a socket
// without a connection: the tablet monitor's client type and platform code, no login mode, no
// identity texts and nobody to tell of changes.
class CQMSocketOwner {
public:
    virtual ~CQMSocketOwner() = default;
    virtual int IsLoginMode() const { return 0; }
    // What a client type of -1 becomes in a login.
    virtual int DefaultClientType() const { return 5; }
    virtual int PlatformCode() const { return 6; }
    // The identity texts an anonymous login carries, index 0 to 2.
    virtual CQMString IdentityText(int /*index*/) const { return CQMString(); }
    // Listeners must hear of the connection state at the next pump.
    virtual void SetNotifyPending() {}
};

// The TCP link to the controller: greeting, records framed back to back, keep-alive, and the
// UDP ping that finds a controller on the local network. Everything runs on the caller's
// thread; the socket stays blocking and every wait is bounded by a readiness poll first.
class CQMSocket {
public:
    static constexpr char kGreeting[] = "CONNECTSERVERHOST\r\n\r\n";
    static constexpr int kGreetingLength = 21;
    static constexpr std::int16_t kMsgKeepAlive = 16;
    static constexpr std::int16_t kMsgLogin = 27;
    static constexpr std::int32_t kLoginProtocol = 369;
    static constexpr std::uint32_t kKeepAliveSilenceMs = 5000;
    static constexpr std::uint32_t kKeepAliveIdleSendMs = 2000;
    static constexpr std::uint32_t kDeadLinkMs = 10000;
    static constexpr std::uint32_t kLoginModeDeadLinkMs = 20000;
    static constexpr std::uint16_t kDefaultPingPort = 444;
    static constexpr std::uint16_t kDefaultBasePort = 80;

    CQMSocket();
    virtual ~CQMSocket();
    CQMSocket(const CQMSocket&) = delete;
    CQMSocket& operator=(const CQMSocket&) = delete;

    void SetOwner(CQMSocketOwner* owner);
    void SetReceiveProgress(CReceiveProgress* progress) { m_pProgress = progress; }
    // When set (the default), the greeting follows each connect and the owner hears of changes.
    void SetGreeting(int greeting) { m_bGreeting = greeting; }
    // Settings of the programs: where the discovery ping goes (255.255.255.255:444), and the base
    // port of a controller on this machine, tried when the ping cannot be sent (80).
    void SetPingTarget(const platform::SocketAddress& target) { m_pingTarget = target; }
    void SetBasePort(std::uint16_t port) { m_nBasePort = port; }

    // Opens the link (or adopts an open socket), greets and, when asked, logs in anonymously.
    int Connect(const platform::SocketAddress& address, int anonymousLogin,
                platform::SocketHandle adopt = platform::kNoSocket, int clientType = -1);
    // Adopts a connected socket that was greeted elsewhere; -1 lets go of the adopted one.
    int Attach(platform::SocketHandle socket);
    int ConnectByPing(const char* systemName, CConnectStatus* status);
    // Finds a controller by name (any controller for an empty name): 1 with its address filled.
    int Ping(platform::SocketAddress& address, const char* systemName, CConnectStatus* status);
    void Disconnect();
    int IsConnected() const { return m_hSocket != platform::kNoSocket; }
    platform::SocketHandle GetHandle() const { return m_hSocket; }

    int Send(int length, const void* bytes);
    int Send(CQMMSG& record);
    // 3: a complete record is held; 2: bytes arrived; 1: nothing arrived; 0: the link is down.
    // A time-out of -1 only looks at what is held.
    int Receive(int timeoutMs);
    // The complete record at the read offset, as a view into the receive buffer; the offset
    // moves past it. Consume then removes it and the bytes behind move down.
    const QMT_HEADER* NextMessage();
    void Consume(const QMT_HEADER* header, int count);
    int HasData() const { return m_nHeld > m_nReadOffset; }
    // Reads what has arrived without waiting; 0 when that found the link closed.
    int DrainInput();

    // The keep-alive step of the pump: 1 when the link is dead.
    int CheckAlive();
    int Flush();
    int CanWrite();
    void SetNoDelay(int noDelay);

    int DisconnectCount() const { return m_nDisconnects; }
    std::int64_t BytesReceived() const { return m_nBytesReceived; }
    std::int64_t BytesSent() const { return m_nBytesSent; }
    void ResetStatistics();

private:
    bool AllocateReceiveBuffer();
    void FreeReceiveBuffer();
    int ReadInput();
    int SendAnonymousLogin(int clientType);
    bool OpenPingSocket(CConnectStatus* status);
    void ClosePingSocket();
    void Status(CConnectStatus* status, const CQMString& text) const;
    CQMSocketOwner& Owner() const;

    platform::SocketHandle m_hPingSocket = platform::kNoSocket;
    std::uint32_t m_dwPingSocketTime = 0;
    std::uint32_t m_dwLastPing = 0;
    bool m_bPingDue = true;
    platform::SocketAddress m_pingTarget;
    std::uint16_t m_nBasePort = kDefaultBasePort;

    platform::SocketHandle m_hSocket = platform::kNoSocket;
    int m_bNoDelay = 1;
    int m_bGreeting = 1;
    std::uint32_t m_dwLastSend = 0;
    std::uint32_t m_dwLastReceive = 0;

    std::unique_ptr<std::uint8_t[]> m_pReceiveBuffer;
    int m_nBufferSize = 0;
    int m_nReadOffset = 0;
    int m_nHeld = 0;

    std::int64_t m_nBytesReceived = 0;
    std::int64_t m_nBytesSent = 0;
    int m_nDisconnects = 0;

    CQMSocketOwner* m_pOwner = nullptr;
    CReceiveProgress* m_pProgress = nullptr;
};
