#pragma once
#include <cstdint>

#include "platform/socket.h"

class CQMString;

// Small helpers over the platform's sockets and adapter list. Time-outs are in milliseconds;
// failures are results (0 or false), never assertion reports.

// 1 when the socket becomes readable (writable) within the time-out, else 0; 0 at once for -1.
int WaitReadable(platform::SocketHandle socket, int timeoutMs);
int WaitWritable(platform::SocketHandle socket, int timeoutMs);
// The same without waiting beyond 10 microseconds.
bool IsSocketReadable(platform::SocketHandle socket);
bool IsSocketWritable(platform::SocketHandle socket);

int SetNonBlocking(platform::SocketHandle socket);
int SetBlocking(platform::SocketHandle socket);
// Shuts the receive side down, then closes the handle.
void CloseSocket(platform::SocketHandle socket);

void MakeAddress(platform::SocketAddress& address, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                 std::uint16_t port);
void SplitAddress(const platform::SocketAddress& address, std::uint8_t& a, std::uint8_t& b, std::uint8_t& c,
                  std::uint8_t& d, std::uint16_t& port);

// "a.b.c.d" of an end point, or of a 32-bit address with a in bits 0-7.
void QMFormatAddress(CQMString& text, const platform::SocketAddress& address);
void QMFormatAddress(CQMString& text, std::uint32_t address);
// The 32-bit address of up to 16 characters of dotted text; missing parts count as 0.
std::uint32_t AddressFromText(const char* text);
// 1 when the text holds three "." each directly after a decimal digit.
int IsDottedAddress(const CQMString& text);
// Reads "a.b.c.d" (and ":port" when port is given) from the text after the key's first
// occurrence (the whole text for an empty key); the last number ends at the line end.
int ParseAddressAfterKey(const char* text, const CQMString& key, int& a, int& b, int& c, int& d, int* port);

// The mask and address of the first adapter whose name starts with "ASIX" (wantAsix 1) or does
// not (0): its first address other than 0.0.0.0, else its last one. 1 when such an adapter exists.
int GetAdapterAddress(int wantAsix, std::uint32_t& mask, std::uint32_t& address);
int GetLocalAddress(platform::SocketAddress& address);
// The first address other than 0.0.0.0 of the first adapter not named "ASIX...", or 0.
std::uint32_t FirstAdapterAddress();
// Entries of the machine's IPv4 address table, loopback included.
int AddressCount();
// "%02X-%02X-%02X-%02X-%02X-%02X" of the first adapter's hardware address; 0 when there is none.
int FormatAdapterMac(CQMString& text);

// One datagram: 1 only when exactly size bytes came; the other form gives the count (-1 on error).
int ReceiveDatagramOfSize(platform::SocketHandle socket, void* buffer, int size, platform::SocketAddress& from);
int ReceiveDatagramBytes(platform::SocketHandle socket, void* buffer, int size, platform::SocketAddress& from);
