#include "drivers/axisdrv/axismotion.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

constexpr int kTextBytes = 1023;
// The segment's length counts its own two bytes and the 0A 03 before the text.
constexpr int kLengthBeforeText = 4;

// The decimal number at the start of the text: blanks skipped, an optional sign, the digits (none
// gives 0), held to the range of an int.
int ReadNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = std::min(value * 10 + (text[at] - '0'), 1LL << 32);
    return static_cast<int>(std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int LevelOf(std::string_view text) {
    int level = -1;
    for (std::size_t tag = text.find("ML"); tag != std::string_view::npos; tag = text.find("ML", tag + 1)) {
        const std::size_t colon = text.find(':', tag + 2);
        if (colon == std::string_view::npos) break;
        level = std::max(level, ReadNumber(text.substr(colon + 1)));
    }
    return level;
}

}  // namespace

int ReadMotionLevel(const std::uint8_t* frame, int length) {
    for (int at = 0; at + 6 <= length; ++at) {
        if (frame[at] != 0xFF || frame[at + 1] != 0xFE || frame[at + 4] != 0x0A || frame[at + 5] != 0x03) continue;
        const int text = std::max(((frame[at + 2] << 8) | frame[at + 3]) - kLengthBeforeText, 0);
        if (text > length - at - 6) return -1;
        const char* start = reinterpret_cast<const char*>(frame + at + 6);
        const std::size_t n = static_cast<std::size_t>(std::min(text, kTextBytes));
        // The text ends at its first zero byte, as the camera's C string does.
        return LevelOf(std::string_view(start, std::find(start, start + n, '\0') - start));
    }
    return -1;
}
