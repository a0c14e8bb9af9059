/*
 * Converts temperatures and rounds to int without ever casting a value that int cannot hold.
 */
#include "drivers/infrastructure_drv/numberconvert.h"

#include <cmath>
#include <limits>

double CelsiusToFahrenheit(double celsius) { return celsius * 1.8 + 32; }

int RoundToInt(double value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
