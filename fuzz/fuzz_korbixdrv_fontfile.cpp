// A keypad font file as the font set reads it: a file whose tables do not fit is refused and
// leaves the chunk empty; one that is read gives data of a multiple of 4 that end in 4 zero
// bytes, and the texts measured and drawn in it name only glyphs it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/korbixdrv/flashchunk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFlashChunk chunk(CQMString("16"));
    if (!chunk.ReadFont(data, size)) {
        if (chunk.DataSize() != 0 || chunk.GlyphCount() != 0 || chunk.HasData()) std::abort();
        return 0;
    }
    const auto& bytes = chunk.Data();
    if (chunk.DataSize() % 4 != 0 || static_cast<int>(bytes.size()) != chunk.DataSize() || bytes.size() < 4) std::abort();
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        if (bytes[i] != 0) std::abort();
    for (const CQMString& text : {CQMString("Kitchen 12"), CQMString(u"\u041A\u0443\u0445\u043D\u044F \u4E2D")}) {
        for (const int glyph : chunk.Glyphs(text))
            if (glyph < 0 || glyph >= chunk.GlyphCount() || glyph > 255) std::abort();
        chunk.TextWidth(text);
    }
    return 0;
}
