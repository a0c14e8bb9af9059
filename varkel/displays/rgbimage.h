#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

// A picture of 3 bytes a pixel (red, green, blue), rows top down: what the drivers render the
// graphic front panels of their devices into before they pack it into the device's own format.
class CRGBImage {
public:
    CRGBImage(int width, int height);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The pixel's three bytes; null outside the picture.
    std::uint8_t* Pixel(int x, int y);
    const std::uint8_t* Pixel(int x, int y) const;
    // A colour 0xRRGGBB; a point outside the picture is dropped.
    void SetPixel(int x, int y, std::uint32_t colour);
    void Clear(std::uint32_t colour = 0);
    // Copies width x height pixels of source from (sx, sy) to (x, y), clipped to both pictures.
    void Blt(int x, int y, const CRGBImage& source, int sx, int sy, int width, int height);

    // One line of text in the system font at cell height size, in colour on background, as wide
    // as the text and as high as its cell. Null for an empty text or when the font is missing.
    static std::unique_ptr<CRGBImage> CreateTextImage(const CQMString& text, int size, std::uint32_t background,
                                                      std::uint32_t colour);

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<std::uint8_t> m_bits;
};
