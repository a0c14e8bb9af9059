#include "drivers/logitechdrv/squeezereplies.h"

#include <algorithm>

namespace squeezereplies {

bool LoginCookie(std::string_view reply, std::string& cookie) {
    constexpr std::string_view kCookie = "Set-Cookie:";
    const std::size_t at = reply.find(kCookie);
    if (reply.find("302 Found") == std::string_view::npos || at == std::string_view::npos) return false;
    std::size_t from = at + kCookie.size();
    while (from < reply.size() && reply[from] == ' ') ++from;
    const std::size_t end = reply.find_first_of(";\r\n", from);
    cookie = std::string(reply.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    return true;
}

bool JSONField(std::string_view reply, const std::string& key, std::string& value) {
    const std::string quoted = "\"" + key + "\":";
    const std::size_t at = reply.find(quoted);
    if (at == std::string_view::npos) return false;
    const std::size_t from = at + quoted.size();
    const std::size_t end = reply.find_first_of(",}", from);
    value = std::string(reply.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    return true;
}

std::string CleanField(std::string text) {
    if (!text.empty() && text.front() == '[') text.erase(0, 1);
    if (!text.empty() && text.back() == ']') text.pop_back();
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
}

bool PlaybackField(std::string_view reply, const std::string& name, std::string& value) {
    const std::size_t at = reply.find("\"" + name + "\"");
    if (at == std::string_view::npos) return false;
    std::size_t from = reply.find(':', at + name.size() + 2);
    if (from == std::string_view::npos) return false;
    ++from;
    while (from < reply.size() && (reply[from] == '"' || reply[from] == '{')) ++from;
    const std::size_t end = reply.find(',', from);
    value = std::string(reply.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    while (!value.empty() && (value.back() == '"' || value.back() == '}')) value.pop_back();
    return true;
}

bool AlbumArtURL(std::string_view reply, std::string& url) {
    const std::size_t art = reply.find("albumArt");
    if (art == std::string_view::npos) return false;
    const std::size_t from = reply.find("http:", art);
    if (from == std::string_view::npos) return false;
    const std::size_t end = reply.find('"', from);
    if (end == std::string_view::npos) return false;
    url = std::string(reply.substr(from, end - from));
    return true;
}

std::string FormValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            encoded += '+';
        } else if (byte < ' ' || byte >= 127 || c == '%' || c == '&' || c == '=' || c == '+' || c == '#') {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

}  // namespace squeezereplies
