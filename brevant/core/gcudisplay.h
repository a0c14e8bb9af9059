#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display.h"

struct CPerfTimer;

// The 16-bit pixels of an image that a display surface is filled from.
struct CImagePixels {
    const std::uint16_t* pBits = nullptr;
    std::int32_t rowLength = 0;  // pixels from one row to the next
    std::int32_t height = 0;
};

// The panel's display hardware: the display driver's display object and primary surface, the
// video-memory surfaces made on it, the frame signal and the hardware scaling switch. Without a
// display (none installed, or Init failed) the drawing code works in system memory.
class CGCUDisplay {
public:
    CGCUDisplay();
    virtual ~CGCUDisplay();
    CGCUDisplay(const CGCUDisplay&) = delete;
    CGCUDisplay& operator=(const CGCUDisplay&) = delete;

    int Init(platform::WindowHandle window);
    void Release();
    void CreatePrimary(int flippable);
    int SetFlipping(int on);
    void Flip(int copyToBack);
    void SetFullScreen(int on);

    int IsSyncSignalled();
    // Whether the frame signal is up (or there is none to wait for), leaving it as it is.
    int IsReady();
    // Waits for the frame signal. With an idle pass (the window's OnIdle, called with 0) the
    // window keeps working between short waits.
    void WaitForSync(const std::function<int(int)>& idlePass, CPerfTimer* stopwatch);
    void SetHardwareScaling(int on);
    // The address capture hardware takes: the physical one while the driver hands those out.
    std::uintptr_t GetSurfaceAddress(platform::Surface* surface);

    std::shared_ptr<platform::Surface> CreateDIBSurface(const CImagePixels* image, int x, int y, int width, int height,
                                                        int* pitch);
    std::shared_ptr<platform::Surface> CreateOverlaySurface(int width, int height, int flag, int backBuffers);
    std::shared_ptr<platform::Surface> CreateAlphaSurface(int width, int height, int flag);

    platform::Display* GetDirectDraw() const { return m_pDirectDraw.get(); }
    const std::shared_ptr<platform::Surface>& GetPrimary() const { return m_pPrimary; }
    const std::shared_ptr<platform::Surface>& GetBackBuffer() const { return m_pBackBuffer; }
    // Non-zero (the initial -1 too) while the controller may scale: stretches then go in strips.
    int GetScalingState() const { return m_nScalingState; }

private:
    bool OpenSyncEvent();
    // A surface of the display; a refusal is traced.
    std::shared_ptr<platform::Surface> CreateTracedSurface(const platform::SurfaceSpec& spec);

    std::unique_ptr<platform::NamedEvent> m_pSyncEvent;
    std::unique_ptr<platform::NamedEvent> m_pScaleEvent;
    int m_nScalingState = -1;
    platform::DisplayDriver* m_pDriver = nullptr;
    std::unique_ptr<platform::Display> m_pDirectDraw;
    std::shared_ptr<platform::Surface> m_pPrimary;
    std::shared_ptr<platform::Surface> m_pBackBuffer;
    platform::WindowHandle m_hWindow = nullptr;
};

extern CGCUDisplay* g_pDisplay;
