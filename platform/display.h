#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/displayoutput.h"
#include "platform/namedevent.h"
#include "platform/surface.h"

namespace platform {

// The handle of the program's main window, as the display takes it.
using WindowHandle = void*;

struct DisplayMode {
    int width = 800;
    int height = 480;
    int bitsPerPixel = 16;
};

enum class DisplayBackEnd {
    Headless,  // memory only; screenshots as PNG
    Window,    // an SDL2 window; the mouse is the pen
};

// What a surface request asks for; the primary surface is asked for on its own.
struct SurfaceSpec {
    PixelFormat format = PixelFormat::Rgb565;
    int width = 0;
    int height = 0;
    int backBufferCount = 0;         // a flipping chain: the surface returned is its front
    std::uint16_t colourKeyLow = 0;  // overlays: the destination colour key
};

// The display object of the driver: it makes the primary (screen) surface and off-screen
// surfaces, and shows the front surface on its output.
class Display {
public:
    Display(DisplayMode mode, std::shared_ptr<DisplayOutput> output);

    const DisplayMode& Mode() const { return m_mode; }
    DisplayResult SetCooperativeLevel(WindowHandle window, bool fullScreen);
    bool IsFullScreen() const { return m_bFullScreen; }

    // The screen in the display mode's depth; with a back buffer it is a flipping chain.
    DisplayResult CreatePrimary(int backBufferCount, std::shared_ptr<Surface>& out);
    DisplayResult CreateSurface(const SurfaceSpec& spec, std::shared_ptr<Surface>& out);

    // Shows the primary as it is now (a display drawn without flipping) and moves window events.
    void Pump();
    bool NextPenEvent(PenEvent& event) { return m_pOutput->NextPenEvent(event); }
    bool Screenshot(const std::string& pngPath);

    // What a mode switch by another program does: every surface made so far is lost.
    void LoseSurfaces();
    // The live surface of the display at the physical address it reports; null when none is.
    std::shared_ptr<Surface> FindSurfaceAt(std::uint32_t physicalAddress);

private:
    void Track(const std::shared_ptr<Surface>& surface);

    DisplayMode m_mode;
    std::shared_ptr<DisplayOutput> m_pOutput;
    std::weak_ptr<Surface> m_pPrimary;
    std::vector<std::weak_ptr<Surface>> m_surfaces;
    bool m_bFullScreen = false;
};

// The panel's display driver. One is installed per process (by the program at start-up, or by
// a test) for its lifetime; it owns the driver's named events "gcu_sync_event" (frame signal),
// "QM_DISABLE_GCU_SCALE" and "QM_USE_PHYSICAL_ADDRESS".
class DisplayDriver {
public:
    DisplayDriver(DisplayBackEnd backEnd, DisplayMode mode);
    ~DisplayDriver();
    DisplayDriver(const DisplayDriver&) = delete;
    DisplayDriver& operator=(const DisplayDriver&) = delete;

    // Opens the display; fails when the back end cannot reach a screen.
    DisplayResult CreateDisplay(std::unique_ptr<Display>& out);

private:
    DisplayBackEnd m_backEnd;
    DisplayMode m_mode;
    std::unique_ptr<NamedEvent> m_pSyncEvent;
    std::unique_ptr<NamedEvent> m_pScaleEvent;
    std::unique_ptr<NamedEvent> m_pPhysicalAddressEvent;
    DisplayDriver* m_pPrevious;
};

// The installed driver, or null when the program has none.
DisplayDriver* LoadDisplayDriver();

inline constexpr const char* kSyncEventName = "gcu_sync_event";
inline constexpr const char* kDisableScaleEventName = "QM_DISABLE_GCU_SCALE";
inline constexpr const char* kPhysicalAddressEventName = "QM_USE_PHYSICAL_ADDRESS";

}  // namespace platform
