#pragma once
#include <cstdint>

// One PowerLinc USB transmission waiting in the queue: the data of one output report, and
// whether the interface is asked to be ready before it goes.
struct CPowerLincUSBCommand {
    static constexpr int kMaxBytes = 8;

    std::uint8_t bytes[kMaxBytes] = {};
    int nBytes = 0;
    int bReadyCheck = 1;
};
