#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "varkel/links/bridge.h"
#include "varkel/house/house.h"

// A link over TCP. Its thread runs the link's own Run, which connects with ConnectTCP, serves the
// socket and pauses with QMSleep (or CCommWake::LoopPause, which bytes on the socket ConnectTCP
// made and queued commands end early) until the shut-down flag is set. In step mode each comm
// pass lets Run go on to its next pause.
class CNetworkBridge : public CBridge {
public:
    static constexpr std::uint32_t kConnectTimeoutMs = 2000;

    CNetworkBridge(int bridgeId, int interfaceType, CDeviceInterface* link, const CHouseTcp& address);
    ~CNetworkBridge() override;

    int TCPPort() const { return m_nPort.load(); }
    void SetTCPPort(int port) { m_nPort.store(port); }
    const std::string& Address() const { return m_host; }
    // The address as "a.b.c.d" (a host name resolved), empty when it cannot be had.
    std::string DottedAddress() const;
    // A link's Run on its own socket: pass(socket) every periodMs until the shut-down flag is set,
    // then the socket (-1: none open) closed.
    int RunPasses(const std::function<void(int& socket)>& pass, std::uint32_t periodMs);
    // Connects to the bridge's address and TCP port: the socket (the caller closes it), or -1.
    // The link hears Connecting, then Connected (1) or ConnectionError.
    int ConnectTCP();
    // Called by a link whose peer closed the connection or stopped taking bytes: the link hears
    // ConnectionError and Connected (0).
    void LostConnection();
    // The connection settings as seven ints: two unused, the four bytes of the IPv4 address and
    // the port; 0 when there are fewer or the address is not a dotted IPv4 address.
    int GetConnectionSettings(int* settings, int count) const;
    // Pass-through connections of outside peers: none are configured, so these only succeed.
    int SendPublicSocket(const void* bytes, int n);
    int ProcessUserCodes() { return 1; }
    int ServicePublicConnections() { return 1; }
    // Set when a link lost its peer.
    int m_nLostConnection = 0;

    int Write(const void* bytes, int n) override;
    int PortOpen() const override { return m_nSocket.load() >= 0 ? 1 : 0; }

    void Start() override;
    void StartStepping() override;
    bool CommPass() override;
    void Stop() override;

protected:
    int ThreadProcedure() override;

private:
    std::string m_host;
    std::atomic<int> m_nPort;
    std::atomic<int> m_nSocket{-1};
};
