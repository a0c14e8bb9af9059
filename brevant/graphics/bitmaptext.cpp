/*
 * Draws text from a font's pre-rendered glyphs, blending onto 565 images or writing a transparent
 * "6666" surface. Text is first converted to UTF-16 and measured, then placed as a block, split
 * into lines and clipped line by line. The strip's format selects the glyph loop: 2-bit coverage
 * can be addressed by row and column, while a run stream has to be read from the glyph's first
 * pixel onwards. Contexts without an image behind them take a detour through a temporary image.
 * Glyph data is read without range checks, which relies on CheckRecord having accepted the record.
 */
#include <algorithm>
#include <cstring>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/bitmapfont.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/textblock.h"
#include "common/qmstring.h"

// The visible part of one line: columns left..right and rows top..bottom, right and bottom outside.
struct CBitmapFont::Clip {
    int left = 0;
    int right = 0;
    int y = 0;           // the line's top row
    int firstRow = 0;    // glyph rows above it are hidden
    int rowCount = 0;    // glyph rows drawn
};

namespace {

// Blends colour c into pixel d at weight w of 8.
inline std::uint16_t Blend565(std::uint16_t d, std::uint16_t c, int w) {
    // Red and blue are weighed in one multiplication, as the empty green bits between them take up
    // the fraction of red, and the mask then drops it. White over black at w = 4 gives 0x780F |
    // 0x03E0 = 0x7BEF. Weight 8 yields c exactly and weight 0 leaves d as it was.
    const int rb = ((w * (c & 0xF81F) + (8 - w) * (d & 0xF81F)) / 8) & 0xF81F;
    const int g = ((w * (c & 0x07E0) + (8 - w) * (d & 0x07E0)) / 8) & 0x07E0;
    return static_cast<std::uint16_t>(rb | g);
}

// Reads a glyph's run stream pixel by pixel.
class RunReader {
public:
    explicit RunReader(const std::uint8_t* runs) : m_pRuns(runs) {}
    // The stream holds no row marks, so this has to be called once for each pixel in row order,
    // hidden ones included, or all later pixels shift. The byte 0x27 serves three calls with level
    // 7.
    int Next() {
        if (m_nLeft == 0) {
            m_nLevel = *m_pRuns & 0x0F;
            m_nLeft = (*m_pRuns++ >> 4) + 1;
        }
        --m_nLeft;
        return m_nLevel;
    }

private:
    const std::uint8_t* m_pRuns;
    int m_nLevel = 0;
    int m_nLeft = 0;
};

// The text as UTF-16 characters.
struct WideText {
    // The conversion works on a private copy, so the caller's string keeps its form. chars is to
    // be used only while this object lives.
    explicit WideText(const CQMString& text) : copy(text) {
        copy.ConvertTowchar_t();
        chars = static_cast<const char16_t*>(copy);
        length = copy.GetLength();
    }
    CQMString copy;
    const char16_t* chars = nullptr;
    int length = 0;
};

// The factor of eighths an opacity gives.
int OpacityFactor(int opacity) { return std::clamp(opacity * 8 / 100, 0, 8); }

}  // namespace

void CBitmapFont::DrawText(CDIBDC* surface, const CQMString& text, const CQMRect& rect, int flags, COLORREF colour,
                           int opacity, int alphaFlag) const {
    const WideText wide(text);
    const CTextExtent extent = GetTextExtent(wide.chars, wide.length);
    if (!surface || extent.width < 1 || extent.height < 1) return;
    const CQMRect block = PlaceTextBlock(rect, extent.width, extent.height, flags);
    DrawLines(surface, wide.chars, wide.length, block, rect, flags, colour, opacity, alphaFlag);
}

