#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// A pixel buffer for the devices' pictures: 4 bytes a pixel (blue, green, red, alpha), 3 (a JPEG
// decoder's output) or 2 (5-5-5, red in the top bits). Resizing, alpha scaling and the 15-bit
// conversion are integer fixed point, so that every build gives the devices the same pixels.
class CRGBAImage {
public:
    // A size that is not positive, or too large, makes an empty image.
    CRGBAImage(int width, int height, int bytesPerPixel);
    virtual ~CRGBAImage() = default;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BytesPerPixel() const { return m_nBytesPerPixel; }
    // Rows follow each other without padding.
    std::uint8_t* PixelAt(int x, int y) { return m_pixels.data() + Offset(x, y); }
    const std::uint8_t* PixelAt(int x, int y) const { return m_pixels.data() + Offset(x, y); }

    // A 4-byte image of the new size: the box filter when both sides shrink below half, bilinear
    // weights in 1/128 otherwise. Null unless this image has 4 bytes a pixel and both sizes are
    // positive.
    std::unique_ptr<CRGBAImage> Resize(int newWidth, int newHeight) const;
    // Destination pixel (x, y) of a reduction to newWidth x newHeight: the weighted mean, in 1/256
    // of a pixel, of the source pixels it covers.
    std::uint32_t SampleArea(int x, int y, int newWidth, int newHeight) const;
    // The 2-byte image of this 4-byte one over the background (red in its low byte, then green
    // and blue); null for another source.
    std::unique_ptr<CRGBAImage> To16Bit(std::uint32_t background) const;
    // Every alpha times percent / 100; 100 or more changes nothing.
    void ScaleAlpha(int percent);

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth)) *
               static_cast<std::size_t>(m_nBytesPerPixel);
    }
    std::uint32_t PixelValue(int x, int y) const;
    void ResizeBilinear(CRGBAImage& to) const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerPixel = 0;
    std::vector<std::uint8_t> m_pixels;
};
