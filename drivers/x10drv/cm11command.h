#pragma once
#include <cstdint>

// One CM11 transmission waiting in the queue: an address, a function or an extended-code
// function, with the retries it has had.
struct CCM11Command {
    static constexpr int kMaxBytes = 5;
    enum Kind { kAddress = 0, kFunction = 1 };

    int kind = kAddress;
    int extended = 0;
    std::uint8_t dimAmount = 0;
    std::uint8_t houseCode = 0;
    std::uint8_t keyCode = 0;
    std::uint8_t extendedData = 0;
    std::uint8_t extendedCommand = 0;
    std::uint8_t extendedUnit = 0;
    int deviceId = -1;
    int retries = 0;

    // The bytes written (2, or 5 for extended code); the interface echoes their 8-bit sum.
    int Build(std::uint8_t (&bytes)[kMaxBytes]) const;
    std::uint8_t Checksum() const;
};
