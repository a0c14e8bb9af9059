// The house file (house.json) as its owner may write it by hand.
#include <cstddef>
#include <cstdint>
#include <string>

#include "varkel/house/house.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHouse house;
    std::string error;
    ParseHouse(std::string(reinterpret_cast<const char*>(data), size), &house, &error);
    return 0;
}
