/*
 * Builds the mixer's command lines and takes its reply lines apart, keeping no state between
 * calls. Outgoing values pass from panel level to gain and then into a formatted line. Incoming
 * text is stripped of its line end, split into tokens and read as numbers, where anything
 * malformed gives an empty result and not a guess.
 */
#include "drivers/xapdrv/xap400lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMinGain = -65;
constexpr int kMaxGain = 20;

template <typename... Args>
std::string Line(const char* format, Args... args) {
    // snprintf would cut longer text, line end included; the longest format here with two
    // full-width ints still fits.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int XAPLevelToGain(int level) {
    if (level < 0) return kMinGain;
    // Adding 0.5 before the cast rounds to the nearest dB: level 50 gives 43 - 65 = -22, and 100
    // gives 20. Levels above 100 stay at 20.
    return std::min(static_cast<int>(level * 0.85 + 0.5) - 65, kMaxGain);
}

// A gain below the mixer's range would make a negative level, above it one past 100.
int XAPGainToLevel(int gain) { return std::clamp(static_cast<int>((gain + 65) * 1.1764706 + 0.5), 0, 100); }

std::string XAPQueryGainLine(int channel, char letter) { return Line("#70 GAIN %d %c\r\n", channel, letter); }
std::string XAPQueryMuteLine(int channel, char letter) { return Line("#70 MUTE %d %c\r\n", channel, letter); }
std::string XAPSetGainLine(int channel, char letter, int gain) { return Line("#70 GAIN %d %c %d A\r\n", channel, letter, gain); }
std::string XAPSetMuteLine(int channel, char letter, int on) { return Line("#70 MUTE %d %c %d\r\n", channel, letter, on); }
std::string XAPPhoneLine(int channel, int on) { return Line("#70 TE %d %d\r\n", channel, on); }
std::string XAPDialLine(int channel, char key) { return Line("#70 DIAL %d %c\r\n", channel, key); }

std::string XAPWithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

std::vector<std::string> XAPReplyTokens(const std::string& line) {
    std::vector<std::string> tokens;
    // Text ahead of the "#" is dropped, so the address is the first token whatever precedes it.
    std::size_t at = line.find('#');
    if (at == std::string::npos) return tokens;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

std::optional<int> XAPNumber(const std::string& token) {
    if (token.empty()) return std::nullopt;
    // strtol sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (end == token.c_str() || errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    // The fraction is skipped, not rounded: "-20.75" gives -20.
    if (*end == '.') {
        ++end;
        while (*end >= '0' && *end <= '9') ++end;
    }
    // Leftover text such as the "dB" in "20dB" makes the whole token invalid.
    if (end != token.c_str() + token.size()) return std::nullopt;
    return static_cast<int>(value);
}
