/*
 * Splits a reply line at its commas and reads single fields as numbers. Fields drops the line end
 * first; Number and Real then look at a limited width and leave the output untouched when they
 * return false.
 */
#include "drivers/matrixdrv/matrixfields.h"

#include <cctype>
#include <cstdlib>

namespace matrix {

std::vector<std::string> Fields(const std::string& line, std::size_t from) {
    std::vector<std::string> fields;
    std::string text = from < line.size() ? line.substr(from) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Empty fields keep their place: "3,,5" gives three fields, the middle one empty, so later
        // positions do not shift.
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

bool Number(const std::string& field, int* value, int width) {
    // Characters past the width are ignored, so "123456" reads as 12345. One leading sign is
    // allowed if a digit follows it.
    const std::string digits = field.substr(0, static_cast<std::size_t>(width));
    std::size_t i = digits.empty() || (digits[0] != '-' && digits[0] != '+') ? 0 : 1;
    if (i >= digits.size() || !std::isdigit(static_cast<unsigned char>(digits[i]))) return false;
    *value = static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
    return true;
}

bool Real(const std::string& field, double* value) {
    const std::string digits = field.substr(0, kRealWidth);
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.')) return false;
    *value = std::strtod(digits.c_str(), nullptr);
    return true;
}

}  // namespace matrix
