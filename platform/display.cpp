/*
 * Surfaces belong to their callers: the display keeps only weak pointers, so a surface that is let
 * go drops out by itself. CreatePrimary goes through CreateSurface and then connects the result to
 * the output, which Pump and Screenshot use for as long as that primary lives. The m_surfaces
 * list, back buffers included, is what LoseSurfaces and FindSurfaceAt walk.
 */
#include "platform/display.h"

#include <algorithm>

namespace platform {
namespace {

// Any depth other than 24 or 32 falls back to 16-bit pixels.
PixelFormat ScreenFormat(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 24: return PixelFormat::Rgb888;
        case 32: return PixelFormat::Xrgb8888;
        default: return PixelFormat::Rgb565;
    }
}

}  // namespace

Display::Display(DisplayMode mode, std::shared_ptr<DisplayOutput> output)
    : m_mode(mode), m_pOutput(std::move(output)) {}

DisplayResult Display::SetCooperativeLevel(WindowHandle, bool fullScreen) {
    m_bFullScreen = fullScreen;
    return DisplayResult::Ok;
}

void Display::Track(const std::shared_ptr<Surface>& surface) {
    // Dropping the expired entries before each addition keeps the list from growing with surfaces
    // long gone.
    std::erase_if(m_surfaces, [](const std::weak_ptr<Surface>& s) { return s.expired(); });
    m_surfaces.push_back(surface);
}

DisplayResult Display::CreatePrimary(int backBufferCount, std::shared_ptr<Surface>& out) {
    // The old primary must be released first, also when the caller passes in the very pointer that
    // still holds it.
    if (m_pPrimary.lock()) return DisplayResult::Failed;  // one screen at a time
    SurfaceSpec spec;
    spec.format = ScreenFormat(m_mode.bitsPerPixel);
    spec.width = m_mode.width;
    spec.height = m_mode.height;
    spec.backBufferCount = backBufferCount;
    DisplayResult r = CreateSurface(spec, out);
    if (r != DisplayResult::Ok) return r;
    out->SetOutput(m_pOutput);
    m_pPrimary = out;
    return DisplayResult::Ok;
}

DisplayResult Display::CreateSurface(const SurfaceSpec& spec, std::shared_ptr<Surface>& out) {
    if (spec.width < 1 || spec.height < 1 || spec.backBufferCount < 0) return DisplayResult::Failed;
    out = std::make_shared<Surface>(spec.format, spec.width, spec.height);
    out->SetColourKeyLow(spec.colourKeyLow);
    Track(out);
    // A count of 2 gives three surfaces of equal size and format, the front and two behind it.
    // Each is tracked on its own, so a loss reaches them too.
    for (int i = 0; i < spec.backBufferCount; ++i) {
        auto back = std::make_shared<Surface>(spec.format, spec.width, spec.height);
        Track(back);
        out->Attach(std::move(back));
    }
    return DisplayResult::Ok;
}

void Display::Pump() {
    if (auto primary = m_pPrimary.lock()) m_pOutput->Present(*primary);
}

bool Display::Screenshot(const std::string& pngPath) {
    auto primary = m_pPrimary.lock();
    return primary && m_pOutput->Screenshot(*primary, pngPath);
}

void Display::LoseSurfaces() {
    for (const auto& weak : m_surfaces)
        if (auto surface = weak.lock()) surface->MarkLost();
}

std::shared_ptr<Surface> Display::FindSurfaceAt(std::uint32_t physicalAddress) {
    for (const auto& weak : m_surfaces)
        if (auto surface = weak.lock(); surface && surface->PhysicalAddress() == physicalAddress) return surface;
    return nullptr;
}

}  // namespace platform
