#pragma once
// Eight 16-bit lanes, in the vector types that GCC and clang share: without them neither compiler
// vectorises the pixel loops at -O2 on every target.
#include <cstdint>
#include <cstring>

namespace lanes {

typedef std::uint16_t Lanes __attribute__((vector_size(16)));
constexpr int kLanes = 8;

inline Lanes Load(const std::uint16_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(std::uint16_t* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

}  // namespace lanes
