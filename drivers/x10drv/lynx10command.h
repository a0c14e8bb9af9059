#pragma once
#include <cstdint>

// One LynX-10 packet waiting in the queue: its payload and the device it is for (-1 none), whose
// command timer starts when it goes out.
struct CLynx10Command {
    static constexpr int kMaxBytes = 32;

    std::uint8_t bytes[kMaxBytes] = {};
    int nBytes = 0;
    int deviceId = -1;

    void Append(std::uint8_t byte);
};
