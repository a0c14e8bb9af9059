#pragma once
#include <string>
#include <vector>

// The comma-separated fields of a Matrix Series reply line, from a position on: each is read as
// a decimal number of at most its width in characters (5, the frequency 6), as the controller
// prints them. A missing field is absent from the list, never a zero.
namespace matrix {

constexpr int kFieldWidth = 5;
constexpr int kRealWidth = 6;

std::vector<std::string> Fields(const std::string& line, std::size_t from);
// The field's number (at most width characters of it); false when it starts with no digit.
bool Number(const std::string& field, int* value, int width = kFieldWidth);
bool Real(const std::string& field, double* value);

}  // namespace matrix
