#include "brevant/core/gcudisplay.h"

#include <algorithm>
#include <cstring>

#include "brevant/core/perftimer.h"
#include "common/qmassert.h"
#include "common/qmstring.h"

using platform::DisplayResult;
using platform::Surface;

CGCUDisplay* g_pDisplay = nullptr;

namespace {

void TraceResult(const char16_t* format, DisplayResult result) {
    CQMString text;
    text.Format(format, static_cast<unsigned>(result));
    QMTrace(static_cast<const char16_t*>(text));
}

}  // namespace

CGCUDisplay::CGCUDisplay() { g_pDisplay = this; }

CGCUDisplay::~CGCUDisplay() {
    Release();
    if (g_pDisplay == this) g_pDisplay = nullptr;
}

int CGCUDisplay::Init(platform::WindowHandle window) {
    m_pDriver = platform::LoadDisplayDriver();
    if (!m_pDriver) {
        QMTrace(u"ERROR: Can't Load DDRAW.DLL");
        return 0;
    }
    QMTrace(u"DDRAW.DLL Loaded OK");
    if (DisplayResult r = m_pDriver->CreateDisplay(m_pDirectDraw); r != DisplayResult::Ok) {
        TraceResult(u"DirectDrawCreate Failed ERROR=%08x", r);
        return 0;
    }
    m_hWindow = window;
    if (m_pDirectDraw->SetCooperativeLevel(window, true) != DisplayResult::Ok) {
        QMTrace(u"SetCooperativeLevel Failed");
        return 0;
    }
    CreatePrimary(0);
    if (!m_pPrimary) return 0;
    QMTrace(u"DDraw Init OK");
    return 1;
}

void CGCUDisplay::Release() {
    m_pBackBuffer.reset();
    m_pPrimary.reset();
    m_pDirectDraw.reset();
    m_pDriver = nullptr;
}

void CGCUDisplay::CreatePrimary(int flippable) {
    m_pBackBuffer.reset();
    m_pPrimary.reset();
    if (!m_pDirectDraw) return;
    std::shared_ptr<Surface> primary;
    if (m_pDirectDraw->CreatePrimary(flippable ? 1 : 0, primary) != DisplayResult::Ok) {
        QMTrace(u"CreateSurface Failed");
        return;
    }
    if (platform::BitsPerPixel(primary->Format()) != 16) {
        QMTrace(u"Aborting DDRAW Init, not 16 bpp");
        return;
    }
    m_pPrimary = std::move(primary);
    if (flippable && !m_pPrimary->Attached().empty()) {
        m_pBackBuffer = m_pPrimary->Attached().front();
        m_pBackBuffer->Blt(nullptr, *m_pPrimary, nullptr);
    }
}

int CGCUDisplay::SetFlipping(int on) {
    if (on) {
        if (!m_pBackBuffer) CreatePrimary(1);
        if (!m_pBackBuffer) return 0;
    } else if (m_pBackBuffer) {
        CreatePrimary(0);
    }
    return 1;
}

void CGCUDisplay::Flip(int copyToBack) {
    if (!m_pPrimary) return;
    m_pPrimary->Flip();
    if (copyToBack && m_pBackBuffer) {
        platform::Rect screen{0, 0, m_pPrimary->Width(), m_pPrimary->Height()};
        m_pBackBuffer->Blt(&screen, *m_pPrimary, &screen);
    }
}

void CGCUDisplay::SetFullScreen(int on) {
    if (m_pDirectDraw) m_pDirectDraw->SetCooperativeLevel(m_hWindow, on != 0);
}

bool CGCUDisplay::OpenSyncEvent() {
    if (!m_pSyncEvent) m_pSyncEvent = platform::NamedEvent::Open(platform::kSyncEventName);
    return m_pSyncEvent != nullptr;
}

int CGCUDisplay::IsSyncSignalled() {
    if (!OpenSyncEvent()) return 1;
    return m_pSyncEvent->Wait(0) ? 1 : 0;
}

int CGCUDisplay::IsReady() {
    if (!OpenSyncEvent()) return 1;
    return m_pSyncEvent->IsSet() ? 1 : 0;
}

