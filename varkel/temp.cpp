/*
 * Stores a temperature in the scale it was set in and converts only on reading, so the stored
 * value gathers no rounding.
 */
#include "varkel/temp.h"

#include <cmath>

int CTemp::T(int scale, int) const {
    if ((scale == kCelsius) == (m_nScale == kCelsius)) return m_nValue;
    const double converted = scale == kCelsius ? (m_nValue - 32) / 1.8 : m_nValue * 1.8 + 32;
    // Rounds to nearest: 71 F is 21.67, returned as 22 C.
    return static_cast<int>(std::lround(converted));
}

void CTemp::SetT(int scale, int value, int format) {
    m_nScale = scale == kCelsius ? kCelsius : kFahrenheit;
    m_nValue = value;
    m_nFormat = format;
}
