#include "common/addresstext.h"

namespace {

// Reads the decimal digits at the front of text, at most maxDigits of them.
bool TakeNumber(std::string_view& text, std::size_t maxDigits, std::uint32_t& value) {
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (++digits > maxDigits) return false;
        value = value * 10 + static_cast<std::uint32_t>(text[digits - 1] - '0');
    }
    text.remove_prefix(digits);
    return digits > 0;
}

}  // namespace

bool ParseDottedQuad(std::string_view text, std::uint8_t bytes[4]) {
    std::uint8_t parsed[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (text.empty() || text.front() != '.') return false;
            text.remove_prefix(1);
        }
        std::uint32_t value = 0;
        if (!TakeNumber(text, 3, value) || value > 255) return false;
        parsed[i] = static_cast<std::uint8_t>(value);
    }
    if (!text.empty()) return false;
    for (int i = 0; i < 4; ++i) bytes[i] = parsed[i];
    return true;
}

bool ParsePortText(std::string_view text, std::uint16_t& port) {
    std::uint32_t value = 0;
    if (!TakeNumber(text, 5, value) || !text.empty() || value < 1 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}
