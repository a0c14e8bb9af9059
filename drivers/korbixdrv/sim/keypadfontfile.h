#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest {

// A keypad font file as the keypads' font files come (little endian): the code-table flag, the
// glyph count, a character code and an advance width for each glyph, then the glyph bytes.
struct KeypadGlyph {
    int code = 0;
    int width = 0;
};
std::string KeypadFontFile(int codeTableFlag, const std::vector<KeypadGlyph>& glyphs, const std::string& glyphBytes);
// A font without code table whose glyph i is character i, each of the width.
std::string EightBitKeypadFont(int glyphCount, int width, const std::string& glyphBytes);

}  // namespace qmtest
