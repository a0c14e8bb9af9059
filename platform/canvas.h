#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/surface.h"

namespace platform {

// RGB565 pixel rows a canvas draws into; pitch counts pixels.
struct PixelRows {
    std::uint16_t* pBits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The software rasteriser behind device contexts: solid brush fills, pens of a width with
// Bresenham lines, single pixels and copies, all clipped to the rows. Text and shapes draw
// without a background box (transparent mode), which is the only mode the panel uses.
class Canvas {
public:
    explicit Canvas(PixelRows rows) : m_rows(rows) {}
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const PixelRows& Rows() const { return m_rows; }
    // A memory canvas that draws into new pixels, e.g. when a bitmap is selected into it.
    void SetRows(PixelRows rows) { m_rows = rows; }

    bool IsTransparent() const { return m_bTransparent; }
    void SetTransparent(bool on) { m_bTransparent = on; }

    // Right and bottom are outside.
    void FillRect(const Rect& r, std::uint16_t colour);
    void SetPixel(int x, int y, std::uint16_t colour);
    // From (x1, y1) up to, not including, (x2, y2); a pen wider than 1 is a square brush.
    void DrawLine(int x1, int y1, int x2, int y2, int width, std::uint16_t colour);
    // Copies width x height pixels from (sx, sy) of source to (x, y); an overlap within one
    // canvas is handled.
    void CopyFrom(int x, int y, int width, int height, Canvas& source, int sx, int sy);
    // Lets draw work on the pixel rows while they are reachable (a surface stays locked meanwhile).
    void WithRows(const std::function<void(const PixelRows&)>& draw);

protected:
    // A canvas over display memory reaches its pixels only for the length of one operation, so
    // that the controller's fills and copies of the same surface are not refused meanwhile.
    virtual bool Acquire() { return m_rows.pBits != nullptr; }
    virtual void Release() {}

    PixelRows m_rows;

private:
    std::uint16_t* At(int x, int y) const { return m_rows.pBits + static_cast<std::ptrdiff_t>(y) * m_rows.pitch + x; }
    void Fill(const Rect& r, std::uint16_t colour);
    void Copy(int x, int y, int width, int height, const Canvas& source, int sx, int sy);

    bool m_bTransparent = false;
};

// A canvas over an RGB565 display surface, which is locked during each operation.
class SurfaceCanvas : public Canvas {
public:
    // Null for a missing surface or one of another format.
    static std::unique_ptr<SurfaceCanvas> Open(std::shared_ptr<Surface> surface);

protected:
    bool Acquire() override;
    void Release() override;

private:
    explicit SurfaceCanvas(std::shared_ptr<Surface> surface) : Canvas({}), m_pSurface(std::move(surface)) {}
    std::shared_ptr<Surface> m_pSurface;
};

// The pixels a window shows; the window registers them, device contexts of the window draw there.
void SetWindowSurface(WindowHandle window, std::shared_ptr<Surface> pixels);
std::shared_ptr<Surface> GetWindowSurface(WindowHandle window);
// A device context of the window, or null when the window has no pixels.
std::unique_ptr<Canvas> OpenWindowCanvas(WindowHandle window);

}  // namespace platform
