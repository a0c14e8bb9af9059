/*
 * Turns a font record into glyph metrics and coverage data, then measures and breaks text with
 * them. A record has to pass CheckRecord first, because the constructor copies by the sizes the
 * record itself states and the drawing code later reads glyph data without range checks. Each
 * glyph entry packs the advance into its low 8 bits and the strip offset into the upper 24. The
 * font copies both the table and the strip, so the record may be released once the font is built.
 */
#include "brevant/graphics/bitmapfont.h"

#include <algorithm>
#include <cstring>

#include "common/qmassert.h"

namespace {

std::int32_t Int32At(const std::uint8_t* bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

std::uint32_t EntryAt(const std::uint8_t* record, int code) {
    std::uint32_t entry = 0;
    std::memcpy(&entry, record + 16 + static_cast<std::size_t>(code) * 4, sizeof entry);
    return entry;
}

// The run stream of a glyph must cover its pixels with levels of 0 to 8 inside the strip.
bool RunsFit(const std::uint8_t* strip, std::size_t stripSize, std::size_t offset, std::size_t pixels) {
    // The high nibble is the run's length less one and the low nibble its level, so 0x38 is 4
    // pixels of level 8. The last run may reach past the glyph's final pixel.
    std::size_t covered = 0;
    for (std::size_t at = offset; covered < pixels; ++at) {
        if (at >= stripSize || (strip[at] & 0x0F) > 8) return false;
        covered += (strip[at] >> 4) + 1u;
    }
    return true;
}

}  // namespace

CBitmapFont::CBitmapFont(const std::uint8_t* record)
    : height(Int32At(record, 0)),
      glyphs(new std::uint32_t[kGlyphCount]),
      pitch(Int32At(record, 8)),
      rows(Int32At(record, 12)),
      format(Int32At(record, 4)) {
    std::memcpy(glyphs.get(), record + 16, kGlyphCount * sizeof(std::uint32_t));
    const std::size_t stripSize = static_cast<std::size_t>(pitch) * rows;
    strip.reset(new std::uint8_t[std::max<std::size_t>(stripSize, 1)]);
    std::memcpy(strip.get(), record + kHeaderSize, stripSize);
}

const char* CBitmapFont::CheckRecord(const std::uint8_t* record, std::size_t size) {
    if (size < kHeaderSize) return "record shorter than its glyph table";
    const std::int32_t fontHeight = Int32At(record, 0);
    const std::int32_t stripPitch = Int32At(record, 8);
    const std::int32_t stripRows = Int32At(record, 12);
    if (fontHeight < 1) return "height below 1";
    // The signs are tested before the cast to size_t, which would turn a negative size into a huge
    // one.
    if (stripPitch < 0 || stripRows < 0) return "negative strip size";
    const std::size_t stripSize = static_cast<std::size_t>(stripPitch) * static_cast<std::size_t>(stripRows);
    if (stripSize != size - kHeaderSize) return "strip size disagrees with the record length";
    const std::uint8_t* stripBytes = record + kHeaderSize;
    const bool runs = Int32At(record, 4) == kRunLengthFormat;
    for (int code = 0; code < kGlyphCount; ++code) {
        const std::uint32_t entry = EntryAt(record, code);
        const std::size_t advance = entry & 0xFF;
        const std::size_t offset = entry >> 8;
        // Drawing skips a glyph of advance 0, so its offset may hold anything.
        if (advance == 0) continue;
        // 2-bit glyphs stand side by side in the strip. The offset is a byte column, and 5 pixels
        // take (5 + 3) / 4 = 2 bytes, which must end within the strip row.
        const bool fits = runs ? RunsFit(stripBytes, stripSize, offset, advance * static_cast<std::size_t>(fontHeight))
                               : fontHeight <= stripRows && offset + (advance + 3) / 4 <= static_cast<std::size_t>(stripPitch);
        if (!fits) return "glyph data beyond the strip";
    }
    return nullptr;
}

// Empty text has width 0 and the height of one line; a closing newline adds a further line.
CTextExtent CBitmapFont::GetTextExtent(const char16_t* text, int length) const {
    CTextExtent extent{0, height};
    int line = 0;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            extent.width = std::max(extent.width, line);
            extent.height += height;
            line = 0;
            continue;
        }
        if (c >= kGlyphCount) QMAssert("FontServer", 126, 1);
        line += Advance(c);
    }
    extent.width = std::max(extent.width, line);
    return extent;
}

int CBitmapFont::GetFitLength(const char16_t* text, int length, int maxWidth, int backLimit, int stopAtLineEnd) const {
    return FitTextLength(text, length, maxWidth, backLimit, stopAtLineEnd, [&](int index) { return Advance(text[index]); });
}

bool IsBreak(char16_t c) { return c == u' ' || c == u'/' || c == u'-' || c == u','; }

// With "ab cd", 10 per character and maxWidth 40, the width passes the limit at index 4. A
// backLimit of 2 or more reaches the space and gives 2, leaving the space for the next line; a
// backLimit of 1 gives 4. The result is 0 when the first character is already too wide, so a
// caller that loops must handle that.
int FitTextLength(const char16_t* text, int length, int maxWidth, int backLimit, int stopAtLineEnd,
                  const std::function<int(int index)>& advance) {
    if (length < 1) return length;
    int width = 0;
    int count = 0;
    for (; count < length; ++count) {
        const char16_t c = text[count];
        if (stopAtLineEnd && (c == u'\n' || c == u'\r')) return count;
        width += advance(count);
        if (width > maxWidth) break;
    }
    if (count == length) return length;
    int looked = 0;
    for (int index = count - 1; looked < backLimit && index > 0; --index, ++looked)
        if (IsBreak(text[index])) return index;
    return count;
}

int CBitmapFont::LineWidth(const char16_t* text, int length) const {
    int width = 0;
    for (int i = 0; i < length; ++i) width += Advance(text[i]);
    return width;
}
