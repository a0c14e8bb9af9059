#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "platform/socket.h"

// Where the makers' remote services live. Each is a setting of the program (registry section
// "Connection"), by default the makers' own hosts and the ports their servers listen on.

// The one host of the relay and address servers.
CQMString ServiceHostName();
std::uint16_t AddressServerPort();
std::uint16_t RelayServerPort();
// The first IPv4 address of the service host (port 0); false with the socket error set.
bool ResolveServiceHost(platform::SocketAddress& address);

// A port setting of section "Connection"; a value outside 1..65535 counts as absent.
std::uint16_t PortSetting(const char* name, std::uint16_t defaultPort);
// A text setting of section "Connection"; an empty value counts as absent.
CQMString TextSetting(const char* name, const char* defaultText);
