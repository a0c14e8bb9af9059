#pragma once
#include <cstddef>
#include <string>

// Numbers read from a device's reply line, never past its end; false (value untouched) when the
// line holds none there.
// Exactly count decimal digits at the position.
bool DigitsAt(const std::string& line, std::size_t at, int count, int* value);
// A decimal integer (one or more digits, optional sign) at the position, after any spaces.
bool IntegerAt(const std::string& line, std::size_t at, int* value);
// A real number (digits with an optional sign and decimal point) at the position, after any spaces.
bool RealAt(const std::string& line, std::size_t at, double* value);
