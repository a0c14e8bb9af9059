#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "brevant/core/qmarray.h"
#include "common/qmrect.h"
#include "common/qmtypes.h"

class CDIBDC;
class CQMDC;
class CQMString;
namespace platform {
class Surface;
}

struct CTextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The leading characters of text that fit maxWidth, each character adding advance(index) to the
// width; backs up to a break (space, slash, hyphen, comma) within backLimit characters, and
// stopAtLineEnd ends the count at CR or LF.
int FitTextLength(const char16_t* text, int length, int maxWidth, int backLimit, int stopAtLineEnd,
                  const std::function<int(int index)>& advance);
// Where FitTextLength may break a line: at a space, slash, hyphen or comma.
bool IsBreak(char16_t c);

// One pixel size of the panel's face: a glyph entry for every UTF-16 code below 0xFFFF and a
// strip of pre-rendered coverage, either 2-bit pixels in strip rows or run-length levels.
class CBitmapFont : public CQMArrayItem {
public:
    static constexpr int kGlyphCount = 65535;
    static constexpr int kRunLengthFormat = 1;
    // Height, format, pitch and rows, then the glyph entries.
    static constexpr std::size_t kHeaderSize = 16 + kGlyphCount * 4;
    // Text flags of the drawing operations.
    static constexpr int kCentre = 2;
    static constexpr int kRight = 4;
    static constexpr int kMiddle = 16;

    // record is the body of a font file record, just behind its length field; it is only taken
    // once CheckRecord found it sound.
    explicit CBitmapFont(const std::uint8_t* record);
    ~CBitmapFont() override = default;

    // Null when the record is sound, else what is wrong with it: its sizes disagree with its
    // length, or a glyph's data reaches beyond the strip.
    static const char* CheckRecord(const std::uint8_t* record, std::size_t size);

    int GetHeight() const { return height; }
    int GetFormat() const { return format; }
    int Advance(char16_t code) const { return code < kGlyphCount ? static_cast<int>(glyphs[code] & 0xFF) : 0; }

    CTextExtent GetTextExtent(const char16_t* text, int length) const;
    // How many leading characters to take for maxWidth, backing up to a break (space, slash,
    // hyphen, comma) within backLimit characters; stopAtLineEnd ends the count at CR or LF.
    int GetFitLength(const char16_t* text, int length, int maxWidth, int backLimit, int stopAtLineEnd) const;

    // Drawing (bitmaptext.cpp). Colours are 0x00BBGGRR, opacity a percentage.
    void DrawText(CDIBDC* surface, const CQMString& text, const CQMRect& rect, int flags, COLORREF colour, int opacity,
                  int alphaFlag) const;
    void DrawTextOnDC(CQMDC* dc, const CQMString& text, const CQMRect& rect, int flags, COLORREF colour) const;
    void DrawLines(CDIBDC* surface, const char16_t* text, int length, const CQMRect& block, const CQMRect& clip,
                   int flags, COLORREF colour, int opacity, int alphaFlag) const;
    void DrawLine(CDIBDC* surface, int x, int y, int lineWidth, const CQMRect& clip, const char16_t* text, int length,
                  std::uint16_t colour565, int opacity, int alphaFlag) const;
    // The text on a transparent "6666" surface of its extent; the caller owns it.
    std::shared_ptr<platform::Surface> CreateTextSurface(const CQMString& text, COLORREF colour, int flags) const;
    void RenderAlphaLine(std::uint8_t* destination, int pitch, const char16_t* text, int length, COLORREF colour) const;

private:
    struct Clip;
    int LineWidth(const char16_t* text, int length) const;
    const std::uint8_t* GlyphData(char16_t code) const { return strip.get() + (glyphs[code] >> 8); }
    void DrawLineCoverage(CDIBDC* surface, int x, const Clip& clip, const char16_t* text, int length,
                          std::uint16_t colour, int factor) const;
    void DrawLineRuns(CDIBDC* surface, int x, const Clip& clip, const char16_t* text, int length,
                      std::uint16_t colour, int factor, std::uint8_t* alphaPlane) const;

    std::int32_t height = 0;
    std::unique_ptr<std::uint32_t[]> glyphs;
    std::unique_ptr<std::uint8_t[]> strip;
    std::int32_t pitch = 0;
    std::int32_t rows = 0;
    std::int32_t format = 0;
};