// With an image behind dc the lines are drawn straight into it. Otherwise the pixels beneath are
// fetched, drawn on and copied back, because blending needs the old pixel values.
void CBitmapFont::DrawTextOnDC(CQMDC* dc, const CQMString& text, const CQMRect& rect, int flags,
                               COLORREF colour) const {
    const WideText wide(text);
    const CTextExtent extent = GetTextExtent(wide.chars, wide.length);
    if (!dc || extent.width < 1 || extent.height < 1) return;
    const CQMRect block = PlaceTextBlock(rect, extent.width, extent.height, flags);
    if (CDIBDC* dib = dc->GetDIB()) {
        DrawLines(dib, wide.chars, wide.length, block, rect, flags, colour, 100, 0);
        return;
    }
    // No pixel access: the text is drawn over a copy of the pixels beneath it, which then goes back.
    std::unique_ptr<platform::Canvas> surfaceCanvas = dc->OpenSurfaceCanvas();
    // surfaceCanvas stays in scope until the function returns, since canvas may point to the
    // object it owns.
    platform::Canvas* canvas = surfaceCanvas ? surfaceCanvas.get() : dc->GetHDC();
    if (!canvas) return;
    CDIBDC image(extent.width, extent.height);
    std::uint16_t* bits = image.LockBits();
    platform::Canvas imageCanvas({bits, image.GetRowPixels(), extent.width, extent.height});
    imageCanvas.CopyFrom(0, 0, extent.width, extent.height, *canvas, block.x, block.y);
    // Coordinates are now those of the temporary image, whose corner 0,0 stands for the block's
    // corner.
    DrawLines(&image, wide.chars, wide.length, CQMRect(0, 0, extent.width, extent.height),
              CQMRect(0, 0, rect.width, std::max(rect.height, extent.height)), flags, colour, 100, 0);
    CQMRect target = block;
    // The returned clip is owned here and freed at the end of the block. It is shifted by the
    // context's origin before it is cut with the target.
    if (std::unique_ptr<CQMRect> clip{dc->GetLocalClip()}) {
        const CQMPoint origin = dc->GetOrigin();
        clip->Translate(origin.x, origin.y);
        target = target.IntersectWith(*clip);
    }
    if (target.IsEmpty()) return;
    // The source offset makes up for what the clip cut off: with the block at x = 10 and the
    // target at x = 14, reading starts in column 4 of the image.
    canvas->CopyFrom(target.x, target.y, target.width, target.height, imageCanvas, target.x - block.x,
                     target.y - block.y);
}

void CBitmapFont::DrawLines(CDIBDC* surface, const char16_t* text, int length, const CQMRect& block,
                            const CQMRect& clip, int flags, COLORREF colour, int opacity, int alphaFlag) const {
    const std::uint16_t colour565 = ToRGB565(colour);
    ForEachTextLine(text, length, [&](int start, int count, int index) {
        // Each line is measured by itself, so that centring and right alignment work line by line
        // within the block.
        const int lineWidth = LineWidth(text + start, count);
        DrawLine(surface, AlignTextLine(block, lineWidth, flags), block.y + index * height, lineWidth, clip,
                 text + start, count, colour565, opacity, alphaFlag);
    });
}

void CBitmapFont::DrawLine(CDIBDC* surface, int x, int y, int, const CQMRect& clip, const char16_t* text, int length,
                           std::uint16_t colour565, int opacity, int alphaFlag) const {
    const int factor = OpacityFactor(opacity);
    // Opacity is rounded down to eighths: 12 percent gives 96 / 100 = 0 and draws nothing, 13
    // percent gives 1.
    if (!surface || length < 1 || factor == 0) return;
    const CQMRect drawable = surface->GetDrawableRect();
    Clip visible;
    visible.left = std::max(clip.x, drawable.x);
    visible.right = std::min(clip.x + clip.width, drawable.x + drawable.width);
    const int top = std::max(clip.y, drawable.y);
    const int bottom = std::min(clip.y + clip.height - 1, drawable.y + drawable.height);
    visible.y = y;
    // A line at y = -5 with top = 0 hides its first 5 glyph rows, and a height of 16 then leaves
    // at most 11 to draw.
    visible.firstRow = std::max(0, top - y);
    visible.rowCount = std::min(height - visible.firstRow, bottom - (y + visible.firstRow));
    if (visible.rowCount < 1 || visible.left >= visible.right) return;
    if (format == kRunLengthFormat) {
        // Coverage fonts have no alpha path, so alphaFlag has an effect with run-length fonts
        // alone.
        std::uint8_t* alphaPlane = alphaFlag ? surface->GetAlphaPlane() : nullptr;
        DrawLineRuns(surface, x, visible, text, length, colour565, factor, alphaPlane);
    } else {
        DrawLineCoverage(surface, x, visible, text, length, colour565, factor);
    }
}

