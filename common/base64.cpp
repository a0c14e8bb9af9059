#include "common/base64.h"

std::string Base64(const std::uint8_t* bytes, std::size_t count) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((count + 2) / 3 * 4);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(bytes[i]) << 16) | (i + 1 < count ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < count ? bytes[i + 2] : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < count ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < count ? kDigits[n & 63] : '=';
    }
    return out;
}

std::string Base64Lines(const std::vector<std::uint8_t>& bytes) {
    const std::string text = Base64(bytes.data(), bytes.size());
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += 76) {
        out += text.substr(at, 76);
        if (text.size() - at >= 76) out += "\r\n";
    }
    return out;
}
