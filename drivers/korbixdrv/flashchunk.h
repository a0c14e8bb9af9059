#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CRGBAImage;

// One picture or font of a keypad's flash, under its name in its resource set. The data are the
// bytes that go to flash, a multiple of 4 long; after ReleaseData they are gone but the size,
// the picture's size and the font's tables stay, so that the addresses behind it keep.
//
// A font file (one point size, little endian): int32 code-table flag, int32 glyph count n, n
// pairs of int32 character code and int32 advance width, then the glyph bytes the keypad reads.
// Flag 0: glyph i is the 8-bit character i; otherwise glyph i is the character codes[i].
class CFlashChunk {
public:
    explicit CFlashChunk(const CQMString& name);
    virtual ~CFlashChunk() = default;

    // False when the file cannot be read or its tables do not fit it; the chunk is then empty.
    bool LoadFont(const CQMString& path);
    bool ReadFont(const std::uint8_t* bytes, std::size_t n);
    // The picture fitted into the box (a PNG's width rounded up to 4 when the height limits), a
    // PNG over the background as 16-bit pixels when to16, a JPEG always in 32 bits with its
    // alpha from brightness; false when the file cannot be read or does not decode.
    bool LoadPNG(const CQMString& path, int maxWidth, int maxHeight, bool to16, std::uint32_t background);
    bool LoadJPEG(const CQMString& path, int maxWidth, int maxHeight);

    void ComputeChecksum();
    void ReleaseData();
    // The first glyph whose code equals the code as 16-bit values, or -1.
    int FindCode(int code) const;
    // The glyphs of a text in this font, characters without one left out, by one rule for
    // drawing and measuring: without a code table the character's 8-bit code (a UTF-16 text in
    // the string dictionary's code page) when below the glyph count; with one, the glyph of the
    // character (each byte of an 8-bit text, each unit of a UTF-16 one) or else of its 8-bit form,
    // up to glyph 255.
    std::vector<int> Glyphs(const CQMString& text) const;
    int TextWidth(const CQMString& text) const;

    CQMString Name() const { return m_name; }
    const std::vector<std::uint8_t>& Data() const { return m_data; }
    bool HasData() const { return !m_data.empty(); }
    int DataSize() const { return m_nDataSize; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int HasCodeTable() const { return m_nHasCodeTable; }
    int GlyphCount() const { return static_cast<int>(m_codes.size()); }
    int GlyphWidth(int glyph) const { return m_widths[static_cast<std::size_t>(glyph)]; }
    std::uint32_t Checksum() const { return m_nChecksum; }

private:
    void Clear();
    void SetPicture(const CRGBAImage& picture);

    CQMString m_name;
    std::vector<std::uint8_t> m_data;
    int m_nDataSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nHasCodeTable = 0;
    std::vector<std::int16_t> m_codes;
    std::vector<std::uint8_t> m_widths;
    std::uint32_t m_nChecksum = 0;
};
