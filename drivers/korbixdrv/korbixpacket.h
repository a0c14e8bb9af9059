#pragma once
#include <cstdint>

#include "drivers/korbixdrv/korbixbytes.h"

// A packet waiting for the bus: its destination and sub-address, its payload, and two keys by
// which its sender can take it back.
struct CKorbixPacket {
    std::uint8_t destination = 0;
    std::uint8_t subAddress = 0;
    CKorbixBytes payload;
    int key1 = 0;
    int key2 = 0;
};
