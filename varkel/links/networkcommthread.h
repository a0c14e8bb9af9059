#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/socket.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkdevice.h"

// A component that is its own network link. The house gives it "tcp"; the core runs its Run on
// the link's thread until the shut-down flag is set, and Run connects, serves and closes its
// socket there, reporting the link's state to the core as it goes. A component that pulls from
// its device only while someone watches (a camera) runs a worker of its own instead, on the comm
// thread part, with the connection statistics, link status and link flags kept there.
class CNetworkCommThread : public CDeviceInterface, public CNetworkDevice, public CGeneralCommThread {
public:
    static constexpr std::uint32_t kConnectWaitMs = 2000;
    static constexpr std::uint32_t kConnectPollMs = 50;
    // How long an exchange cycle's connection may take, in real time (the device answers or it does not).
    static constexpr std::uint32_t kConnectMs = 5000;

    CNetworkCommThread(int param1, int param2, const CQMString& name, int defaultPort)
        : CDeviceInterface(param1, param2, name), CNetworkDevice(defaultPort) {}

    // The link the core made from the house: its address becomes the device's.
    void SetBridge(CBridge* bridge) override;
    // 1 once the core shuts the link down (or when it never made one).
    int ShutDownFlag() const;
    // Connects to the device's address: the socket, or -1. The core hears Connecting, then
    // Connected (1) or ConnectionError.
    int ConnectTCP();
    // Closes the socket of a connection that ended; the core hears that the link is down and
    // that it failed.
    void EndConnection(int socket);

    // The worker's own connection (a camera's), kept with the comm thread's statistics: waits up to
    // kConnectWaitMs and, for the worker, gives up at once when it is told to stop: the socket
    // (blocking again), or -1. Counts the attempt and a failure, sets the link status and flags.
    int Connect(bool forWorker);
    // The device's address as the socket interface takes it; false when the host does not resolve.
    bool GetSOCKADDR_IN(platform::SocketAddress* address) const;
    // "a.b.c.d:port" of the device, as request headers name it ("" when it does not resolve).
    std::string HostText() const;

    // The link flags the core's statistics show.
    using CDeviceInterface::Connecting;
    using CDeviceInterface::ConnectionError;
    void Connecting(int on) { m_bConnecting.store(on != 0); }
    void Connected(int on) override { m_bConnected.store(on != 0); }
    void ConnectionError(int on) { m_bConnectionError.store(on != 0); }
    int IsConnecting() const { return m_bConnecting.load() ? 1 : 0; }
    int IsConnected() const { return m_bConnected.load() ? 1 : 0; }
    int HasConnectionError() const { return m_bConnectionError.load() ? 1 : 0; }

    // The exchange cycle's connection to the device's address and port, which reports nothing:
    // the socket (non-blocking, which the caller closes), or -1.
    int Connect();
    // The same as the link's connection: the attempt is counted and the core hears Connecting,
    // then Connected (1) with link state 2, or ConnectionError with link state 5 and a failure.
    int ConnectAsync();
    // Sends every byte on the socket, counted as the link's send (or send error): 1 when all went.
    int QMSendDevice(int socket, const void* bytes, int n);
    // The link state the configuration client shows (CGeneralCommThread's values); 0 without a link.
    void SetLinkState(int state);
    int LinkState() const;
    // The idle wait between an exchange cycle's status queries: the second link parameter, in ms.
    std::uint32_t PollInterval() const { return Param2() > 0 ? static_cast<std::uint32_t>(Param2()) : 0; }

private:
    // Closes the socket after a failed or stopped connect and sets the flags for it.
    int ConnectFailed(int socket, int status, bool counted);

    std::atomic<bool> m_bConnecting{false}, m_bConnected{false}, m_bConnectionError{false};
};

// 1 when the socket would take bytes now (a connection under way has been made), else 0.
int ReadyToSend(int socket);
