/*
 * Builds a font file in memory: a short header, then one zlib stream holding a record per pixel
 * height. MakeFontFile checks the settings, opens the face and calls SizeRecord for each height,
 * which renders the characters, turns them into levels with GlyphLevels and packs these with
 * AppendRuns. A record's table is indexed by character code and points into the strip of runs that
 * follows it. The one face is resized for each record, so records are made one after another. A
 * failure throws LookError and no file comes back.
 */
#include "look/maker/fontmaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

namespace {

// The table has slots for codes 0 to 65534, so 0xFFFF must stay out of the character set: its
// entry would be written past the table's end.
constexpr int kGlyphCount = 65535;
constexpr int kRunLengthFormat = 1;
constexpr int kFullLevel = 8;
// A run's length less one has to fit the upper four bits of a byte, as its level (0 to 8) fits the
// lower four.
constexpr int kMaxRun = 16;

// Owns the FreeType handles, so they are released when MakeFontFile throws too. The face goes
// first: FT_Done_FreeType destroys faces still open, and the face handle would then dangle.
struct Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

void Append32(std::vector<std::uint8_t>& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// Overwrites four bytes in place, low byte first. The vector is not grown, so at + 4 must not pass
// its end.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The code page's printable characters and the extra ones, in code order.
std::set<char16_t> Characters(const nlohmann::json& font, const std::filesystem::path& file) {
    std::set<char16_t> codes;
    for (int c = 0x20; c <= 0xFF; ++c) {
        const char16_t wide = platform::AnsiCharToWide(static_cast<char>(c));
        // Control characters are dropped by their Unicode value, not by their byte: in code page
        // 1252 the byte 0x80 is the euro sign, U+20AC, and stays.
        if (wide >= 0x20 && wide != 0x7F && !(wide >= 0x80 && wide < 0xA0)) codes.insert(wide);
    }
    if (font.contains("extra"))
        for (char16_t c : platform::FromUtf8(TextMember(font, "extra", file)))
            if (c != 0xFFFF) codes.insert(c);
    return codes;
}

// One glyph's levels, advance x height in row order, its ink placed on the baseline and cut to
// its advance (the file's glyphs have no bearing).
std::vector<std::uint8_t> GlyphLevels(FT_GlyphSlot slot, int advance, int height, int baseline) {
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(advance) * height, 0);
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType counts bitmap_top upwards from the baseline, rows here count downwards: with the
    // baseline at 15 and a bitmap_top of 12 the ink starts in row 3. Ink outside the cell is cut
    // by the bounds checks below.
    const int top = baseline - slot->bitmap_top;
    for (int y = 0; y < height; ++y) {
        const int row = y - top;
        if (row < 0 || row >= static_cast<int>(bitmap.rows)) continue;
        for (int x = 0; x < advance; ++x) {
            const int column = x - slot->bitmap_left;
            if (column < 0 || column >= static_cast<int>(bitmap.width)) continue;
            const int coverage = bitmap.buffer[row * bitmap.pitch + column];
            // Rounds 0-255 to 0-8: 255 gives 2167 / 255 = 8, 128 gives 4, and 15 or less gives 0.
            levels[static_cast<std::size_t>(y) * advance + x] = static_cast<std::uint8_t>((coverage * kFullLevel + 127) / 255);
        }
    }
    return levels;
}

// Runs of up to 16 equal levels, each byte (run - 1) * 16 + level.
void AppendRuns(std::vector<std::uint8_t>& strip, const std::vector<std::uint8_t>& levels) {
    // Twenty pixels of level 0 and then three of level 8 become 0xF0, 0x30, 0x28. Runs may cross
    // from one row into the next, but not into another glyph, as each glyph is packed by its own
    // call.
    for (std::size_t at = 0; at < levels.size();) {
        std::size_t end = at + 1;
        while (end < levels.size() && end - at < kMaxRun && levels[end] == levels[at]) ++end;
        strip.push_back(static_cast<std::uint8_t>((end - at - 1) << 4 | levels[at]));
        at = end;
    }
}

// One record of the unpacked data, from its length field on.
std::vector<std::uint8_t> SizeRecord(Library& ft, int height, const std::set<char16_t>& codes,
                                     const std::filesystem::path& source) {
    const FT_Face face = ft.face;
    const int designHeight = face->ascender - face->descender;
    // Picks the em size whose ascender-to-descender span comes nearest to the height. With 1000
    // units per em, ascender 900 and descender -300, height 20 gives (20000 + 600) / 1200 = 17,
    // and the baseline below becomes 15800 / 1000 = 15. MakeFontFile has already refused a span of
    // zero or less, which is the divisor here.
    const int ppem = std::max(1, (height * face->units_per_EM + designHeight / 2) / designHeight);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)))
        throw LookError(source, "cannot be sized to " + std::to_string(height) + " pixels");
    const int baseline = (face->ascender * ppem + face->units_per_EM / 2) / face->units_per_EM;
    std::vector<std::uint8_t> record(20 + kGlyphCount * 4, 0);
    std::vector<std::uint8_t> strip;
    for (char16_t code : codes) {
        // A character the face lacks keeps its zero entry: offset 0 and advance 0.
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) ||
            (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face->glyph->bitmap.rows > 0))
            throw LookError(source, "glyph " + std::to_string(code) + " cannot be rendered");
        // The advance is in 64ths of a pixel and is rounded: 608 (9.5 pixels) gives 10. It shares
        // a table entry with the offset and has only the low byte, hence the limit of 255.
        const int advance = std::clamp(static_cast<int>((face->glyph->advance.x + 32) >> 6), 0, 255);
        // The offset gets the upper 24 bits of the entry, so a glyph must start below 16777216. It
        // has to be noted before AppendRuns makes the strip longer.
        if (strip.size() >= (1u << 24)) throw LookError(source, "glyphs too large for the font file");
        Put32(record, 20 + code * 4u, static_cast<std::uint32_t>(strip.size()) << 8 | static_cast<std::uint32_t>(advance));
        AppendRuns(strip, GlyphLevels(face->glyph, advance, height, baseline));
    }
    // The length counts what follows the length field itself, hence the 4 taken off. The strip is
    // still separate here and is added to the sum.
    Put32(record, 0, static_cast<std::uint32_t>(record.size() - 4 + strip.size()));
    Put32(record, 4, static_cast<std::uint32_t>(height));
    Put32(record, 8, kRunLengthFormat);
    Put32(record, 12, static_cast<std::uint32_t>(strip.size()));  // the strip is one row
    Put32(record, 16, 1);
    record.insert(record.end(), strip.begin(), strip.end());
    return record;
}

}  // namespace

