/*
 * Holds a temperature as whole hundredths of a degree in its own scale and converts only when T()
 * is asked for another.
 */
#include "varkel/climate/temp.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr int kHundredths = 2;
}  // namespace

int CTemp::T(int scale, int format) const {
    double hundredths = m_nHundredths;
    if ((scale == kCelsius) != (m_nScale == kCelsius))
        hundredths = scale == kCelsius ? (hundredths - 3200) / 1.8 : hundredths * 1.8 + 3200;
    // A value a device sent past any real temperature is held at the int's limits, not wrapped.
    return static_cast<int>(std::clamp(std::round(format == kHundredths ? hundredths : hundredths / 100.0), double{INT_MIN}, double{INT_MAX}));
}

CTemp CTemp::operator+(double degrees) const {
    if (!m_bValid) return *this;
    CTemp moved;
    moved.SetT(m_nScale, static_cast<int>(std::clamp(std::round(m_nHundredths + degrees * 100), double{INT_MIN}, double{INT_MAX})), kHundredths);
    // SetT just recorded hundredths as the format, so the original one is put back.
    moved.m_nFormat = m_nFormat;
    return moved;
}

void CTemp::SetT(int scale, int value, int format) {
    m_nScale = scale == kCelsius ? kCelsius : kFahrenheit;
    // Multiplied as long long, so the product cannot overflow before it is clamped.
    m_nHundredths = format == kHundredths ? value : static_cast<int>(std::clamp(value * 100LL, 0LL + INT_MIN, 0LL + INT_MAX));
    m_nFormat = format;
    m_bValid = true;
}