void CBitmapFont::DrawLineCoverage(CDIBDC* surface, int x, const Clip& clip, const char16_t* text, int length,
                                   std::uint16_t colour, int factor) const {
    const int firstY = clip.y + clip.firstRow;
    for (int i = 0; i < length && x < clip.right; ++i) {
        const char16_t code = text[i];
        const int advance = Advance(code);
        // With x = 10, clip.left = 13 and an advance of 8, 3 columns are hidden and 5 shown. A
        // glyph wholly left of the clip gives shown <= 0: it is not drawn, but x still moves on by
        // its advance.
        const int hidden = std::max(0, clip.left - x);
        const int shown = std::min(advance, clip.right - x) - hidden;
        if (shown > 0) {
            std::uint16_t* pixels = surface->GetPixelAddress(x + hidden, firstY);
            if (!pixels) return;
            const int rowPixels = surface->GetRowPixels();
            // Strip rows are pitch bytes apart, so hidden rows are skipped by plain arithmetic.
            const std::uint8_t* data = GlyphData(code) + static_cast<std::ptrdiff_t>(clip.firstRow) * pitch;
            for (int row = 0; row < clip.rowCount; ++row, data += pitch, pixels += rowPixels) {
                for (int p = 0; p < shown; ++p) {
                    const int column = hidden + p;
                    // Four pixels share a byte, the leftmost in the lowest bits: column 5 is in
                    // byte 1, bits 2 and 3.
                    const int value = (data[column / 4] >> (2 * (column % 4))) & 3;
                    // Coverage 1, 2 and 3 at full opacity become the weights 2, 5 and 8.
                    if (value) pixels[p] = Blend565(pixels[p], colour, value * factor / 3);
                }
            }
        }
        x += advance;
    }
}

void CBitmapFont::DrawLineRuns(CDIBDC* surface, int x, const Clip& clip, const char16_t* text, int length,
                               std::uint16_t colour, int factor, std::uint8_t* alphaPlane) const {
    const int lastRow = clip.firstRow + clip.rowCount;
    for (int i = 0; i < length && x < clip.right; ++i) {
        const char16_t code = text[i];
        const int advance = Advance(code);
        // Glyphs that end left of the clip are passed over before any of their runs are decoded.
        if (advance == 0 || x + advance <= clip.left) {
            x += advance;
            continue;
        }
        RunReader runs(GlyphData(code));
        // The rows above the clip have to be read through, because the start of a later row can't
        // be computed; a run may even cross from one row into the next.
        for (int skipped = clip.firstRow * advance; skipped > 0; --skipped) runs.Next();
        const int from = std::max(0, clip.left - x);
        const int to = std::min(advance, clip.right - x);
        std::uint16_t* pixels = surface->GetPixelAddress(x + from, clip.y + clip.firstRow);
        if (!pixels) return;
        const int rowPixels = surface->GetRowPixels();
        // alphaPlane serves as a switch here; the write address comes from GetAlphaAddress, for
        // the same pixel as the colour.
        std::uint8_t* alpha = alphaPlane ? surface->GetAlphaAddress(x + from, clip.y + clip.firstRow) : nullptr;
        for (int row = clip.firstRow; row < lastRow; ++row, pixels += rowPixels) {
            for (int column = 0; column < advance; ++column) {
                const int level = runs.Next();
                // Clipped columns are dropped after Next(), not before, so the reader is at a
                // row's start when the next row begins.
                if (column < from || column >= to || level == 0) continue;
                const int w = level * factor / 8;
                pixels[column - from] = Blend565(pixels[column - from], colour, w);
                if (alpha) {
                    std::uint8_t& a = alpha[column - from];
                    // Coverage adds to the alpha already there: weight 4 adds 127, weight 8 adds
                    // 255, and the sum stops at 255.
                    a = static_cast<std::uint8_t>(std::min(255, a + w * 255 / 8));
                }
            }
            // The alpha plane has one byte per pixel and is stepped by the same row length as the
            // pixels, counted in elements.
            if (alpha) alpha += rowPixels;
        }
        x += advance;
    }
}

