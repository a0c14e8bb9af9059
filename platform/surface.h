#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A pixel rectangle by its edges; right and bottom are outside, as the display driver takes them.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

enum class PixelFormat {
    Rgb565,     // the panel's own format
    Rgb888,     // display modes the panel refuses
    Xrgb8888,
    Alpha6666,  // blue bits 0-5, green 6-11, red 12-17, alpha 18-23, three bytes a pixel
    Yv16,       // video overlay, 16 bits a pixel
};

int BitsPerPixel(PixelFormat format);

// What the display driver answers; the numbers show in traces.
enum class DisplayResult : std::uint32_t {
    Ok = 0,
    Failed = 0x88760001,
    InvalidRect = 0x88760002,
    Unsupported = 0x88760003,
    SurfaceLost = 0x88760004,
    SurfaceBusy = 0x88760005,
    NotLocked = 0x88760006,
    NoDisplay = 0x88760007,
};

class DisplayOutput;

// A surface of display memory: rows of pixels whose pitch may be wider than the row. Blits
// work on whole pixels of one format; a lost surface refuses everything until restored.
class Surface {
public:
    Surface(PixelFormat format, int width, int height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    PixelFormat Format() const { return m_format; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Pitch() const { return m_pitch; }  // bytes from one row to the next

    struct Bits {
        std::uint8_t* pBits = nullptr;
        int pitch = 0;
    };
    DisplayResult Lock(Bits& out);
    DisplayResult Unlock();

    // Colour fill with a raw pixel value; null is the whole surface.
    DisplayResult Fill(const Rect* dst, std::uint32_t pixel);
    // Copy, or nearest-pixel stretch when the sizes differ; null rectangles are whole surfaces.
    // A copy within one surface may overlap.
    DisplayResult Blt(const Rect* dst, Surface& src, const Rect* srcRect);
    // RGB565 destination, "6666" source of the same size: each source pixel's alpha, scaled by
    // alpha / 255, weighs the source against the destination. An RGB565 source is weighed by
    // alpha alone, in the sixteenths the controller blends 16-bit pixels with.
    DisplayResult AlphaBlt(const Rect* dst, Surface& src, const Rect* srcRect, std::uint8_t alpha);

    // Flipping chain: the surfaces attached behind this front surface, in flip order.
    const std::vector<std::shared_ptr<Surface>>& Attached() const { return m_attached; }
    void Attach(std::shared_ptr<Surface> back) { m_attached.push_back(std::move(back)); }
    // The first attached surface becomes the front, the front goes to the end of the chain.
    DisplayResult Flip();
    // Where a front surface shows; null for off-screen surfaces.
    void SetOutput(std::shared_ptr<DisplayOutput> output) { m_pOutput = std::move(output); }

    std::uint16_t ColourKeyLow() const { return m_colourKeyLow; }
    void SetColourKeyLow(std::uint16_t key) { m_colourKeyLow = key; }

    bool IsLost() const { return m_bLost; }
    void MarkLost() { m_bLost = true; }
    DisplayResult Restore();

    // Reading for presentation and screenshots, without a lock.
    const std::uint8_t* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_pitch; }

private:
    std::uint8_t* RowAt(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_pitch; }
    DisplayResult Usable() const;
    void BlendConstant(const Rect& d, Surface& src, const Rect& s, std::uint8_t alpha);
    bool Inside(const Rect& r) const;

    PixelFormat m_format;
    int m_width;
    int m_height;
    int m_pitch;
    int m_bytesPerPixel;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::shared_ptr<Surface>> m_attached;
    std::shared_ptr<DisplayOutput> m_pOutput;
    std::uint16_t m_colourKeyLow = 0;
    bool m_bLocked = false;
    bool m_bLost = false;
};

}  // namespace platform
