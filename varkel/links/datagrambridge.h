#pragma once
#include <atomic>
#include <string>

#include "varkel/house/house.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkdevice.h"

// A link that serves its devices on a UDP socket of its own. Its thread runs the link's own Run,
// which opens the socket on the bound address and port and serves it until the shut-down flag is
// set; in step mode each comm pass lets Run go on to its next pause (one receive pass).
class CDatagramBridge : public CBridge {
public:
    CDatagramBridge(int bridgeId, int interfaceType, CDeviceInterface* link, const CHouseUdp& udp);
    ~CDatagramBridge() override;

    // The local address the socket binds to ("0.0.0.0": every one).
    const std::string& BindAddress() const { return m_bind; }
    // Whether a device the link does not know that speaks first joins the house.
    bool Enrols() const { return m_bEnrol; }
    // The port and the address the link names for its devices; the house's values stand.
    CNetworkDevice& Device() { return m_device; }
    // The link reports the socket it opened (-1: none).
    void SetSocket(int socket) { m_nSocket.store(socket); }

    // The link sends its datagrams on its own socket, to each device's address.
    int Write(const void*, int) override { return 0; }
    int PortOpen() const override { return m_nSocket.load() >= 0 ? 1 : 0; }

    void Start() override;
    void StartStepping() override;
    bool CommPass() override;
    void Stop() override;

protected:
    int ThreadProcedure() override;

private:
    std::string m_bind;
    bool m_bEnrol;
    CNetworkDevice m_device;
    std::atomic<int> m_nSocket{-1};
};
