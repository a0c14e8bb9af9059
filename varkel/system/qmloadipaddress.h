#pragma once
#include <cstdint>

// The controller's own IPv4 address, which drivers bind their listening sockets to, as a
// SocketAddress holds it: the house file's "address", or loopback when the house names none, so
// that nothing listens on the network unless the owner said where.
std::uint32_t QMLoadIPAddress();