std::shared_ptr<platform::Surface> CBitmapFont::CreateTextSurface(const CQMString& text, COLORREF colour,
                                                                 int flags) const {
    const WideText wide(text);
    const CTextExtent extent = GetTextExtent(wide.chars, wide.length);
    if (extent.width < 1 || extent.height < 1 || !g_pDisplay) return nullptr;
    std::shared_ptr<platform::Surface> surface = g_pDisplay->CreateAlphaSurface(extent.width, extent.height, 0);
    if (!surface) return nullptr;
    // The whole surface is cleared first, since the glyphs leave the margins beside shorter lines
    // unwritten.
    surface->Fill(nullptr, 0);
    platform::Surface::Bits bits;
    if (surface->Lock(bits) != platform::DisplayResult::Ok) return nullptr;
    ForEachTextLine(wide.chars, wide.length, [&](int start, int count, int index) {
        const int lineWidth = LineWidth(wide.chars + start, count);
        int x = 0;
        if (flags & kCentre)
            x = extent.width / 2 - lineWidth / 2;
        else if (flags & kRight)
            x = extent.width - lineWidth;
        // A pixel takes 3 bytes. In an extent of 100, a centred line of 40 starts at x = 50 - 20 =
        // 30, which is byte 90 of its row.
        RenderAlphaLine(bits.pBits + static_cast<std::ptrdiff_t>(index) * height * bits.pitch + x * 3, bits.pitch,
                        wide.chars + start, count, colour);
    });
    surface->Unlock();
    return surface;
}

// Writes whole glyph boxes without clipping, so the destination must have room for the text's full
// extent. For a coverage font it returns at once and the surface stays clear.
void CBitmapFont::RenderAlphaLine(std::uint8_t* destination, int rowPitch, const char16_t* text, int length,
                                  COLORREF colour) const {
    if (format != kRunLengthFormat) return;
    // Each channel drops to 6 bits, with blue lowest, then green, then red; bits 18 to 23 are left
    // for alpha.
    const std::uint32_t rgb = static_cast<std::uint32_t>(GetBValue(colour) >> 2) |
                              static_cast<std::uint32_t>(GetGValue(colour) >> 2) << 6 |
                              static_cast<std::uint32_t>(GetRValue(colour) >> 2) << 12;
    for (int i = 0; i < length; ++i) {
        const int advance = Advance(text[i]);
        if (advance == 0) continue;
        RunReader runs(GlyphData(text[i]));
        std::uint8_t* pixel = destination;
        // The inner loop has moved pixel on by 3 * advance bytes, so the step takes that off to
        // land on the same column one row down.
        for (int row = 0; row < height; ++row, pixel += rowPitch - 3 * advance) {
            for (int column = 0; column < advance; ++column, pixel += 3) {
                const int level = runs.Next();
                // Levels 1 to 8 become alpha 7 to 63, for example 4 gives 31; level 0 stays fully
                // transparent but still carries the text colour.
                const std::uint32_t value = rgb | static_cast<std::uint32_t>(level ? 8 * level - 1 : 0) << 18;
                pixel[0] = static_cast<std::uint8_t>(value);
                pixel[1] = static_cast<std::uint8_t>(value >> 8);
                pixel[2] = static_cast<std::uint8_t>(value >> 16);
            }
        }
        destination += 3 * advance;
    }
}
