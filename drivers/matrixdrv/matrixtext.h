#pragma once
#include <cstdio>
#include <string>

namespace matrix {

// A command or trace text; the controller's lines are short.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[96];
    const int n = std::snprintf(text, sizeof text, format, args...);
    return n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n) < sizeof text ? static_cast<std::size_t>(n) : sizeof text - 1);
}

}  // namespace matrix
