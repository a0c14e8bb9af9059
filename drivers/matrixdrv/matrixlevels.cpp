/*
 * Turns a tone value into percent: 1-10 give 0-45, 11-20 give 55-100, 0 gives 50.
 */
#include "drivers/matrixdrv/matrixlevels.h"

#include "varkel/runtime/assertwrap.h"

namespace matrix {

int ToneToPercent(int value) {
    if (value == 0) return 50;
    if (value >= 1 && value <= 10) return (value - 1) * 5;
    if (value >= 11 && value <= 20) return value * 5;
    AssertWrap("matrixS", 856);
    return 50;
}

}  // namespace matrix
