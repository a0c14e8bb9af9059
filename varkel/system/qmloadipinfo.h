#pragma once
#include <cstdint>

// The controller's network set-up, addresses as a SocketAddress holds them: its own address
// (QMLoadIPAddress), then the subnet mask, the gateway and the name server of the controller's
// settings (section "Network": "SubnetMask", default 255.255.255.0; "Gateway" and "NameServer",
// default none, 0).
struct QMIPInfo {
    std::uint32_t address = 0;
    std::uint32_t mask = 0;
    std::uint32_t gateway = 0;
    std::uint32_t nameServer = 0;
};
QMIPInfo QMLoadIPInfo();

// The core's network values of an adapter, for the drivers that set a device's address up: the
// subnet mask and the controller's own address (adapter 0 alone, from QMLoadIPInfo). Nonzero on
// success; the values are left as they are otherwise.
int GetNetInfo(int adapter, std::uint32_t* mask, std::uint32_t* address);
