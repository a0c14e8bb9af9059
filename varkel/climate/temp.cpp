#include "varkel/climate/temp.h"

#include <cmath>

namespace {
constexpr int kHundredths = 2;
}  // namespace

int CTemp::T(int scale, int format) const {
    double hundredths = m_nHundredths;
    if ((scale == kCelsius) != (m_nScale == kCelsius))
        hundredths = scale == kCelsius ? (m_nHundredths - 3200) / 1.8 : m_nHundredths * 1.8 + 3200;
    return static_cast<int>(std::lround(format == kHundredths ? hundredths : hundredths / 100.0));
}

void CTemp::SetT(int scale, int value, int format) {
    m_nScale = scale == kCelsius ? kCelsius : kFahrenheit;
    m_nHundredths = format == kHundredths ? value : value * 100;
    m_nFormat = format;
    m_bValid = true;
}
