#pragma once
#include <memory>
#include <vector>

#include "brevant/graphics/bitmapfont.h"
#include "tests/support/fontfilemaker.h"

namespace fonttest {

// A font made from a generated record.
inline std::unique_ptr<CBitmapFont> MakeFont(const qmtest::FontSize& size) {
    const std::vector<std::uint8_t> record = qmtest::FontRecord(size);
    EXPECT_EQ(CBitmapFont::CheckRecord(record.data() + 4, record.size() - 4), nullptr);
    return std::make_unique<CBitmapFont>(record.data() + 4);
}

// Letters a.. of the given advances, each glyph of one value.
inline qmtest::FontSize Letters(int height, int format, std::vector<int> advances, std::uint8_t value) {
    qmtest::FontSize size{height, format, {}};
    char16_t code = u'a';
    for (int advance : advances) size.glyphs.push_back(qmtest::SolidGlyph(code++, advance, height, value));
    return size;
}

}  // namespace fonttest
