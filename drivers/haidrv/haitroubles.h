#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the model's status points say: the panel's trouble texts and, per area 1.., the
// emergency bits (status masked with 6) of its point.
struct HAITroubles {
    std::vector<std::string> faults;
    std::vector<int> areaEmergency;
};
// From the status byte of each point in the model's order; points missing from the reply read 0.
HAITroubles HAIDecodeTroubles(const std::vector<std::uint8_t>& status, int model, int areas);
