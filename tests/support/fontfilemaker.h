#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qmtest {

// Builds panel font files ("BREVANT.FONT") as the controller side makes them, for tests and
// benchmarks: glyphs given as coverage values, packed with zlib.
struct FontGlyph {
    char16_t code = 0;
    int advance = 0;
    // advance x height values in row order: 0..3 for 2-bit coverage, 0..8 for run-length levels.
    std::vector<std::uint8_t> values;
};

struct FontSize {
    static constexpr int kRunLength = 1;
    static constexpr int kCoverage = 2;
    int height = 0;
    int format = kCoverage;
    std::vector<FontGlyph> glyphs;
};

struct FontFileLayout {
    std::string face = "Tahoma";
    int codePage = 1252;
    std::vector<FontSize> sizes;
};

// A glyph of one value throughout.
FontGlyph SolidGlyph(char16_t code, int advance, int height, std::uint8_t value);
// A glyph with a varied pattern of values up to top, the same for the same code.
FontGlyph PatternGlyph(char16_t code, int advance, int height, std::uint8_t top);

// One record of the unpacked data, its length field first.
std::vector<std::uint8_t> FontRecord(const FontSize& size);
// The unpacked data of every size, back to back.
std::vector<std::uint8_t> FontRecords(const FontFileLayout& layout);
// A whole file around unpacked data; count, unpacked and packed sizes are the true ones unless given.
std::vector<std::uint8_t> PackFontFile(const FontFileLayout& layout, const std::vector<std::uint8_t>& unpacked,
                                       std::optional<int> count = {}, std::optional<int> unpackedSize = {},
                                       std::optional<int> packedSize = {});
std::vector<std::uint8_t> FontFile(const FontFileLayout& layout);

// Offsets within a record (from its length field) of the fields tests corrupt.
constexpr std::size_t kRecordHeight = 4;
constexpr std::size_t kRecordPitch = 12;
constexpr std::size_t kRecordRows = 16;
constexpr std::size_t kRecordGlyphs = 20;

}  // namespace qmtest
