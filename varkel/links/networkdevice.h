#pragma once
#include <string>

#include "platform/socket.h"

class CQMFile;

// Where a device sits on the network: its host and TCP port, saved with the component. The house
// file has the last word: the address it names, and its port unless that is 0, stand over the
// saved ones; a device given neither keeps its own default port.
class CNetworkDevice {
public:
    explicit CNetworkDevice(int defaultPort) : m_nPort(defaultPort) {}
    virtual ~CNetworkDevice() = default;

    const std::string& Host() const { return m_host; }
    int Port() const { return m_nPort; }
    // The device's own port (a driver sets its default again before connecting); a port the
    // house named stays.
    void SetPort(int port);
    void SetHouseAddress(const std::string& host, int port);
    // The device's own address (a driver sets its default); an address the house named stays.
    void SetIP(const std::string& host);
    // New network settings from the owner: the address (and port, unless 0) stand over the saved
    // ones and the house is saved. 0 for an empty host or a port out of range.
    virtual int SetNetConfig(const std::string& host, int port);

    // The device's end point (its host resolved, its port); false when the host does not resolve.
    bool GetSOCKADDR_IN(platform::SocketAddress* address) const;

    int ReadNetData(CQMFile* file, int version);
    int WriteNetData(CQMFile* file, int version);

private:
    std::string m_host;
    int m_nPort;
    bool m_bHouseHost = false;
    bool m_bHousePort = false;
};
