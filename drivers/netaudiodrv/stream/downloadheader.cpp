/*
 * Judges a download's answer from the bytes collected so far. Nothing is decided before the blank
 * line is there, so a caller can pass its growing buffer again after each read; after that, the
 * status and the length either pass or are thrown as a text.
 */
#include "drivers/netaudiodrv/stream/downloadheader.h"

#include <string_view>

#include "common/qmstring.h"

namespace {

constexpr std::string_view kLengthTag = "Content-Length: ";

// The decimal length that fills the text up to its line end; -1 when it is anything else.
int LengthUpToLineEnd(std::string_view text) {
    long long value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        // Checking after each digit keeps the value within an int, so 2147483648 gives -1 and the
        // next multiplication cannot overflow.
        if (value > 0x7fffffff) return -1;
        ++digits;
    }
    return digits > 0 && text.substr(digits, 2) == "\r\n" ? static_cast<int>(value) : -1;
}

}  // namespace

// The two results are written only when 1 is returned, so a caller's starting values survive a 0.
int ParseDownloadHeader(const char* bytes, int length, int* bodyOffset, int* bodyLength) {
    if (!bytes || length <= 0) return 0;
    const std::string_view answer(bytes, static_cast<std::size_t>(length));
    const std::size_t end = answer.find("\r\n\r\n");
    if (end == std::string_view::npos) return 0;
    // The last line keeps its line end, which LengthUpToLineEnd needs when Content-Length comes
    // last.
    const std::string_view header = answer.substr(0, end + 2);
    if (header.find("200 OK") == std::string_view::npos) {
        if (header.find("404 Not Found") != std::string_view::npos) throw CQMString("Provider responded with NOT FOUND.");
        throw CQMString("Provider responded with error.");
    }
    const std::size_t tag = header.find(kLengthTag);
    if (tag == std::string_view::npos) throw CQMString("Content-Length tag not found.");
    const int body = LengthUpToLineEnd(header.substr(tag + kLengthTag.size()));
    if (body < 0) throw CQMString("Content-Length value is not a length.");
    *bodyOffset = static_cast<int>(end + 4);
    *bodyLength = body;
    return 1;
}
