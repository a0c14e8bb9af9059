#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMFile;

// One built item of a resource file: a picture's image file bytes, or a bitmap font with its
// glyph codes and advance widths, which also measure, shorten and wrap the pages' texts.
class CPK7Resource {
public:
    CPK7Resource() = default;
    CPK7Resource(const CQMString& name, std::uint32_t offset) : m_name(name), m_nOffset(offset) {}
    virtual ~CPK7Resource() = default;

    // Name, size, offset, width, height and glyph count, the two glyph tables, then the data
    // (or, without data, past it). Every count and size is checked against what the file still
    // holds before anything is allocated; false at the first field that fails.
    bool Read(CQMFile* file, int version, bool withData);
    bool Write(CQMFile* file, int version) const;
    // One font of a font pack: a glyph count, the (code, width) pairs, a data size and the data.
    bool ReadFontRecord(CQMFile* file);
    void ReleaseData() { m_data = std::vector<std::uint8_t>(); }

    // In pixels: glyphs missing from the font add nothing.
    int TextWidth(const CQMString& text) const;
    // The text, or as much of it as fits before "..." within the width; empty when nothing does.
    CQMString EllipsizeText(const CQMString& text, int maxWidth) const;
    // Where a line of at most maxWidth pixels ends: a space within the last 12 characters that
    // fit, else the last character that fits (-1 when none does); the length when all fit.
    int BreakIndex(const CQMString& text, int maxWidth) const;

    const CQMString& Name() const { return m_name; }
    // A font's name is its point size in decimal; anything else reads as 0.
    int PointSize() const;
    // Null once released or before it was built.
    const std::uint8_t* Data() const { return m_data.empty() ? nullptr : m_data.data(); }
    void SetData(std::vector<std::uint8_t> data);
    std::uint32_t Size() const { return m_nSize; }
    std::uint32_t Offset() const { return m_nOffset; }
    void SetOffset(std::uint32_t offset) { m_nOffset = offset; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    void SetSize(int width, int height) {
        m_nWidth = width;
        m_nHeight = height;
    }
    int GlyphCount() const { return static_cast<int>(m_codes.size()); }
    std::uint16_t GlyphCode(int index) const { return m_codes[static_cast<std::size_t>(index)]; }
    std::uint16_t GlyphWidth(int index) const { return m_widths[static_cast<std::size_t>(index)]; }

private:
    int CharWidth(char16_t c) const;
    void Free();

    CQMString m_name;
    std::vector<std::uint8_t> m_data;
    std::uint32_t m_nSize = 0;
    std::uint32_t m_nOffset = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint16_t> m_codes;
    std::vector<std::uint16_t> m_widths;
};
