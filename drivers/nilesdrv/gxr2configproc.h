#pragma once
#include "platform/socket.h"

class CNilesGXR2_Ethernet;

// A procedure the comm thread runs on its socket between passes.
class CICSProc {
public:
    virtual ~CICSProc() = default;
    virtual int RunConfigProc(platform::SocketHandle, const platform::SocketAddress&, CNilesGXR2_Ethernet&) { return 0; }
};

// The configuration query: zones with their names, then the source slots with their devices and
// a keypad for each. 1 when both answers came, else 0 (it runs again on the next datagram).
class CGXR2ConfigProc : public CICSProc {
public:
    static constexpr std::uint32_t kSettleMs = 1000;
    static constexpr std::uint32_t kAnswerMs = 1000;
    int RunConfigProc(platform::SocketHandle socket, const platform::SocketAddress& unit,
                      CNilesGXR2_Ethernet& controller) override;
};
