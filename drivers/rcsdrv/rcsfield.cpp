#include "drivers/rcsdrv/rcsfield.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::size_t kLongestValue = 15;

bool IsSeparator(char c) { return c == ' ' || c == ','; }

}  // namespace

std::optional<std::string> RCSField(std::string_view line, std::string_view key) {
    if (key.empty()) return std::nullopt;
    for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
        if (at > 0 && !IsSeparator(line[at - 1])) continue;
        const std::size_t start = at + key.size();
        std::size_t end = start;
        while (end < line.size() && !IsSeparator(line[end])) ++end;
        if (end - start > kLongestValue) return std::nullopt;
        return std::string(line.substr(start, end - start));
    }
    return std::nullopt;
}

int RCSNumber(const std::string& value) {
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}
