#include "drivers/x10drv/x10text.h"

#include <cstdio>

namespace x10 {

std::string HexJoined(const std::uint8_t* bytes, int n, char separator) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        if (i) text += separator;
        text += hex;
    }
    return text;
}

}  // namespace x10
