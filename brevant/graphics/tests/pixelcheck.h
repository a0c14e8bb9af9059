#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brevant/core/gcudisplay.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/debugoutput.h"
#include "tests/support/temproot.h"

namespace pixeltest {

// The expected RGB565 value of each pixel.
using Expected = std::function<std::uint16_t(int x, int y)>;

// Compares every pixel of rows with expected. On a mismatch the picture as drawn is written as a
// PNG and the failure names it together with the first differing pixel and its expected value.
void ExpectPixels(const std::string& name, const platform::PixelRows& rows, const Expected& expected);
void ExpectPixels(const std::string& name, platform::Surface& surface, const Expected& expected);

// Expected: colour inside the rectangle (right and bottom outside), background elsewhere.
Expected Box(platform::Rect r, std::uint16_t colour, std::uint16_t background);

// A panel screen of 800 x 480 in one of the two ways the drawing context reaches it: the
// display's primary surface, or the main window's device context when there is no display.
class Screen {
public:
    explicit Screen(bool withDisplay);
    ~Screen();
    platform::Surface& Pixels() { return *m_pPixels; }
    void Clear(std::uint16_t value);

private:
    qmtest::TempRoot m_root;
    platform::DebugCapture m_debug;
    std::unique_ptr<platform::DisplayDriver> m_pDriver;
    CGCUDisplay m_display;
    std::shared_ptr<platform::Surface> m_pPixels;
};

}  // namespace pixeltest
