#pragma once
#include <cstdint>

// One register request of the queue, or one reply the device sent.
struct PrimareCommand {
    int bWrite = 0;  // 1 for a register write; 0 for a read and for a reply
    std::uint8_t nRegister = 0;
    std::uint8_t nValue = 0;  // 0 in a read
};
