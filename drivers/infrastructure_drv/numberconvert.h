#pragma once

// Degrees as the climate devices and the core count them.
double CelsiusToFahrenheit(double celsius);
// The nearest whole number, halves away from zero (-4.5 gives -5); out-of-range values are held
// at the ends of int, and a value that is no number gives 0.
int RoundToInt(double value);
