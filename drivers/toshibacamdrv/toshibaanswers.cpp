#include "drivers/toshibacamdrv/toshibaanswers.h"

#include <algorithm>
#include <cctype>

#include "varkel/links/httpbuffer.h"

namespace {
constexpr std::size_t kSuffixLength = 6;
constexpr std::size_t kMaxLoginId = 64;
// "data" and the chunk's size before its samples.
constexpr int kDataHeader = 8;
constexpr int kFormatLength = 18;
}  // namespace

// The texts go into the next request's cookie: only letters and digits (the suffix) or printable
// characters other than a blank, a quote or a semicolon (the id) are taken.
std::string CookieSuffix(const std::string& page) {
    const std::size_t at = page.find("\"id");
    if (at == std::string::npos || page.size() - at - 3 < kSuffixLength) return "";
    const std::string suffix = page.substr(at + 3, kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); }) ? suffix : "";
}

std::string LoginId(const std::string& answer) {
    const std::size_t tag = answer.find("admsesid");
    const std::size_t equals = tag == std::string::npos ? tag : answer.find('=', tag);
    const std::size_t end = equals == std::string::npos ? equals : answer.find("\";\r\n", equals);
    if (end == std::string::npos || end - equals - 1 > kMaxLoginId) return "";
    const std::string id = answer.substr(equals + 1, end - equals - 1);
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isgraph(c) && c != ';' && c != '"'; }) ? id : "";
}

bool WavePCM(const std::uint8_t* part, int length, int* start, int* bytes) {
    const int header = CHTTPBuffer::Find(part, length, "\r\n\r\n", 4);
    if (header < 0) return false;
    // The format chunk's length, 18, as its first three bytes, before the part's last two.
    const int format = CHTTPBuffer::Find(part, length - 2, "\x12\x00\x00", 3, header + 4);
    if (format < 0) return false;
    const int data = CHTTPBuffer::Find(part, length, "data", 4, format + kFormatLength);
    if (data < 0 || data + kDataHeader > length) return false;
    *start = data + kDataHeader;
    *bytes = length - *start;
    return true;
}
