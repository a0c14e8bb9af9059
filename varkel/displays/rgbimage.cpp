/*
 * Holds a picture as one byte array and draws into it point by point. SetPixel, Clear, Blt and the
 * text drawing reach the bytes through Pixel, whose range check does the clipping. Text is first
 * drawn by the system font into a 16-bit cell, then blended pixel by pixel into a new picture of
 * the same size.
 */
#include "varkel/displays/rgbimage.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/systemfont.h"

namespace {

// The cast keeps the low 8 bits: 0x123456 shifted by 8 is 0x1234, which gives 0x34.
std::uint8_t Channel(std::uint32_t colour, int shift) { return static_cast<std::uint8_t>(colour >> shift); }

}  // namespace

// m_bits is sized from the two members, not from the arguments, so they must stay declared before
// it; a negative size gives an empty picture.
CRGBImage::CRGBImage(int width, int height)
    : m_nWidth(std::max(width, 0)), m_nHeight(std::max(height, 0)),
      m_bits(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) * 3, 0) {}

std::uint8_t* CRGBImage::Pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return nullptr;
    // In a picture 10 wide, the point (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    return &m_bits[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)) * 3];
}

const std::uint8_t* CRGBImage::Pixel(int x, int y) const { return const_cast<CRGBImage*>(this)->Pixel(x, y); }

void CRGBImage::SetPixel(int x, int y, std::uint32_t colour) {
    if (std::uint8_t* p = Pixel(x, y)) {
        p[0] = Channel(colour, 16);
        p[1] = Channel(colour, 8);
        p[2] = Channel(colour, 0);
    }
}

void CRGBImage::Clear(std::uint32_t colour) {
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) SetPixel(x, y, colour);
}

void CRGBImage::Blt(int x, int y, const CRGBImage& source, int sx, int sy, int width, int height) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* from = source.Pixel(sx + column, sy + row);
            std::uint8_t* to = Pixel(x + column, y + row);
            if (from && to) std::copy(from, from + 3, to);
        }
}

// The font draws anti-aliased white into a black RGB565 cell; each pixel's green level (0-63)
// blends the background into the colour.
std::unique_ptr<CRGBImage> CRGBImage::CreateTextImage(const CQMString& text, int size, std::uint32_t background,
                                                      std::uint32_t colour) {
    CQMString wide(text);
    wide.ToWide();
    const char16_t* chars = wide;
    const int length = wide.GetLength();
    const std::unique_ptr<platform::SystemFont> font = platform::SystemFont::Default(size);
    if (!font || length <= 0) return nullptr;
    const platform::TextExtent extent = font->Measure(chars, length);
    if (extent.width <= 0 || extent.height <= 0) return nullptr;
    std::vector<std::uint16_t> cell(static_cast<std::size_t>(extent.width) * static_cast<std::size_t>(extent.height), 0);
    platform::Canvas canvas({cell.data(), extent.width, extent.width, extent.height});
    font->Draw(canvas, {0, 0, extent.width, extent.height}, 0, 0, chars, length, 0xFFFF);
    auto image = std::make_unique<CRGBImage>(extent.width, extent.height);
    for (int y = 0; y < extent.height; ++y)
        for (int x = 0; x < extent.width; ++x) {
            // Green sits in bits 5 to 10 of RGB565, so white 0xFFFF gives 63 and an untouched cell
            // gives 0.
            const int level = cell[static_cast<std::size_t>(y * extent.width + x)] >> 5 & 0x3F;
            std::uint8_t* p = image->Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                // Level 0 gives the background exactly and 63 the colour; between 0x00 and 0xFF,
                // level 31 gives 255 * 31 / 63 = 125.
                p[c] = static_cast<std::uint8_t>((Channel(background, shift) * (63 - level) + Channel(colour, shift) * level) / 63);
            }
        }
    return image;
}
