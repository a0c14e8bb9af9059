#pragma once
#include <string>

#include "platform/socket.h"

// The end point of a host text, a name or a dotted address with an optional ":port" that wins
// over the default port; false for an empty host, a bad port or a name that does not resolve.
bool ResolveAddress(const std::string& text, platform::SocketAddress& address, int defaultPort);
// "a.b.c.d" of the end point's address.
std::string DottedAddress(const platform::SocketAddress& address);
