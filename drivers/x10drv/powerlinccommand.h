#pragma once
#include <cstdint>

// One PowerLinc transmission waiting in the queue: a 5-byte X10 command or a raw bit frame.
struct CPowerLincCommand {
    static constexpr int kMaxBytes = 128;

    std::uint8_t bytes[kMaxBytes] = {};
    int nBytes = 0;
};
