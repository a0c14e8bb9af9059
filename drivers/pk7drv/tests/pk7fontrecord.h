#pragma once
#include <cstdint>
#include <string>

// The remote's stored records as the tests write them: little-endian numbers and a font body.
namespace pk7test {

inline std::string Le32(std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
inline std::string Le16(std::uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// A font record: every letter 5 wide, the space 3, "." 2 and "W" 12, with the given bitmap.
inline std::string FontRecord(const std::string& bitmap = "BITS") {
    std::string glyphs;
    int n = 0;
    auto glyph = [&](char16_t code, int width) {
        glyphs += Le16(code) + Le16(static_cast<std::uint16_t>(width));
        ++n;
    };
    for (char16_t c = u'A'; c <= u'Z'; ++c) glyph(c, c == u'W' ? 12 : 5);
    for (char16_t c = u'a'; c <= u'z'; ++c) glyph(c, 5);
    glyph(u' ', 3);
    glyph(u'.', 2);
    return Le32(static_cast<std::uint32_t>(n)) + glyphs + Le32(static_cast<std::uint32_t>(bitmap.size())) + bitmap;
}

}  // namespace pk7test