void CGCUDisplay::WaitForSync(const std::function<int(int)>& idlePass, CPerfTimer* stopwatch) {
    if (!OpenSyncEvent()) return;
    if (!idlePass) {
        if (!m_pSyncEvent->Wait(500)) QMTrace(u"WARNING:GCU SLOW1");
        return;
    }
    CPerfTimer own;
    std::uint32_t limit = 500;
    if (!stopwatch) {
        own.Start();
        stopwatch = &own;
        limit = 1000;
    }
    while (stopwatch->ElapsedMs() < limit) {
        int worked = idlePass(0);
        if (m_pSyncEvent->Wait(worked == 0 ? 1 : 0)) return;
    }
    QMTrace(u"WARNING:GCU SLOW2");
}

void CGCUDisplay::SetHardwareScaling(int on) {
    if (on == m_nScalingState) return;
    if (!m_pScaleEvent) m_pScaleEvent = platform::NamedEvent::Open(platform::kDisableScaleEventName);
    if (!m_pScaleEvent) return;
    if (on)
        m_pScaleEvent->Reset();  // the controller may scale
    else
        m_pScaleEvent->Set();
    m_nScalingState = on;
}

std::uintptr_t CGCUDisplay::GetSurfaceAddress(Surface* surface) {
    if (!surface) return 0;
    // While the event is set the driver hands out physical addresses.
    auto physical = platform::NamedEvent::Open(platform::kPhysicalAddressEventName);
    if (physical) physical->Set();
    std::uintptr_t address = 0;
    Surface::Bits bits;
    if (surface->Lock(bits) == DisplayResult::Ok) {
        address = physical ? surface->PhysicalAddress() : reinterpret_cast<std::uintptr_t>(bits.pBits);
        surface->Unlock();
    }
    if (physical) physical->Reset();
    return address;
}

std::shared_ptr<Surface> CGCUDisplay::CreateDIBSurface(const CImagePixels* image, int x, int y, int width, int height,
                                                      int* pitch) {
    if (!m_pDirectDraw) return nullptr;
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (image) {
        if (!image->pBits) return nullptr;
        width = std::min(width, image->rowLength - x);
        height = std::min(height, image->height - y);
    }
    if (width < 1 || height < 1) return nullptr;

    std::shared_ptr<Surface> surface = CreateTracedSurface({.width = width, .height = height});
    if (!surface) return nullptr;
    if (image) {
        Surface::Bits bits;
        if (surface->Lock(bits) != DisplayResult::Ok) return nullptr;
        for (int row = 0; row < height; ++row) {
            const std::uint16_t* from = image->pBits + static_cast<std::size_t>(y + row) * image->rowLength + x;
            std::memcpy(bits.pBits + static_cast<std::size_t>(row) * bits.pitch, from, static_cast<std::size_t>(width) * 2);
        }
        surface->Unlock();
    }
    if (pitch) *pitch = surface->Pitch() / 2;
    return surface;
}

std::shared_ptr<Surface> CGCUDisplay::CreateTracedSurface(const platform::SurfaceSpec& spec) {
    std::shared_ptr<Surface> surface;
    if (DisplayResult r = m_pDirectDraw->CreateSurface(spec, surface); r != DisplayResult::Ok) {
        TraceResult(u"CreateSurface Failed : %08X", r);
        return nullptr;
    }
    return surface;
}

// The flag chose a surface capability of the original driver that this one has no use for.
std::shared_ptr<Surface> CGCUDisplay::CreateOverlaySurface(int width, int height, int, int backBuffers) {
    if (!m_pDirectDraw) return nullptr;
    std::shared_ptr<Surface> surface;
    platform::SurfaceSpec spec{.format = platform::PixelFormat::Yv16,
                               .width = width,
                               .height = height,
                               .backBufferCount = backBuffers > 0 ? backBuffers : 0,
                               .colourKeyLow = 0xFFFF};
    if (m_pDirectDraw->CreateSurface(spec, surface) != DisplayResult::Ok) return nullptr;  // untraced
    return surface;
}

// The flag chose video or system memory; here all surfaces are memory alike.
std::shared_ptr<Surface> CGCUDisplay::CreateAlphaSurface(int width, int height, int) {
    if (!m_pDirectDraw) return nullptr;
    return CreateTracedSurface({.format = platform::PixelFormat::Alpha6666, .width = width, .height = height});
}
