#pragma once

// A temperature as the climate components hand it to the core: a whole-degree value with the
// scale it is in (0 Fahrenheit, 1 Celsius) and a format (0 whole degrees, 2 hundredths of a degree).
// One never set holds no value (IsValid).
class CTemp {
public:
    static constexpr int kFahrenheit = 0;
    static constexpr int kCelsius = 1;

    CTemp() = default;
    CTemp(int scale, int value, int format) { SetT(scale, value, format); }

    // The value in the scale and format asked for, rounded.
    int T(int scale, int format) const;
    void SetT(int scale, int value, int format);
    int Scale() const { return m_nScale; }
    int Format() const { return m_nFormat; }
    bool IsValid() const { return m_bValid; }

    // Moved by a number of degrees of its own scale, in its format; one without a value stays so.
    CTemp operator+(double degrees) const;
    CTemp operator-(double degrees) const { return *this + -degrees; }

    bool operator==(const CTemp& other) const { return m_bValid == other.m_bValid && T(kFahrenheit, 0) == other.T(kFahrenheit, 0); }

private:
    bool m_bValid = false;
    int m_nScale = kFahrenheit;
    int m_nHundredths = 0;
    int m_nFormat = 0;
};
