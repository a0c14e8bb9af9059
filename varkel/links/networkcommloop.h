#pragma once
#include <cstdint>

#include "varkel/links/networkcommthread.h"
#include "varkel/runtime/qmtimer.h"

// A component that is its own network link but is served like a serial one: its Run holds one
// TCP connection to the device's host and port, hands what arrives to ProcessIncomingData, asks
// ProcessStatusQuery once every status-query period, and sends by ProcessCommand when
// HasCommand says so. A connection that fails or drops is tried again after a back-off that
// doubles up to kMaxRetryMs, for as long as the link runs.
class CNetworkCommLoop : public CNetworkCommThread {
public:
    static constexpr std::uint32_t kFirstRetryMs = 250;
    static constexpr std::uint32_t kMaxRetryMs = 8000;
    static constexpr std::uint32_t kPassMs = 20;

    CNetworkCommLoop(int param1, int param2, const CQMString& name, int defaultPort)
        : CNetworkCommThread(param1, param2, name, defaultPort) {}

    // The device's own port, used unless the house file names one.
    void SetDefaultNetworkPort(int port) { SetPort(port); }
    int Run() override;

private:
    // One pass over an open connection: false once it has ended.
    bool Serve(int socket);
    bool Receive(int socket);

    CQMTimer m_statusQuery;
};
