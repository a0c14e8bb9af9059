/*
 * Builds the bytes of a keypad font file in memory: two header integers, a pair for each glyph,
 * then the glyph bytes unchanged. With n glyphs the glyph bytes start at offset 8 + 8n.
 */
#include "drivers/korbixdrv/sim/keypadfontfile.h"

namespace qmtest {
namespace {

void PutInt(std::string& out, std::int32_t value) {
    // Shifting the unsigned value keeps negative numbers well defined; 258 is stored as 02 01 00
    // 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

}  // namespace

std::string KeypadFontFile(int codeTableFlag, const std::vector<KeypadGlyph>& glyphs, const std::string& glyphBytes) {
    std::string file;
    PutInt(file, codeTableFlag);
    PutInt(file, static_cast<std::int32_t>(glyphs.size()));
    for (const KeypadGlyph& glyph : glyphs) {
        PutInt(file, glyph.code);
        PutInt(file, glyph.width);
    }
    return file + glyphBytes;
}

std::string EightBitKeypadFont(int glyphCount, int width, const std::string& glyphBytes) {
    std::vector<KeypadGlyph> glyphs;
    for (int i = 0; i < glyphCount; ++i) glyphs.push_back({i, width});
    return KeypadFontFile(0, glyphs, glyphBytes);
}

}  // namespace qmtest
