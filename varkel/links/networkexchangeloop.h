#pragma once
#include <cstdint>
#include <string>

#include "varkel/links/networkcommthread.h"

// A component that is its own network link and talks to its device in exchanges, one connection
// each (a web interface): Run waits the poll interval unless a command is pending, connects, sends
// a command (HasCommand, ProcessCommand on the socket) or else the status query, reads the reply
// until it ends, the device closes or kReplyMs pass without a byte, closes the connection (link
// state 7) and hands the reply to ProcessCommandResponse or ProcessStatusResponse. A connection
// that fails leaves link state 5, an exchange that fails link state 6; both are counted.
class CNetworkExchangeLoop : public CNetworkCommThread {
public:
    static constexpr std::uint32_t kReplyMs = 5000;
    static constexpr int kMaxReplyBytes = 64 * 1024;
    static constexpr std::uint32_t kPassMs = 10;

    CNetworkExchangeLoop(int param1, int pollMs, const CQMString& name, int defaultPort)
        : CNetworkCommThread(param1, pollMs, name, defaultPort) {}

    using CDeviceInterface::ProcessCommand;
    using CDeviceInterface::ProcessStatusQuery;
    // The request on the connected socket (QMSendDevice): 0 when it could not be sent.
    virtual int ProcessCommand(int) { return 1; }
    virtual int ProcessStatusQuery(int) { return 1; }
    // The whole reply, headers included, with a zero byte after its length.
    virtual int ProcessCommandResponse(const char*, int) { return 1; }
    virtual int ProcessStatusResponse(const char*, int) { return 1; }
    // The text that ends a reply besides its Content-Length (none: the header block's end).
    virtual const char* ReplyEndText() const { return nullptr; }

    int Run() override;
    // One exchange: 1 when its reply was handed on.
    int RunExchange();
};
