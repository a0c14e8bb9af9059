#pragma once
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "drivers/marantzdrv/marantzcommand.h"

// Command texts and report fields of the "@" protocol.
namespace marantz {

// A command text made by a format; cut to what one frame holds.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char text[CMarantzCommand::kFrameSize];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The signed number that starts at position 4 ("VOL:-27", "TFQ:09850"); none when there is no
// digit there or the number is out of all reason.
inline std::optional<int> NumberAt4(const std::string& text) {
    if (text.size() <= 4) return std::nullopt;
    const char* start = text.c_str() + 4;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start || value < -100000 || value > 100000) return std::nullopt;
    return static_cast<int>(value);
}

inline char At(const std::string& text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

}  // namespace marantz
