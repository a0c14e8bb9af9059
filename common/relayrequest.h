#pragma once
#include <cstdint>

class CQMString;

// What a client sends the relay server to be put through to a controller: the system name
// (at most 31 8-bit characters, zero-filled), the controller's port little-endian, four zeros.
struct QMT_RELAY_REQUEST {
    std::uint8_t szSystemName[32];
    std::uint8_t nPort[2];
    std::uint8_t reserved[4];
};
static_assert(sizeof(QMT_RELAY_REQUEST) == 38);

QMT_RELAY_REQUEST MakeRelayRequest(const CQMString& systemName, std::uint16_t port);
