/*
 * Turns glyph values into the bytes of a font file in three layers: FontRecord packs one size,
 * FontRecords joins the sizes, and PackFontFile compresses the result behind a header. The two
 * strip builders also fill the glyph table, where an entry holds the glyph's offset in the strip
 * above its low 8 bits and the advance in those 8 bits. Codes without a glyph keep a zero entry.
 */
#include "tests/support/fontfilemaker.h"

#include <zlib.h>

#include <cstring>

#include "tests/support/wirerecord.h"

namespace qmtest {

namespace {

// The table covers codes 0 to 65534. A glyph's code indexes it directly, so it has to stay in that
// range.
constexpr int kGlyphCount = 65535;

void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

// 2-bit strip: each glyph takes a column range of whole bytes in every row.
std::vector<std::uint8_t> CoverageStrip(const FontSize& size, std::vector<std::uint32_t>& entries, int& pitch) {
    pitch = 0;
    // Each advance is rounded up to whole bytes at four pixels a byte, so an advance of 5 takes 2
    // bytes in every row.
    for (const FontGlyph& g : size.glyphs) pitch += (g.advance + 3) / 4;
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(pitch) * size.height);
    int offset = 0;
    for (const FontGlyph& g : size.glyphs) {
        // The offset counts bytes from the start of a row: offset 2 with advance 5 gives 0x205. An
        // advance above 255 would spill into the offset.
        entries[g.code] = static_cast<std::uint32_t>(offset) << 8 | static_cast<std::uint32_t>(g.advance);
        // The leftmost pixel of a byte sits in its lowest bits. Pixel 5 of a row lands in the
        // glyph's byte 1 at bits 2 and 3, so a value of 3 there adds 0x0C.
        for (int y = 0; y < size.height; ++y)
            for (int i = 0; i < g.advance; ++i)
                strip[static_cast<std::size_t>(y) * pitch + offset + i / 4] |=
                    static_cast<std::uint8_t>((g.values[static_cast<std::size_t>(y) * g.advance + i] & 3) << (2 * (i % 4)));
        offset += (g.advance + 3) / 4;
    }
    return strip;
}

// Run-length strip: one byte sequence, runs of up to 16 equal levels that may cross rows.
std::vector<std::uint8_t> RunStrip(const FontSize& size, std::vector<std::uint32_t>& entries) {
    std::vector<std::uint8_t> strip;
    for (const FontGlyph& g : size.glyphs) {
        entries[g.code] = static_cast<std::uint32_t>(strip.size()) << 8 | static_cast<std::uint32_t>(g.advance);
        // Runs are counted within one glyph's values, so each glyph begins on a byte of its own
        // and its entry can point there.
        for (std::size_t i = 0; i < g.values.size();) {
            std::size_t run = 1;
            while (run < 16 && i + run < g.values.size() && g.values[i + run] == g.values[i]) ++run;
            // The high half holds the run length less one and the low half the level: 20 values of
            // 8 become 0xF8 (16 of them) and 0x38 (the other 4).
            strip.push_back(static_cast<std::uint8_t>((run - 1) << 4 | g.values[i]));
            i += run;
        }
    }
    return strip;
}

}  // namespace

FontGlyph SolidGlyph(char16_t code, int advance, int height, std::uint8_t value) {
    return {code, advance, std::vector<std::uint8_t>(static_cast<std::size_t>(advance) * height, value)};
}

FontGlyph PatternGlyph(char16_t code, int advance, int height, std::uint8_t top) {
    FontGlyph glyph{code, advance, {}};
    // The row term shifts the pattern from row to row. For code 65, advance 4 and top 3, value 5
    // is (35 + 845 + 3) % 4 = 3.
    for (int i = 0; i < advance * height; ++i)
        glyph.values.push_back(static_cast<std::uint8_t>((i * 7 + code * 13 + i / advance * 3) % (top + 1)));
    return glyph;
}

std::vector<std::uint8_t> FontRecord(const FontSize& size) {
    std::vector<std::uint32_t> entries(kGlyphCount, 0);
    int pitch = 0;
    std::vector<std::uint8_t> strip = size.format == FontSize::kRunLength ? RunStrip(size, entries)
                                                                          : CoverageStrip(size, entries, pitch);
    int rows = size.height;
    if (size.format == FontSize::kRunLength) {
        // Runs have no fixed row width, so the strip is described as a single row as long as its
        // byte count.
        pitch = static_cast<int>(strip.size());
        rows = 1;
    }
    std::vector<std::uint8_t> record(kRecordGlyphs + kGlyphCount * 4);
    // The length leaves out its own 4 bytes: 20 bytes of fields and 262140 of table make 262160,
    // so a 10-byte strip gives 262166.
    PutInt32(record, 0, static_cast<std::int32_t>(record.size() - 4 + strip.size()));
    PutInt32(record, kRecordHeight, size.height);
    PutInt32(record, 8, size.format);
    PutInt32(record, kRecordPitch, pitch);
    PutInt32(record, kRecordRows, rows);
    std::memcpy(record.data() + kRecordGlyphs, entries.data(), entries.size() * 4);
    const std::size_t at = record.size();
    record.resize(at + strip.size());
    // An empty vector's data may be null, which memcpy must not be given even for zero bytes.
    if (!strip.empty()) std::memcpy(record.data() + at, strip.data(), strip.size());
    return record;
}

std::vector<std::uint8_t> FontRecords(const FontFileLayout& layout) {
    std::vector<std::uint8_t> data;
    for (const FontSize& size : layout.sizes) {
        std::vector<std::uint8_t> record = FontRecord(size);
        data.insert(data.end(), record.begin(), record.end());
    }
    return data;
}

std::vector<std::uint8_t> PackFontFile(const FontFileLayout& layout, const std::vector<std::uint8_t>& unpacked,
                                       std::optional<int> count, std::optional<int> unpackedSize,
                                       std::optional<int> packedSize) {
    uLongf packedLength = compressBound(static_cast<uLong>(unpacked.size()));
    std::vector<std::uint8_t> packed(packedLength);
    compress2(packed.data(), &packedLength, unpacked.data(), static_cast<uLong>(unpacked.size()), Z_BEST_COMPRESSION);
    // compressBound gave only an upper limit; compress2 has since put the true length into
    // packedLength.
    packed.resize(packedLength);
    std::vector<std::uint8_t> file;
    AppendInt32(file, static_cast<std::int32_t>(layout.face.size()));
    file.insert(file.end(), layout.face.begin(), layout.face.end());
    AppendInt32(file, layout.codePage);
    AppendInt32(file, 0);
    // A given count or size changes the header field alone, not the data behind it, so a test can
    // make the two disagree.
    AppendInt32(file, count.value_or(static_cast<int>(layout.sizes.size())));
    AppendInt32(file, unpackedSize.value_or(static_cast<int>(unpacked.size())));
    AppendInt32(file, packedSize.value_or(static_cast<int>(packed.size())));
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

std::vector<std::uint8_t> FontFile(const FontFileLayout& layout) { return PackFontFile(layout, FontRecords(layout)); }

}  // namespace qmtest
