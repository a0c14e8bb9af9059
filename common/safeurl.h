#pragma once
#include <algorithm>
#include <string_view>

// Whether a URL that came from outside may stand in a request line: no space and no control
// character (a CR or LF would end the line and start another).
inline bool IsSafeURL(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}
