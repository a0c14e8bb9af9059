#pragma once
#include <memory>

#include "brevant/graphics/qmdc.h"
#include "platform/surface.h"

// A program window with a screen surface, for targets whose windows draw themselves.
struct FuzzScreen {
    FuzzScreen(int width, int height)
        : pixels(std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, width, height)) {
        g_hMainWnd = &handle;
        platform::SetWindowSurface(g_hMainWnd, pixels);
    }
    int handle = 0;
    std::shared_ptr<platform::Surface> pixels;
};
