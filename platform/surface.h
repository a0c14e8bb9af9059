#pragma once
#include <atomic>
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

// A colour of the video overlays' format, BT.601 studio range.
struct Yuv {
    std::uint8_t y = 16;
    std::uint8_t u = 128;
    std::uint8_t v = 128;
    bool operator==(const Yuv&) const = default;
};
// The RGB565 pixel a YUV colour shows as.
std::uint16_t YuvToRgb565(Yuv colour);

// A surface of display memory: rows of pixels whose pitch may be wider than the row. Blits
// work on whole pixels of one format; a lost surface refuses everything until restored.
class Surface {
public:
    // overlay update flags
    static constexpr std::uint32_t kOverlayHide = 0x20;
    static constexpr std::uint32_t kOverlayShow = 0x400;

    Surface(PixelFormat format, int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    PixelFormat Format() const { return m_format; }
    // Counts the writes (locks, fills, blits), so that what shows the pixels can tell whether
    // there is anything new to show.
    std::uint32_t Changes() const { return m_nChanges.load(std::memory_order_relaxed); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Pitch() const { return m_pitch; }  // bytes from one row to the next

    struct Bits {
        std::uint8_t* pBits = nullptr;
        int pitch = 0;
    };
    DisplayResult Lock(Bits& out);
    DisplayResult Unlock();

    // Colour fill with a raw pixel value; null is the whole surface. A YV16 surface takes the
    // value as 0xYYUUVV.
    DisplayResult Fill(const Rect* dst, std::uint32_t pixel);
    // Copy, or nearest-pixel stretch when the sizes differ; null rectangles are whole surfaces.
    // A copy within one surface may overlap. From YV16 into RGB565 the colours are converted, as
    // the display controller's blitter does.
    DisplayResult Blt(const Rect* dst, Surface& src, const Rect* srcRect);
    // YV16 surfaces are planar 4:2:2: the Y plane (rows of Pitch() / 2 bytes), then the V plane
    // and the U plane (rows of Pitch() / 4 bytes), all within the surface's memory.
    Yuv YuvAt(int x, int y) const;

    // A YV16 overlay shown over the destination (the primary) at a rectangle with kOverlayShow,
    // or taken off it with kOverlayHide; null rectangles are whole surfaces. The output shows it
    // over the destination's own pixels.
    DisplayResult UpdateOverlay(const Rect* srcRect, Surface* dest, const Rect* dstRect, std::uint32_t flags);
    struct ShownOverlay {
        Surface* overlay;
        Rect src;
        Rect dst;
    };
    const std::vector<ShownOverlay>& ShownOverlays() const { return m_shownOverlays; }
    // The front surface's pixels with its shown overlays over them, as the screen shows it.
    std::unique_ptr<Surface> Composed() const;

    // The address the display controller knows the surface's memory by (32 bits, as its
    // blitter and capture hardware take them).
    std::uint32_t PhysicalAddress() const { return m_physicalAddress; }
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
    void ConvertYuv(const Rect& d, const Surface& src, const Rect& s);
    void CopyYuv(const Rect& d, const Surface& src, const Rect& s);
    void HideOverlay();
    void StoreYuv(int x, int y, Yuv colour);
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
    std::uint32_t m_physicalAddress;
    std::vector<ShownOverlay> m_shownOverlays;  // on a destination
    Surface* m_pShownOn = nullptr;              // on an overlay
    bool m_bLocked = false;
    bool m_bLost = false;
    std::atomic<std::uint32_t> m_nChanges{0};  // video threads draw too
};

}  // namespace platform
