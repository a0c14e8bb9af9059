#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

class Canvas;

// The system font: a Debian TrueType font (DejaVu Sans) drawn through FreeType at 11 pixels,
// each glyph pixel set where its coverage is at least half, with no background. y is the top of
// the text line. False when the font cannot be had; nothing is drawn then.
inline constexpr int kSystemFontPixels = 11;
bool DrawSystemText(Canvas& canvas, int x, int y, std::u16string_view text, std::uint16_t colour);

}  // namespace platform