std::vector<std::uint8_t> MakeFontFile(const nlohmann::json& font, const std::filesystem::path& themeFile) {
    const std::filesystem::path source = TextMember(font, "source", themeFile);
    const std::string face = TextMember(font, "face", themeFile);
    const int codePage = IntMember(font, "codePage", themeFile);
    const nlohmann::json& sizes = Member(font, "sizes", themeFile);
    std::vector<int> heights;
    for (const nlohmann::json& size : sizes) {
        if (!size.is_number_integer() || size.get<int>() < 6 || size.get<int>() > 199)
            throw LookError(themeFile, "font sizes are pixel heights of 6-199");
        heights.push_back(size.get<int>());
    }
    // The panel's size lookups walk the fonts in ascending order.
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    if (heights.empty()) throw LookError(themeFile, "no font sizes");

    Library ft;
    if (FT_Init_FreeType(&ft.library)) throw LookError(source, "FreeType does not start");
    if (FT_New_Face(ft.library, source.c_str(), 0, &ft.face)) throw LookError(source, "not a font FreeType can read");
    // A bitmap-only face could not be set to arbitrary heights, and SizeRecord divides by the span
    // checked here.
    if (!FT_IS_SCALABLE(ft.face) || ft.face->ascender - ft.face->descender <= 0)
        throw LookError(source, "not a scalable font");
    const std::set<char16_t> codes = Characters(font, themeFile);
    std::vector<std::uint8_t> unpacked;
    for (int height : heights) {
        const std::vector<std::uint8_t> record = SizeRecord(ft, height, codes, source);
        unpacked.insert(unpacked.end(), record.begin(), record.end());
    }
    // packedLength goes in as the room available, zlib's worst case, and comes out as the bytes
    // used, so the buffer is cut to it afterwards.
    uLongf packedLength = compressBound(static_cast<uLong>(unpacked.size()));
    std::vector<std::uint8_t> packed(packedLength);
    if (compress2(packed.data(), &packedLength, unpacked.data(), static_cast<uLong>(unpacked.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw LookError(source, "glyphs do not pack");
    packed.resize(packedLength);

    std::vector<std::uint8_t> file;
    // The face name is stored as its length and bytes without a terminator. Both the unpacked and
    // the packed length precede the data, so a reader can size its buffers before unpacking.
    Append32(file, static_cast<std::int32_t>(face.size()));
    file.insert(file.end(), face.begin(), face.end());
    Append32(file, codePage);
    Append32(file, 0);
    Append32(file, static_cast<std::int32_t>(heights.size()));
    Append32(file, static_cast<std::int32_t>(unpacked.size()));
    Append32(file, static_cast<std::int32_t>(packed.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}
