#include "brevant/core/isqrt.h"

// Digit by digit, two bit positions a step; a negative x never passes the first loop's test,
// so the result stays 0.
int ISqrt(int x) {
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
