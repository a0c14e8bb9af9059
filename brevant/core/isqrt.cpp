#include "brevant/core/isqrt.h"

std::uint8_t* g_pSqrtTable = nullptr;

namespace {
constexpr int kTableMax = 4096;
}  // namespace

// Digit by digit, two bit positions a step.
int ISqrt(int x) {
    if (x < 0) return 0;
    if (x <= kTableMax && g_pSqrtTable) return g_pSqrtTable[x];
    int result = 0;
    int bit = 0x40000000;
    while (bit > x) bit >>= 2;
    while (bit != 0) {
        if (x >= result + bit) {
            x -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return result;
}
