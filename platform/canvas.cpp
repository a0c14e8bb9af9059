/*
 * Draws into 16-bit pixel rows and keeps the table that links windows to their surfaces. Each
 * public drawing call brackets its work with Acquire and Release, while the private Fill and Copy
 * expect the rows to be acquired already and do the clipping. SurfaceCanvas obtains its rows by
 * locking the surface, so a refused lock means that nothing is drawn. OpenWindowCanvas joins the
 * two halves by opening such a canvas on a window's registered pixels.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {

void Canvas::FillRect(const Rect& r, std::uint16_t colour) {
    if (!Acquire()) return;
    Fill(r, colour);
    Release();
}

void Canvas::Fill(const Rect& r, std::uint16_t colour) {
    const int left = std::max(r.left, 0);
    const int top = std::max(r.top, 0);
    const int right = std::min(r.right, m_rows.width);
    const int bottom = std::min(r.bottom, m_rows.height);
    if (left >= right || top >= bottom) return;
    // One row is filled pixel by pixel and copied into the others whole, which a full-screen
    // background makes a large part of each paint otherwise.
    std::fill(At(left, top), At(right, top), colour);
    for (int y = top + 1; y < bottom; ++y) std::copy(At(left, top), At(right, top), At(left, y));
}

void Canvas::SetPixel(int x, int y, std::uint16_t colour) {
    if (!Acquire()) return;
    if (x >= 0 && y >= 0 && x < m_rows.width && y < m_rows.height) *At(x, y) = colour;
    Release();
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int width, std::uint16_t colour) {
    // The brush reaches further right and down for even widths: width 3 covers x - 1 to x + 1,
    // width 2 covers x and x + 1.
    const int before = (std::max(width, 1) - 1) / 2;
    const int size = std::max(width, 1);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    if (!Acquire()) return;
    while (x != x2 || y != y2) {
        Fill({x - before, y - before, x - before + size, y - before + size}, colour);
        // Both tests use the error from before either step, which allows a diagonal move. From (0,
        // 0) to (4, 2) the points are (0, 0), (1, 1), (2, 1) and (3, 2).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    Release();
}

void Canvas::CopyFrom(int x, int y, int width, int height, Canvas& source, int sx, int sy) {
    // A copy within one canvas acquires once, as a second Acquire would lock the same surface
    // again.
    const bool self = &source == this;
    if (!Acquire()) return;
    if (!self && !source.Acquire()) {
        Release();
        return;
    }
    Copy(x, y, width, height, source, sx, sy);
    if (!self) source.Release();
    Release();
}

void Canvas::WithRows(const std::function<void(const PixelRows&)>& draw) {
    if (!Acquire()) return;
    draw(m_rows);
    Release();
}

void Canvas::Copy(int x, int y, int width, int height, const Canvas& source, int sx, int sy) {
    const PixelRows& from = source.m_rows;
    // The cut moves both origins by the same amount so that they stay aligned. With x = -3, sx =
    // -5 and width 10 it is 5, leaving x = 2, sx = 0 and width 5.
    const int cutLeft = std::max({0, -x, -sx});
    const int cutTop = std::max({0, -y, -sy});
    x += cutLeft;
    sx += cutLeft;
    y += cutTop;
    sy += cutTop;
    width = std::min({width - cutLeft, m_rows.width - x, from.width - sx});
    height = std::min({height - cutTop, m_rows.height - y, from.height - sy});
    if (width < 1 || height < 1) return;
    // When moving down within one canvas, going top first would overwrite source rows not yet
    // read. Overlap inside a row is left to memmove.
    const bool bottomUp = &source == this && sy < y;
    for (int i = 0; i < height; ++i) {
        const int row = bottomUp ? height - 1 - i : i;
        std::memmove(At(x, y + row), source.At(sx, sy + row), static_cast<std::size_t>(width) * 2);
    }
}

std::unique_ptr<SurfaceCanvas> SurfaceCanvas::Open(std::shared_ptr<Surface> surface) {
    if (!surface || surface->Format() != PixelFormat::Rgb565) return nullptr;
    return std::unique_ptr<SurfaceCanvas>(new SurfaceCanvas(std::move(surface)));
}

bool SurfaceCanvas::Acquire() {
    Surface::Bits bits;
    if (m_pSurface->Lock(bits) != DisplayResult::Ok) return false;
    // The surface gives its pitch in bytes, the rows count it in 16-bit pixels.
    m_rows = {reinterpret_cast<std::uint16_t*>(bits.pBits), bits.pitch / 2, m_pSurface->Width(), m_pSurface->Height()};
    return true;
}

void SurfaceCanvas::Release() {
    m_pSurface->Unlock();
    // The pointer is valid only under the lock, so between operations Rows() is empty.
    m_rows = {};
}

namespace {

struct WindowSurfaces {
    std::mutex lock;
    std::map<WindowHandle, std::shared_ptr<Surface>> byWindow;
};

WindowSurfaces& Windows() {
    static WindowSurfaces windows;
    return windows;
}

}  // namespace

void SetWindowSurface(WindowHandle window, std::shared_ptr<Surface> pixels) {
    WindowSurfaces& windows = Windows();
    std::lock_guard guard(windows.lock);
    if (pixels)
        windows.byWindow[window] = std::move(pixels);
    else
        windows.byWindow.erase(window);
}

std::shared_ptr<Surface> GetWindowSurface(WindowHandle window) {
    WindowSurfaces& windows = Windows();
    std::lock_guard guard(windows.lock);
    auto found = windows.byWindow.find(window);
    // The caller gets shared ownership, so the pixels outlast the removal of the window's entry.
    return found == windows.byWindow.end() ? nullptr : found->second;
}

std::unique_ptr<Canvas> OpenWindowCanvas(WindowHandle window) { return SurfaceCanvas::Open(GetWindowSurface(window)); }

}  // namespace platform
