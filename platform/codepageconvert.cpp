/*
 * Turns UTF-16 text into the bytes of a chosen code page. The code pages IsConverted accepts go
 * through iconv, one character per call; others, and those iconv cannot open, go through the
 * built-in 1252 table.
 */
#include <iconv.h>

#include <cstdio>

#include "platform/codepage.h"

namespace platform {
namespace {

bool IsConverted(int codePage) { return codePage == 874 || codePage == 936 || (codePage >= 1250 && codePage <= 1258 && codePage != 1252); }

// One byte for each UTF-16 unit, so a surrogate pair becomes two '?' here but at most one in the
// iconv loop.
std::string As1252(std::u16string_view text) {
    std::string out(text.size(), '\0');
    WideToAnsi(text.data(), static_cast<int>(text.size()), out.data());
    return out;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

std::string WideToCodePage(std::u16string_view text, int codePage) {
    if (!IsConverted(codePage)) return As1252(text);
    char name[16];
    std::snprintf(name, sizeof name, "CP%d", codePage);
    // The byte order is named in the encoding, so the input needs no byte order mark and must be
    // laid out low byte first.
    const iconv_t converter = iconv_open(name, "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return As1252(text);
    std::string out;
    char buffer[8];
    // One character at a time, so that one without a form becomes '?' and the rest go on.
    for (std::size_t i = 0; i < text.size();) {
        // Both halves of a surrogate pair must reach iconv in one call; an unpaired half goes
        // alone.
        const std::size_t units = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
        char in[4];
        for (std::size_t k = 0; k < units; ++k) {
            // U+20AC is stored as 0xAC, 0x20.
            in[2 * k] = static_cast<char>(text[i + k] & 0xFF);
            in[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
        }
        char* from = in;
        std::size_t fromLeft = 2 * units;
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        if (iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1) || fromLeft != 0) {
            out += '?';
            // Returns the converter to its initial state after a failure; what the failed call
            // wrote to buffer is not appended.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else {
            // iconv moved the pointer past what it wrote, so the difference is the byte count,
            // which is zero when a character is held back.
            out.append(buffer, static_cast<std::size_t>(to - buffer));
        }
        i += units;
    }
    // A converter that holds back a character (Vietnamese combining) gives it at the end.
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    if (iconv(converter, nullptr, nullptr, &to, &toLeft) != static_cast<std::size_t>(-1)) out.append(buffer, static_cast<std::size_t>(to - buffer));
    iconv_close(converter);
    return out;
}

}  // namespace platform
