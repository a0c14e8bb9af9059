#pragma once
#include <cstdint>
#include <string>

// IPv4 addresses of the GXR2 link, in network order as platform::SocketAddress holds them.

// The controller's primary address: the first address of the first adapter that is not the
// loopback one; 127.0.0.1 when there is none.
std::uint32_t GXR2PrimaryAddress();
// The subnet of the adapter that holds the address; that address alone when no adapter does.
void GXR2InterfaceSubnet(std::uint32_t address, std::uint32_t& subnet, std::uint32_t& mask);
// "a.b.c.d"; false for anything else.
bool GXR2ParseAddress(const std::string& text, std::uint32_t& address);
// "a.b.c.d/bits" (0-32); false for anything else.
bool GXR2ParseSubnet(const std::string& text, std::uint32_t& subnet, std::uint32_t& mask);
