#pragma once
#include <cstddef>
#include <string>

namespace sherbourn {

// The decimal number that starts at from in text, reading at most maxDigits digits and stopping
// at the first other character; 0 when none is there.
inline long long NumberAt(const std::string& text, std::size_t from, std::size_t maxDigits) {
    long long value = 0;
    for (std::size_t i = from; i < text.size() && i - from < maxDigits && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace sherbourn
